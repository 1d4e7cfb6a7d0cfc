/*
 * Plays one sound for a hit by the car and removes the obstacle after the car has driven away.
 * OnStart surrounds the object with a trigger sphere of radius 100. A hit sets _wasCollision, and
 * OnTriggerEnd destroys the object only with that flag set, so an obstacle the car merely passes
 * stays.
 */
#include "game/collidable_object.h"

#include "platform/app/log.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/sphere_collider.h"

namespace TorvikGame::Game {

// The host has no particle systems: that effect is skipped, as for an obstacle without one.
void CollidableObject::OnStart() {
    _soundSource = GetComponent<Platform::AudioSource>();
    auto& sphere = gameObject().AddComponent<Platform::SphereCollider>();
    sphere.radius = SphereRadius;
    sphere.isTrigger = true;
    _sphereCollider = &sphere;
}

void CollidableObject::OnCollisionBegin(const Platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(CollideTag)) return;
    _wasCollision = true;
    PlayEffects();
}

void CollidableObject::PlayEffects() {
    Platform::Log::Info(_isPlayingSound ? "True" : "False");
    // A hit while a clip is still running starts nothing and uses up no sound.
    if (!_isPlayingSound) StartSequence(PlaySound());
}

Platform::Sequence CollidableObject::PlaySound() {
    // The index is not wound back: with two sounds, a third playback ends here in silence.
    if (_soundIndex >= static_cast<int>(_sounds.size()) || !_soundSource) co_return;
    const Platform::AudioClipRef clip = _sounds[_soundIndex];
    _soundIndex += 1;
    _soundSource->clip = clip;
    _soundSource->Play();
    _isPlayingSound = true;
    co_await Platform::WaitSeconds(clip.Length());
    _isPlayingSound = false;
}

void CollidableObject::OnTriggerEnd(Platform::Collider& other) {
    if (other.gameObject().CompareTag(CollideTag) && _wasCollision) Platform::Engine::Destroy(&gameObject());
}

}  // namespace TorvikGame::Game
