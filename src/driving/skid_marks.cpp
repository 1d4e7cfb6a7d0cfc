/*
 * Turns a wheel's sideways slip into a skid mark, an optional road effect and a sound. OnUpdate()
 * reads the slip and the tag of the ground touched from the wheel collider and hands both to
 * Step(), which uses the `skiding` flag as a two-state switch. StartSkid() spawns the objects on
 * the way in, and later sliding frames move them along. On the way out they are left in the scene,
 * and the sound stops unless a sibling wheel still needs it.
 */
#include "driving/skid_marks.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/data/data_node.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"

namespace {

// Weak references here track components, not objects, so an object's first component stands in for
// it. An object without components gives an empty token and so counts as gone.
Platform::Component* AnyComponent(Platform::SceneObject* o) {
    return o && !o->Components().empty() ? o->Components().front().get() : nullptr;
}

// An object that is gone, or about to go, is no mark to draw with.
bool Alive(Platform::SceneObject* o, const Platform::WeakRef<Platform::Component>& token) {
    // The token is tested before the object is dereferenced: once the object is destroyed, `o` is
    // a stale pointer that must not be touched.
    return o && token.get() && !o->IsMarkedForDestruction();
}

}  // namespace

void SkidMarks::OnUpdate() {
    Platform::WheelHit hit;
    if (CorrespondingCollider) CorrespondingCollider->GetGroundHit(hit);  // a wheel in the air reports no slip
    std::string tag;
    if (hit.collider) tag = hit.collider->gameObject().tag;
    Step(hit.sidewaysSlip, tag);
}

void SkidMarks::Step(float sidewaysSlip, const std::string& groundTag) {
    if (debug) Platform::Log::Info(fmt::format("{}", sidewaysSlip));
    // Sliding left or right counts the same: -0.2 and 0.2 both start a mark.
    const float s = std::fabs(sidewaysSlip);
    if (s > onSlip) {
        if (skiding) {
            const Platform::Vec3 at = transform().Position();
            if (Alive(skid, skidAlive)) {
                // Out of the wheel's hierarchy the mark moves only when placed here, so it stays
                // on the ground once the slide ends.
                skid->SetParent(nullptr);
                skid->GetTransform().SetPosition(at);
            }
            if (Alive(road, roadAlive)) {
                road->SetParent(nullptr);
                road->GetTransform().SetPosition(at);
            }
        } else if (StartSkid(groundTag)) {
            skiding = true;
        }
    } else if (s <= offSlip) {
        // Cleared before the sound is considered. A slip between the thresholds, such as 0.05 with
        // the defaults, reaches neither branch: the state holds and the mark is not moved.
        skiding = false;
        if (skidSound && skidSound->isPlaying() && !SoundStillWanted()) skidSound->Stop();
    }
}

bool SkidMarks::SoundStillWanted() const {
    // A car's wheels may share one tyre sound: it goes on while any of them slides.
    const Platform::SceneObject* wheels = gameObject().Parent();
    if (!wheels) return false;
    for (const auto& wheel : wheels->Children())
        for (const auto& c : wheel->Components()) {
            const auto* other = dynamic_cast<const SkidMarks*>(c.get());
            if (other && other != this && other->skidSound == skidSound && other->skiding) return true;
        }
    return false;
}

bool SkidMarks::StartSkid(const std::string& groundTag) {
    // A missing sound or template ends this frame's try; the next frame tries again.
    if (!skidSound || skidPrefab.empty()) return false;
    const Platform::ObjectTemplate* mark = nullptr;
    const Platform::ObjectTemplate* fx = nullptr;
    // Both templates are loaded before anything is played or spawned, so a failed load leaves no
    // half-started slide.
    try {
        mark = &Platform::Resources::LoadTemplate(skidPrefab);
        if (!roadFX.empty() && groundTag == "Road") fx = &Platform::Resources::LoadTemplate(roadFX);
    } catch (const Platform::DataError& e) {
        Platform::Log::Error(std::string("SkidMarks: ") + e.what());
        return false;
    }
    if (!skidSound->isPlaying()) skidSound->Play();
    const Platform::Vec3 at = transform().Position();
    const Platform::Quat rot = transform().Rotation();
    skid = Platform::Resources::Instantiate(*mark, at, rot, &gameObject());
    if (!skid) return false;
    skid->name = "skid";
    skidAlive = Platform::WeakRef<Platform::Component>(AnyComponent(skid));
    // Forget the effect of the previous slide, or a slide that starts off the road would drag it
    // along.
    road = nullptr;
    roadAlive = {};
    if (fx) {
        road = Platform::Resources::Instantiate(*fx, at, rot, &gameObject());
        roadAlive = Platform::WeakRef<Platform::Component>(AnyComponent(road));
    }
    return true;
}
