/*
 * Plays keyframe clips on a scene object and its children and calls operations at timed events.
 * SetTrigger, Play and OnStart lead to Start, which resets the clock and applies the clip's first
 * values. OnUpdate then advances the time, writes the tracks through Evaluate and lets FireEvents
 * call what fell due since the last update. The current clip is kept by name and looked up at each
 * update, so playing simply stops if it has left the list.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/screen_fade.h"
#include "platform/app/log.h"
#include "platform/data/registry.h"
#include "platform/engine/time.h"

namespace Platform {

// Keys hold time in x and value in y and must be sorted by time. Between keys the value is linear,
// outside them the end values hold, and no keys give 0. Keys (0, 0) and (2, 10) give 2.5 at time
// 0.5.
float EvaluateKeys(const std::vector<Vec2>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const Vec2 a = keys[i - 1], b = keys[i];
            const float span = b.x - a.x;
            return span <= 0 ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
        }
    }
    return keys.back().y;
}

const AnimClip* Animator::Find(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
    _fired.push_back(trigger);
    for (const auto& c : clips)
        if ((c.trigger.empty() ? c.name : c.trigger) == trigger) {
            Start(c);
            return;
        }
}

void Animator::Play(const std::string& clipName) {
    if (const AnimClip* c = Find(clipName)) Start(*c);
}

void Animator::Start(const AnimClip& clip) {
    _current = clip.name;
    // Counts restarts, so OnUpdate can tell that an event started a clip, even the same one again.
    ++_starts;
    _time = 0;
    _playing = true;
    _eventsAtStartPending = true;
    Evaluate(clip, 0);  // the first frame drawn already shows the clip's start
}

void Animator::OnStart() {
    // A clip started before OnStart keeps playing; the default only fills in when none was chosen.
    if (!defaultClip.empty() && _current.empty()) Play(defaultClip);
}

void Animator::OnUpdate() {
    if (!_playing) return;
    const AnimClip* clip = Find(_current);
    if (!clip) {
        _playing = false;
        return;
    }
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float from = _time;
    float to = _time + dt;
    // Events normally count when later than from and no later than to, so none fires twice where
    // two updates meet. The first update after Start also includes from, or an event at time 0
    // would be lost.
    bool includeFrom = _eventsAtStartPending;
    _eventsAtStartPending = false;
    if (clip->loop && clip->length > 0) {
        const unsigned starts = _starts;
        // A long frame may pass the end several times. With length 1, time 0.9 and a step of 0.3,
        // the events after 0.9 up to 1 fire first, then those from 0 to 0.2.
        while (to > clip->length) {
            FireEvents(*clip, from, clip->length, includeFrom);
            if (_starts != starts) return;  // an event started a clip
            to -= clip->length;
            from = 0;
            includeFrom = true;
        }
        _time = to;
        Evaluate(*clip, _time);
        FireEvents(*clip, from, _time, includeFrom);
        return;
    }
    _time = std::min(to, clip->length);
    Evaluate(*clip, _time);
    // Cleared before the events fire, because an event that starts a clip sets it to true again.
    if (_time >= clip->length) _playing = false;
    // Events last: one may start another clip or leave the scene.
    FireEvents(*clip, from, _time, includeFrom);
}

void Animator::Evaluate(const AnimClip& clip, float t) {
    for (const auto& track : clip.tracks) {
        SceneObject* target = track.target == "." ? &gameObject() : gameObject().FindChild(track.target);
        if (!target) continue;
        const float v = EvaluateKeys(track.keys, t);
        for (auto& c : target->Components())
            if (auto* a = dynamic_cast<IAnimatable*>(c.get()); a && a->SetAnimatedFloat(track.property, v)) break;
    }
}

void Animator::FireEvents(const AnimClip& clip, float from, float to, bool includeFrom) {
    // The clip name and the due operations are copied before anything is called, since an
    // operation may change the clips this reference points into.
    const std::string clipName = clip.name;
    std::vector<std::string> due;
    for (const auto& e : clip.events)
        if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) due.push_back(e.operation);
    for (const auto& op : due) {
        bool called = false;
        // Goes by index and reads the size anew each time, because an operation may add or remove
        // components.
        for (std::size_t i = 0; i < gameObject().Components().size(); ++i) {
            Component* c = gameObject().Components()[i].get();
            const TypeInfo* type = Registry::Of(*c);
            const OperationInfo* info = type ? type->FindOperation(op) : nullptr;
            if (!info || info->arg != ArgKind::None) continue;
            info->invoke(c, OpArg{});
            called = true;
        }
        if (!called) Log::Warning("Animation event '" + op + "' of clip '" + clipName + "' has no receiver");
    }
}

// FireEvents finds operations by their registered names, so renaming one leaves the events that
// use the old name without a receiver.
void RegisterAnimComponents() {
    RegisterRecord<AnimTrack>("Platform.AnimTrack")
        .Field("target", &AnimTrack::target)
        .Field("property", &AnimTrack::property)
        .Field("keys", &AnimTrack::keys);
    RegisterRecord<AnimEvent>("Platform.AnimEvent")
        .Field("time", &AnimEvent::time)
        .Field("operation", &AnimEvent::operation);
    RegisterRecord<AnimClip>("Platform.AnimClip")
        .Field("name", &AnimClip::name)
        .Field("trigger", &AnimClip::trigger)
        .Field("length", &AnimClip::length)
        .Field("loop", &AnimClip::loop)
        .Field("tracks", &AnimClip::tracks)
        .Field("events", &AnimClip::events);
    Register<Animator>("Platform.Animator")
        .Field("clips", &Animator::clips)
        .Field("defaultClip", &Animator::defaultClip)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("Play", &Animator::Play);
    Register<ScreenFade>("Platform.ScreenFade")
        .Field("color", &ScreenFade::color)
        .Field("alpha", &ScreenFade::alpha)
        .Field("caption", &ScreenFade::caption);
}

}  // namespace Platform
