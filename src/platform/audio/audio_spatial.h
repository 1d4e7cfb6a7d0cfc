#pragma once
// Stereo gains of a voice: a balance pan (centre is full volume on both sides,
// so nothing clips) and, for 3D voices, inverse-distance attenuation clamped
// between the min and max distances, mixed with the 2D gains by the blend.
#include "platform/audio/audio_voice.h"

namespace Platform {

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

class AudioSpatial {
public:
    static StereoGain Pan(float pan);
    // Left/right gain of a source at `position` heard from `listener`.
    static StereoGain Gains(const ListenerPose& listener, const VoiceSettings& voice);
    static float Attenuation(float distance, float minDistance, float maxDistance);
};

}  // namespace Platform
