#pragma once
// An animator: named clips started by triggers. A clip drives float properties
// of components (by name, through IAnimatable) along key frames and calls
// operations of the components on its own object at given times (clip events).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

// A component whose float properties clips can drive.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // False when the component has no such property.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

struct AnimTrack {
    std::string target = ".";   // object path below the animator's object, "." for itself
    std::string property;       // "alpha"
    std::vector<Vec2> keys;     // (time, value), by time; linear between keys
};

struct AnimEvent {
    float time = 0;
    std::string operation;      // an operation without argument of a component on the animator's object
};

struct AnimClip {
    std::string name;
    std::string trigger;        // the trigger that starts it (empty: its name)
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

float EvaluateKeys(const std::vector<Vec2>& keys, float t);

class Animator : public Component {
public:
    std::vector<AnimClip> clips;
    std::string defaultClip;        // played from the start, if set
    bool unscaledTime = false;

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& clipName);
    const std::string& CurrentClip() const { return _current; }
    float ClipTime() const { return _time; }
    bool IsPlaying() const { return _playing; }
    std::vector<std::string> FiredTriggers() const { return _fired; }

    void OnStart() override;
    void OnUpdate() override;

private:
    const AnimClip* Find(std::string_view name) const;
    void Start(const AnimClip& clip);
    void Evaluate(const AnimClip& clip, float t);
    void FireEvents(const AnimClip& clip, float from, float to, bool includeFrom);

    std::string _current;
    float _time = 0;
    bool _playing = false;
    bool _eventsAtStartPending = false;
    unsigned _starts = 0;  // counts Start calls, so an update sees a clip started by its own events
    std::vector<std::string> _fired;
};

void RegisterAnimComponents();

}  // namespace Platform
