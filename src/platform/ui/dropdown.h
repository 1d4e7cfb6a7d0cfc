#pragma once
// A drop-down: a list of text options with one chosen. A click opens the list
// below the control (above it when there is no room); choosing an item sets
// the value, a click anywhere else closes the list. Only one list is open at a time.
#include <string>
#include <vector>

#include "platform/data/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Platform {

void RegisterUiComponents();

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Event<int> onValueChanged;
    WeakRef<Text> captionText;  // shows the chosen option
    float itemHeight = 0;       // canvas units; 0: the control's own height
    float itemFontSize = 0;     // canvas units; 0: the caption's size
    std::string listSprite;
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};
    Color selectedItemColor{0.8f, 0.9f, 1.0f, 1};

    int Value() const { return _value; }
    // Clamped to the options; a change fires onValueChanged once.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return _expanded; }
    static Dropdown* Open();  // the dropdown whose list is open, if any

    // The open list on screen (pixels, origin bottom-left).
    UiRect ListRect() const;
    UiRect ItemRect(int index) const;
    int ItemAt(Vec2 screenPoint) const;  // -1 outside the items
    // The player picked an item of the open list.
    void ChooseItem(int index);
    // The open list's draw items (after every canvas).
    void DescribeList(UiDrawList& list) const;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Press() override;

private:
    friend void RegisterUiComponents();
    int Clamped(int value) const;
    float ItemHeightPixels() const;
    int _value = 0;
    bool _expanded = false;
};

}  // namespace Platform
