/*
 * Walks every object of a scene and appends a message for each physics value or car setup that
 * cannot work. Messages carry the file and a path of child and component indices, built up during
 * the descent. A vehicle controller also triggers the car checks, which measure wheels against the
 * box of the car's solid colliders. Nothing stops at the first error, so one pass reports them
 * all.
 */
#include "platform/vehicle/physics_data_check.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Platform {
namespace {

// Reads n floats in a row from v, so callers pass the first member of a vector or quaternion whose
// components lie together.
bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

int IndexOf(const SceneObject& o, const Component* c) {
    const auto& list = o.Components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return int(i);
    return -1;
}

// Lists wheels with their paths at any depth below o, but not those on o itself; CheckCar adds
// these first.
void WheelsBelow(const SceneObject& o, std::vector<std::pair<const WheelCollider*, std::string>>& out,
                 const std::string& path) {
    for (std::size_t i = 0; i < o.Children().size(); ++i) {
        const SceneObject& c = *o.Children()[i];
        const std::string p = path + "/children/" + std::to_string(i);
        for (auto* w : c.GetComponents<WheelCollider>())
            out.emplace_back(w, p + "/components/" + std::to_string(IndexOf(c, w)));
        WheelsBelow(c, out, p);
    }
}

// The box, in the car's own space, that its solid box colliders cover.
bool CarBox(const SceneObject& car, Vec3& lo, Vec3& hi) {
    // The first corner sets both bounds. Starting from the zeros passed in would wrongly stretch
    // the box to the car's origin.
    bool any = false;
    std::vector<const SceneObject*> stack{&car};
    const Transform& root = car.GetTransform();
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        for (auto* b : o->GetComponents<BoxCollider>()) {
            // Triggers have no solid shape, so they do not count as part of the body.
            if (b->isTrigger) continue;
            const Transform& t = o->GetTransform();
            for (int k = 0; k < 8; ++k) {
                // The three bits of k choose the side on x, y and z: k = 5 gives +x, -y, +z. All
                // eight corners are needed because a turned child box can reach furthest with any
                // of them.
                const Vec3 corner = b->center + b->size * 0.5f * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
                const Vec3 p = root.InverseTransformPoint(t.TransformPoint(corner));
                lo = any ? glm::min(lo, p) : p;
                hi = any ? glm::max(hi, p) : p;
                any = true;
            }
        }
        for (auto& c : o->Children()) stack.push_back(c.get());
    }
    return any;
}

void CheckCar(const SceneObject& car, const VehicleController& vc, const std::string& path, const std::string& file,
              std::vector<std::string>& errors) {
    std::vector<std::pair<const WheelCollider*, std::string>> wheels;
    for (auto* w : car.GetComponents<WheelCollider>())
        wheels.emplace_back(w, path + "/components/" + std::to_string(IndexOf(car, w)));
    WheelsBelow(car, wheels, path);
    const std::string here = file + ": " + path + "/components/" + std::to_string(IndexOf(car, &vc));
    if (wheels.size() != 4)
        errors.push_back(here + ": a car needs four wheel colliders below it, found " + std::to_string(wheels.size()));
    if (!car.GetComponent<RigidBody>()) errors.push_back(here + ": a car needs a Platform.RigidBody on its object");
    Vec3 lo{0.0f}, hi{0.0f};
    // Without a solid box there is nothing to measure the wheels against, so the position check is
    // left out.
    if (!CarBox(car, lo, hi)) return;
    for (auto& [w, wpath] : wheels) {
        const Vec3 p = car.GetTransform().InverseTransformPoint(w->transform().TransformPoint(w->center));
        // A wheel's centre may lie outside the box by its radius plus 0.15. With radius 0.35 and
        // the box ending at x = 0.9, it passes up to x = 1.4.
        const float m = w->radius + 0.15f;
        // Downwards the suspension distance is added to the margin, since a wheel may hang below
        // the body by that much.
        const bool inside = p.x >= lo.x - m && p.x <= hi.x + m && p.z >= lo.z - m && p.z <= hi.z + m &&
                            p.y >= lo.y - m - w->suspensionDistance && p.y <= hi.y + m;
        if (!inside)
            errors.push_back(file + ": " + wpath + ": the wheel '" + w->gameObject().name +
                             "' stands outside its car (at " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                             ", " + std::to_string(p.z) + " in the car's space)");
    }
}

// Checks one object, then its children, extending the path at each level so a message leads to the
// exact entry.
void CheckObject(const SceneObject& o, const std::string& path, const std::string& file,
                 std::vector<std::string>& errors) {
    const Transform& t = o.GetTransform();
    if (!Finite(&t.localPosition.x, 3)) errors.push_back(file + ": " + path + "/position: not a finite number");
    if (!Finite(&t.localRotation.x, 4)) errors.push_back(file + ": " + path + "/rotation: not a finite number");
    if (!Finite(&t.localScale.x, 3)) errors.push_back(file + ": " + path + "/scale: not a finite number");
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        const Component* c = o.Components()[i].get();
        const std::string cpath = path + "/components/" + std::to_string(i);
        // Written as a negated test so that NaN fails too, since NaN > 0 is false. Kinematic
        // bodies are exempt.
        if (auto* rb = dynamic_cast<const RigidBody*>(c); rb && !rb->isKinematic && !(rb->mass > 0 && std::isfinite(rb->mass)))
            errors.push_back(file + ": " + cpath + "/fields/mass: a dynamic body needs a mass above 0");
        if (auto* mc = dynamic_cast<const MeshCollider*>(c); mc && mc->TriangleCount() == 0)
            errors.push_back(file + ": " + cpath + ": a mesh collider with no triangles (no mesh named, none on its object)");
        if (auto* vc = dynamic_cast<const VehicleController*>(c)) CheckCar(o, *vc, path, file, errors);
    }
    for (std::size_t i = 0; i < o.Children().size(); ++i)
        CheckObject(*o.Children()[i], path + "/children/" + std::to_string(i), file, errors);
}

}  // namespace

// A template's root has an empty path, so its first child is "/children/0"; in a scene the same
// child of the third root is "/objects/2/children/0". Errors are appended, and entries already in
// the list stay.
void CheckPhysicsData(const Scene& scene, const std::string& file, bool isTemplate, std::vector<std::string>& errors) {
    const auto& roots = scene.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        CheckObject(*roots[i], isTemplate ? std::string() : "/objects/" + std::to_string(i), file, errors);
}

}  // namespace Platform
