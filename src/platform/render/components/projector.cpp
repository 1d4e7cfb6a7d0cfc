/*
 * Computes the view and projection matrices of a projector's frustum from its transform and clip
 * settings, and gives a new projector its own Projector material.
 */
#include "platform/render/components/projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/projection.h"

namespace Platform {

Projector::Projector() : material(std::make_shared<Material>(ShaderKind::Projector)) {}

// Built from position and rotation alone, so scaling the object does not stretch the frustum.
Mat4 Projector::ViewMatrix() const {
    const Transform& t = transform();
    return Projection::ViewFromCameraWorld(glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()));
}

Mat4 Projector::ProjectionMatrix() const {
    return orthographic ? Projection::Orthographic(orthographicSize, aspectRatio, nearClipPlane, farClipPlane)
                        : Projection::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

}  // namespace Platform
