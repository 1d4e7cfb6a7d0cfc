/*
 * Holds a value in a range and mirrors it as anchors on the fill and handle rects. A press or drag
 * becomes a fraction of the track and passes through SetNormalizedValue into SetValue, so pointer
 * and code changes share one clamp, redraw and event. SetValueWithoutNotify takes the same clamp
 * and redraw but leaves the event out.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// The bounds are sorted because std::clamp needs lo <= hi and the range may run backwards. NaN or
// infinity becomes the lower bound.
float Slider::Clamped(float v) const {
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamped(value);
    UpdateRects();
}

void Slider::SetValue(float value) {
    const float v = Clamped(value);
    if (v == _value) return;
    _value = v;
    UpdateRects();
    onValueChanged.Invoke(_value);
}

// SetValue returns early when the value still fits, yet its fraction has moved, so the rects are
// updated here too: 5 in 0..10 sits at 0.5, and in 0..20 at 0.25.
void Slider::SetMinValue(float v) {
    _minValue = v;
    SetValue(_value);
    UpdateRects();
}
void Slider::SetMaxValue(float v) {
    _maxValue = v;
    SetValue(_value);
    UpdateRects();
}
void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(_minValue + (_maxValue - _minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::OnCreate() { SetValueWithoutNotify(_value); }

void Slider::UpdateRects() {
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float t = NormalizedValue();
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
    }
}

void Slider::SetFromPointer(Vec2 p) {
    // The handle's or the fill's parent is the track; the slider itself otherwise.
    const SceneObject* track = &gameObject();
    if (RectTransform* h = handleRect.get(); h && h->gameObject().Parent()) track = h->gameObject().Parent();
    else if (RectTransform* f = fillRect.get(); f && f->gameObject().Parent()) track = f->gameObject().Parent();
    const UiRect r = RectTransform::FrameOf(*track).rect;
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float len = horizontal ? r.width : r.height;
    // A track without length would divide by zero, so the value stays.
    if (len <= 0) return;
    float t = horizontal ? (p.x - r.x) / len : (p.y - r.y) / len;
    t = std::clamp(t, 0.0f, 1.0f);
    // On a track at x 100, 200 wide, a press at 150 gives 0.25, or 0.75 for RightToLeft.
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnPointerDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace Platform
