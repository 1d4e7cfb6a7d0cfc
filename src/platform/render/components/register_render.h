#pragma once
// Registers the render components ("Platform.Camera", "Platform.MeshRenderer",
// "Platform.Light", ...) with their data fields and operations.
namespace Platform {

void RegisterRenderComponents();

}  // namespace Platform
