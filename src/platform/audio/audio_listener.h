#pragma once
// The ears of the scene, on the main camera's object: the audio system puts
// the listener at its object's world pose every frame. With several enabled,
// the one enabled last is heard.
#include "platform/audio/audio_voice.h"
#include "platform/engine/component.h"

namespace Platform {

class AudioListener : public Component {
public:
    ListenerPose Pose() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
