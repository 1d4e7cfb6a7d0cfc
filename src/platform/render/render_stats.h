#pragma once
// Counters of the current frame since Renderer::BeginFrame.
namespace Platform {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;      // every glDraw*, post passes included
    int postPasses = 0;
    int triangles = 0;
    int culled = 0;         // items outside a camera's frustum or culling mask
    int programSwitches = 0;
    int shadowCasters = 0;  // draws into the sun's shadow map
    int depthDrawCalls = 0;  // the screen camera's depth pass, not in drawCalls or triangles
    int depthTriangles = 0;
};

}  // namespace Platform
