#pragma once
// What a frame holds for all its cameras: the draw list, lighting and projectors.
#include <vector>

#include "platform/render/draw_item.h"
#include "platform/render/projector_desc.h"
#include "platform/render/scene_lighting.h"

namespace Platform {

// A soft dark patch under an object: a unit square in its local XZ plane, moved by model.
struct ContactShadowDesc {
    glm::mat4 model{1.0f};
    float strength = 0.5f;  // how dark the centre gets, 0..1
};

struct RenderScene {
    std::vector<DrawItem> items;
    std::vector<ContactShadowDesc> contactShadows;
    SceneLighting lighting;
    std::vector<ProjectorDesc> projectors;  // the first MaxProjectors are used

    static constexpr int MaxProjectors = 4;
};

}  // namespace Platform
