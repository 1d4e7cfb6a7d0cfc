#pragma once
// What a frame holds for all its cameras: the draw list, lighting and projectors.
#include <vector>

#include "platform/render/draw_item.h"
#include "platform/render/projector_desc.h"
#include "platform/render/scene_lighting.h"

namespace Platform {

struct RenderScene {
    std::vector<DrawItem> items;
    SceneLighting lighting;
    std::vector<ProjectorDesc> projectors;  // the first MaxProjectors are used

    static constexpr int MaxProjectors = 4;
};

}  // namespace Platform
