/*
 * Each wait writes its kind, its deadline and the current frame into the suspended coroutine's
 * promise, replacing the previous wait.
 */
#include "platform/engine/sequence.h"

#include "platform/engine/time.h"

namespace Platform {

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // The deadline is absolute: WaitSeconds(0.5) at game time 10 stores 10.5.
    h.promise().wait = {WaitKind::ScaledSeconds, Time::time() + seconds, Time::frameCount()};
}

void WaitRealtime::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {WaitKind::RealSeconds, Time::realtimeSinceStartup() + seconds, Time::frameCount()};
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
    // No deadline applies, so until is 0 and the frame number marks the start.
    h.promise().wait = {WaitKind::Frame, 0, Time::frameCount()};
}

void WaitEndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {WaitKind::EndOfFrame, 0, Time::frameCount()};
}

}  // namespace Platform
