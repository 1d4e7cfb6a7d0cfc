#include "platform/ui/pointer_events.h"

#include <algorithm>

namespace Platform {

bool PointerEvents::LetGo(int pointerId) {
    auto it = std::find(_holders.begin(), _holders.end(), pointerId);
    if (it == _holders.end()) return false;
    _holders.erase(it);
    if (_holders.empty()) onPointerUp.Invoke();
    return true;
}

void PointerEvents::OnPointerDown(const PointerEventData& e) {
    std::erase(_slidOff, e.pointerId);
    if (std::find(_holders.begin(), _holders.end(), e.pointerId) != _holders.end()) return;
    _holders.push_back(e.pointerId);
    if (_holders.size() == 1) onPointerDown.Invoke();
}

void PointerEvents::OnPointerUp(const PointerEventData& e) { LetGo(e.pointerId); }

void PointerEvents::OnPointerExit(const PointerEventData& e) {
    onPointerExit.Invoke();
    if (releaseOnExit && LetGo(e.pointerId)) _slidOff.push_back(e.pointerId);
}

void PointerEvents::OnPointerClick(const PointerEventData& e) {
    // A pointer that slid off and came back before lifting did not click.
    if (auto it = std::find(_slidOff.begin(), _slidOff.end(), e.pointerId); it != _slidOff.end()) {
        _slidOff.erase(it);
        return;
    }
    onClick.Invoke();
}

void PointerEvents::OnDisable() {
    // The event system lets go of its pointers on its own; a hidden control starts afresh.
    _holders.clear();
    _slidOff.clear();
}

}  // namespace Platform
