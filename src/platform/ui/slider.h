#pragma once
// A slider: a value between minValue and maxValue (whole numbers optionally),
// shown by a fill rect and a handle whose anchors follow the value, and set by
// pressing or dragging along it. A change fires onValueChanged once.
#include "platform/data/event.h"
#include "platform/ui/selectable.h"

namespace Platform {

void RegisterUiComponents();

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    WeakRef<RectTransform> fillRect;
    WeakRef<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    bool WholeNumbers() const { return _wholeNumbers; }
    // Changing the range or rounding clamps the value again (which may fire the event).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnCreate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;

protected:
    bool ClickIsHeard() const override { return false; }

private:
    friend void RegisterUiComponents();
    float Clamped(float v) const;
    void UpdateRects();
    void SetFromPointer(Vec2 p);
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
};

}  // namespace Platform
