#pragma once
// Casts its material's colour (and cookie) onto lit surfaces inside its
// frustum, which looks along the object's forward axis: the neon glow under a car.
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace Platform {

class Projector : public Component {
public:
    Projector();

    std::shared_ptr<Material> material;  // a Projector/Additive material; its "_Color" is the light's colour
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 5.0f;
    bool orthographic = false;
    float orthographicSize = 1.0f;
    std::int32_t ignoreLayers = 0;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
};

}  // namespace Platform
