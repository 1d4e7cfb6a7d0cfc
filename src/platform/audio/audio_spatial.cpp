#include "platform/audio/audio_spatial.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Platform {

StereoGain AudioSpatial::Pan(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)};
}

float AudioSpatial::Attenuation(float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-3f);
    maxDistance = std::max(maxDistance, minDistance);
    const float d = std::clamp(distance, minDistance, maxDistance);
    return minDistance / d;
}

StereoGain AudioSpatial::Gains(const ListenerPose& listener, const VoiceSettings& voice) {
    const float volume = std::clamp(voice.volume, 0.0f, 1.0f);
    if (!voice.spatial) {
        const StereoGain g = Pan(voice.pan);
        return {g.left * volume, g.right * volume};
    }
    const glm::vec3 offset = voice.position - listener.position;
    const float distance = glm::length(offset);
    float pan = 0.0f;
    glm::vec3 right = glm::cross(listener.up, listener.forward);
    const float rightLength = glm::length(right);
    // A source on top of the listener, or a degenerate orientation, stays centred.
    if (distance > 1e-4f && rightLength > 1e-6f) pan = glm::dot(offset / distance, right / rightLength);
    // Keep some of the far side so a source beside you is not gone from one ear.
    const StereoGain g = Pan(pan * 0.8f);
    const float gain = volume * Attenuation(distance, voice.minDistance, voice.maxDistance);
    const StereoGain flat = Pan(voice.pan);
    const float b = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    return {(flat.left * volume) * (1.0f - b) + g.left * gain * b,
            (flat.right * volume) * (1.0f - b) + g.right * gain * b};
}

}  // namespace Platform
