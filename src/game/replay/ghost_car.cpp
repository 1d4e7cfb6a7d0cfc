/*
 * Builds a ghost out of a car's meshes and moves it along a recorded track. Spawn copies the drawn
 * parts under a new root, hands that root the track and sets it on the first pose. From then on
 * PlaceAt puts the root where PoseAt says, between two recorded poses. A glass ghost is moved by
 * OnUpdate from the running attempt's step, while a solid one stays put until its owner calls
 * PlaceAt.
 */
#include "game/replay/ghost_car.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/mesh_renderer.h"

namespace TorvikGame::Game {
namespace {

// Pale blue glass over the car's own colours, about a third opaque.
const glm::vec4 kGhostTint{0.70f, 0.86f, 1.0f, 0.38f};

// A CarPose stores x, y, z, w, but the quaternion constructor takes w first, so index 3 leads
// here. PoseAt writes its result back in the stored order.
Platform::Quat Rotation(const Platform::CarPose& p) {
    return Platform::Quat(p.rotation[3], p.rotation[0], p.rotation[1], p.rotation[2]);
}

}  // namespace

bool GhostCar::Enabled() { return Platform::PlayerPrefs::GetInt(SettingKey, 3) != 0; }

GhostCar* GhostCar::Spawn(Platform::Scene& scene, const Platform::SceneObject& car, std::vector<Platform::CarPose> track,
                          bool glass) {
    // Refused before anything is built, so a ghost made here has at least one pose to stand on.
    if (track.empty()) return nullptr;
    auto root = std::make_unique<Platform::SceneObject>("Ghost");
    root->tag = Tag;
    const Platform::Transform& carT = car.GetTransform();
    const Platform::Quat toCar = glm::inverse(carT.Rotation());
    const Platform::Vec3 carScale = carT.LossyScale();
    std::vector<Platform::MeshRenderer*> parts;
    car.GetComponentsInChildren<Platform::MeshRenderer>(parts);
    for (const Platform::MeshRenderer* part : parts) {
        // Parts switched off at this moment are left out, so the car must still be visible when it
        // is copied.
        if (!part->mesh || !part->IsActiveAndEnabled()) continue;
        const Platform::Transform& t = part->gameObject().GetTransform();
        Platform::SceneObject& piece = root->CreateChild(part->gameObject().name);
        piece.tag = Tag;
        piece.layer = part->gameObject().layer;
        // Poses are taken relative to the car, which lets the pieces hang directly under the root
        // whatever the depth of the car's own hierarchy.
        piece.GetTransform().localPosition = carT.InverseTransformPoint(t.Position());
        piece.GetTransform().localRotation = toCar * t.Rotation();
        piece.GetTransform().localScale = t.LossyScale() / carScale;
        auto& look = piece.AddComponent<Platform::MeshRenderer>();
        look.mesh = part->mesh;
        for (const auto& shared : part->sharedMaterials) {
            if (!shared || !glass) {
                look.sharedMaterials.push_back(shared);
                continue;
            }
            // The material is copied first because the car shares the original, which would turn
            // to glass with it.
            auto glass = std::make_shared<Platform::Material>(*shared);
            glass->SetTransparent(true);
            const glm::vec4 c = glass->Color();
            glass->SetColor(glm::vec4(glm::mix(glm::vec3(c), glm::vec3(kGhostTint), 0.55f), kGhostTint.a));
            look.sharedMaterials.push_back(std::move(glass));
        }
    }
    Platform::SceneObject& placed = scene.AddRoot(std::move(root));
    auto& ghost = placed.AddComponent<GhostCar>();
    ghost.track = std::move(track);
    ghost.followsAttempt = glass;
    ghost.PlaceAt(0);
    return &ghost;
}

Platform::CarPose GhostCar::PoseAt(double steps) const {
    if (track.empty()) return {};
    // The step count becomes a fractional index held within the track. With 5 poses, an index of
    // 2.5 blends poses 2 and 3 by half, and anything past 4 stays at 4, where i and j are equal.
    const double at = std::clamp(steps / Platform::kTrackEvery, 0.0, double(track.size() - 1));
    const std::size_t i = std::min(static_cast<std::size_t>(at), track.size() - 1);
    const std::size_t j = std::min(i + 1, track.size() - 1);
    const float f = static_cast<float>(at - double(i));
    Platform::CarPose p;
    for (int k = 0; k < 3; ++k) p.position[k] = track[i].position[k] + (track[j].position[k] - track[i].position[k]) * f;
    const Platform::Quat q = glm::slerp(Rotation(track[i]), Rotation(track[j]), f);
    p.rotation[0] = q.x;
    p.rotation[1] = q.y;
    p.rotation[2] = q.z;
    p.rotation[3] = q.w;
    return p;
}

void GhostCar::PlaceAt(double steps) {
    const Platform::CarPose p = PoseAt(steps);
    Platform::Transform& t = gameObject().GetTransform();
    t.localPosition = {p.position[0], p.position[1], p.position[2]};
    t.localRotation = Rotation(p);
}

void GhostCar::OnUpdate() {
    if (!followsAttempt) return;
    const long long step = Platform::InputRecorder::AttemptStep();
    if (step < 0) return;  // the attempt is over: the ghost stands where its drive ended
    // Drawn as the car is, between its last two steps.
    const float step_ = Platform::Time::fixedDeltaTime();
    // The fraction of a fixed step already elapsed is added to the previous step: step 10 with a
    // quarter elapsed draws the ghost at 9.25.
    const double between = step_ > 0 ? std::clamp(Platform::Time::fixedTimeRemainder() / step_, 0.0f, 1.0f) : 0.0;
    PlaceAt(double(step) - 1.0 + between);
}

}  // namespace TorvikGame::Game
