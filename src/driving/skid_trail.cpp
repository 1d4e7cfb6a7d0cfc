/*
 * Builds a ribbon mesh on the ground along the path of a moving object. OnUpdate() takes a sample
 * whenever the object has moved far enough, GroundBelow() finds the surface, and AddSample()
 * stores a left and a right edge point. Rebuild() turns the stored samples into triangles at a
 * limited rate. Once samples stop coming, the same update fades the material and then destroys the
 * object, and OnDestroy() takes the detached strip with it.
 */
#include "driving/skid_trail.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/components/mesh_renderer.h"

namespace {

// The ground below a point: the first hit that is not a moving body (the car itself).
bool GroundBelow(Platform::Vec3 from, Platform::Vec3& point, Platform::Vec3& normal) {
    const Platform::Vec3 down(0, -1, 0);
    // A hit on a moving body restarts the ray 2 cm below that hit, so it can pass through the
    // car's own shapes. After four such hits the ground counts as not found.
    for (int tries = 0; tries < 4; ++tries) {
        Platform::RaycastHit hit;
        if (!Platform::Physics::Raycast(from, down, 3.0f, hit)) return false;
        Platform::RigidBody* body = hit.collider ? hit.collider->attachedRigidBody() : nullptr;
        if (!body || body->isKinematic) {
            point = hit.point;
            normal = hit.normal;
            return true;
        }
        from = hit.point + down * 0.02f;
    }
    return false;
}

}  // namespace

void SkidTrail::OnStart() {
    for (auto& child : gameObject().Children())
        if (child->name == "Trail") _trail = child.get();
    if (_trail) {
        _trail->SetParent(nullptr, false);
        // The vertices are stored in world coordinates, so the strip's object needs an identity
        // transform to draw them in place.
        _trail->GetTransform().localPosition = Platform::Vec3(0);
        _trail->GetTransform().localRotation = Platform::Quat(1, 0, 0, 0);
        _trail->GetTransform().localScale = Platform::Vec3(1);
        _renderer = _trail->GetComponent<Platform::MeshRenderer>();
    }
    // Starting the clock here lets a mark that never finds ground expire too.
    _lastGrowth = Platform::Time::time();
}

void SkidTrail::OnDestroy() {
    // The strip was detached at start, so destroying the mark would not remove it.
    if (_trail && !_trail->IsMarkedForDestruction()) Platform::Engine::Destroy(_trail);
    _trail = nullptr;
}

void SkidTrail::OnUpdate() {
    const double now = Platform::Time::time();
    const Platform::Vec3 at = transform().Position();
    // The first sample needs no distance. At the segment limit sampling stops, and the idle time
    // runs on from the last sample.
    if ((!_hasLast || glm::length(at - _last) >= minDistance) && SegmentCount() < maxSegments) {
        Platform::Vec3 ground, normal;
        if (GroundBelow(at + Platform::Vec3(0, 0.05f, 0), ground, normal)) {
            AddSample(ground, normal);
            _lastGrowth = now;
        }
        // Recorded even when no ground was found, so the next ray waits until the object has moved
        // another `minDistance`.
        _last = at;
        _hasLast = true;
    }
    // The strip is rebuilt whole, so a few times a second is enough to look continuous.
    if (_dirty && now - _lastRebuild >= rebuildInterval) {
        Rebuild();
        _lastRebuild = now;
    }
    const double idle = now - _lastGrowth;
    if (_renderer && idle > lifetime) {
        if (auto* m = _renderer->MaterialAt(0)) {
            auto c = m->Color();
            // With the defaults, 22 s idle is 2 s into a 4 s fade: 1 - 2/4 = 0.5, times 0.75 gives
            // an alpha of 0.375. The 0.01 floor avoids dividing by a zero fadeTime.
            c.a = opacity * static_cast<float>(std::clamp(1.0 - (idle - lifetime) / std::max(0.01f, fadeTime), 0.0, 1.0));
            m->SetColor(c);
        }
    }
    if (idle > lifetime + fadeTime) Platform::Engine::Destroy(&gameObject());
}

void SkidTrail::AddSample(const Platform::Vec3& ground, const Platform::Vec3& normal) {
    Platform::Vec3 dir = _points.empty() ? transform().Forward() : ground - (_points.back().left + _points.back().right) * 0.5f;
    // Drop the part of the direction along the normal, so that the strip's width lies flat on a
    // slope.
    dir -= normal * glm::dot(dir, normal);
    // Too short a direction cannot be normalized; the object's forward replaces it.
    if (glm::length(dir) < 1e-4f) dir = transform().Forward();
    const Platform::Vec3 side = glm::normalize(glm::cross(normal, glm::normalize(dir))) * (width * 0.5f);
    const Platform::Vec3 lift = normal * 0.012f;  // just above the road, clear of its surface
    _points.push_back({ground + lift - side, ground + lift + side});
    _dirty = true;
}

void SkidTrail::Rebuild() {
    _dirty = false;
    if (!_renderer || _points.size() < 2) return;
    // A new mesh each time (the drawn copy is keyed by it), grown from the last one:
    // the old strip is copied whole and only the new samples are added.
    auto mesh = _mesh ? std::make_shared<Platform::MeshData>(*_mesh) : std::make_shared<Platform::MeshData>();
    // Each sample owns two vertices, so half the vertex count is the first sample not yet in the
    // mesh.
    const std::size_t from = mesh->positions.size() / 2;
    for (std::size_t i = from; i < _points.size(); ++i) {
        const float v = static_cast<float>(i) * 0.5f;
        mesh->positions.push_back(_points[i].left);
        mesh->positions.push_back(_points[i].right);
        mesh->normals.emplace_back(0, 1, 0);
        mesh->normals.emplace_back(0, 1, 0);
        mesh->uvs.emplace_back(0, v);
        mesh->uvs.emplace_back(1, v);
        if (i == 0) continue;
        // Sample 3 joins vertices 4 and 5 of the sample before to its own 6 and 7, as triangles
        // 4-6-5 and 5-6-7.
        const auto a = static_cast<std::uint32_t>((i - 1) * 2), b = a + 1, c = a + 2, d = a + 3;
        mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
    _mesh = mesh;
    _renderer->mesh = std::move(mesh);
}
