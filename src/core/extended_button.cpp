/*
 * Switches the button's interactable flag off on a click or for a timed spell. The click listener
 * is attached on enable, only while playing and only if DisableOnClick is set by then.
 */
#include "core/extended_button.h"

#include "platform/app/application.h"

namespace TorvikGame {
namespace {
// Together with the button's pointer, this name identifies the listener in HasListener.
constexpr char kDisableListener[] = "Disable";
}

void ExtendedButton::Disable() { SetInteractable(false); }

void ExtendedButton::DisableForSeconds(float seconds) { StartSequence(DisableForSecondsSequence(seconds)); }

Platform::Sequence ExtendedButton::DisableForSecondsSequence(float seconds) {
    SetInteractable(false);
    co_await Platform::WaitRealtime(seconds);
    SetInteractable(true);
}

void ExtendedButton::OnEnable() {
    Platform::Button::OnEnable();
    if (!Platform::Application::isPlaying()) return;
    if (!DisableOnClick) return;
    // Asked on every enable; once is enough, since disabling twice is disabling once.
    if (!onClick.HasListener(this, kDisableListener)) onClick.AddListener([this] { Disable(); }, this, kDisableListener);
}

}  // namespace TorvikGame
