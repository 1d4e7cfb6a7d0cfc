#pragma once
// On each wheel of the player's car: while the wheel slides sideways beyond
// onSlip it lays a skid mark (and, on a "Road" surface, a road effect) and
// plays the skid sound; at offSlip or below the mark is left behind. The gap
// between the two thresholds keeps a wavering slip from starting and stopping
// marks every frame. The wheels of one car may share one skid sound: it stops
// when the last of them stops sliding.
#include <string>

#include "platform/engine/component.h"

namespace Platform {
class WheelCollider;
class AudioSource;
}  // namespace Platform

class SkidMarks : public Platform::Component {
public:
    Platform::WheelCollider* CorrespondingCollider = nullptr;
    std::string skidPrefab;  // template of the mark, e.g. "Prefabs/Effects/SkidMark"
    float onSlip = 0.07f;
    float offSlip = 0.01f;
    Platform::AudioSource* skidSound = nullptr;
    bool debug = false;
    std::string roadFX;  // template of the road effect; empty: none

    bool Skidding() const { return skiding; }
    Platform::SceneObject* CurrentMark() const { return skid; }

    void OnUpdate() override;

    // One frame's step with a given slip (the wheel's sideways slip), for tests.
    void Step(float sidewaysSlip, const std::string& groundTag);

private:
    bool StartSkid(const std::string& groundTag);
    bool SoundStillWanted() const;
    bool skiding = false;
    Platform::SceneObject* skid = nullptr;
    Platform::SceneObject* road = nullptr;
    Platform::WeakRef<Platform::Component> skidAlive;  // the mark's trail, to notice a destroyed mark
    Platform::WeakRef<Platform::Component> roadAlive;
};
