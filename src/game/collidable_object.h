#pragma once
// A decorative obstacle: a hit by the player's car plays its particles and the
// next of its sounds; once hit, it goes when the car leaves the wide sphere
// around it.
#include <vector>

#include "platform/audio/audio_clip_ref.h"
#include "platform/engine/component.h"

namespace Platform {
class AudioSource;
class SphereCollider;
}  // namespace Platform

namespace TorvikGame::Game {

class CollidableObject : public Platform::Component {
public:
    static constexpr const char* CollideTag = "Player";
    static constexpr float SphereRadius = 100;

    std::vector<Platform::AudioClipRef> _sounds;
    Platform::AudioSource* _soundSource = nullptr;
    int _soundIndex = 0;
    bool _isPlayingSound = false;
    bool _wasCollision = false;
    Platform::SphereCollider* _sphereCollider = nullptr;

    void OnStart() override;
    void OnCollisionBegin(const Platform::Collision& collision) override;
    void OnTriggerEnd(Platform::Collider& other) override;

private:
    void PlayEffects();
    Platform::Sequence PlaySound();
};

}  // namespace TorvikGame::Game
