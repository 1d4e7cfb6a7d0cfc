/*
 * Keeps a chosen index into a list of options, and places, draws and hit-tests the list that opens
 * from the control. A press toggles the list through Show and Hide, and ChooseItem closes it and
 * passes the index to SetValue, which updates the caption and then tells the listeners. One weak
 * reference, shared by all drop-downs, remembers which list is open. Rectangles here have their
 * origin at the bottom left, and DescribeList flips them for drawing.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace Platform {
namespace {
// Weak, so a drop-down that is destroyed while open leaves no dangling pointer.
WeakRef<Dropdown> g_open;
}  // namespace

Dropdown* Dropdown::Open() {
    Dropdown* d = g_open.get();
    // The reference alone is not enough: the control must still be expanded and active to count as
    // open.
    return d && d->_expanded && d->IsActiveAndEnabled() ? d : nullptr;
}

int Dropdown::Clamped(int value) const {
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int value) {
    _value = Clamped(value);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int v = Clamped(value);
    // Compared after clamping: with 3 options and value 2, SetValue(9) becomes 2 and fires
    // nothing.
    if (v == _value) return;
    _value = v;
    RefreshShownValue();
    onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamps for display without touching _value, since options is public and may have shrunk.
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(Clamped(_value))];
}

void Dropdown::OnCreate() { SetValueWithoutNotify(_value); }

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || options.empty()) return;
    // Hide the other list before taking g_open, so two lists are never left expanded by this call.
    if (Dropdown* other = Open(); other && other != this) other->Hide();
    _expanded = true;
    g_open = WeakRef<Dropdown>(this);
}

void Dropdown::Hide() {
    _expanded = false;
    // Clears the reference only if it is ours, so hiding a closed drop-down does not forget
    // another's open list.
    if (g_open.get() == this) g_open = WeakRef<Dropdown>();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Press() {
    if (_expanded) Hide();
    else Show();
}

float Dropdown::ItemHeightPixels() const {
    const UiFrame f = RectTransform::FrameOf(gameObject());
    return itemHeight > 0 ? itemHeight * f.scale.y : f.rect.height;
}

UiRect Dropdown::ListRect() const {
    const UiRect own = RectTransform::FrameOf(gameObject()).rect;
    const float h = ItemHeightPixels() * static_cast<float>(options.size());
    UiRect list{own.x, own.y - h, own.width, h};
    // With own.y 100, height 30 and five items of 30, y would be -50, so the list moves to 130 if
    // the screen is at least 280 high. When neither side has room it stays below.
    if (list.y < 0 && own.y + own.height + h <= static_cast<float>(Canvas::ScreenHeight()))
        list.y = own.y + own.height;  // no room below: open upwards
    return list;
}

UiRect Dropdown::ItemRect(int index) const {
    // For a list at y 40 with three items of 30, item 0 sits at y 100 and item 2 at 40.
    const UiRect list = ListRect();
    const float h = ItemHeightPixels();
    // Item 0 is at the top of the list.
    return {list.x, list.y + list.height - h * static_cast<float>(index + 1), list.width, h};
}

int Dropdown::ItemAt(Vec2 p) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (ItemRect(i).Contains(p)) return i;
    return -1;
}

void Dropdown::ChooseItem(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(options.size())) return;
    // Closed before the value changes, so onValueChanged listeners see the list already hidden.
    Hide();
    SetValue(index);
}

void Dropdown::DescribeList(UiDrawList& out) const {
    const int screenH = out.screenHeight;
    const UiFrame f = RectTransform::FrameOf(gameObject());
    float size = itemFontSize * f.scale.y;
    // Falls back to the caption's size, or to 14 canvas units without a caption.
    if (size <= 0) size = captionText ? captionText->fontSize * f.scale.y : 14 * f.scale.y;

    UiDrawItem bg;
    bg.kind = UiDrawItem::Kind::Image;
    bg.rect = ToTopLeft(ListRect(), screenH);
    bg.color = listColor;
    bg.image.sprite = listSprite;
    bg.source = &gameObject();
    out.items.push_back(bg);
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const UiRect r = ToTopLeft(ItemRect(i), screenH);
        // The mark is added before its label, so the text comes after it in the draw list.
        if (i == _value) {
            UiDrawItem mark;
            mark.kind = UiDrawItem::Kind::Image;
            mark.rect = r;
            mark.color = selectedItemColor;
            mark.source = &gameObject();
            out.items.push_back(mark);
        }
        UiDrawItem label;
        label.kind = UiDrawItem::Kind::Text;
        label.rect = r;
        label.color = itemTextColor;
        label.text.fontSize = size;
        label.text.alignment = TextAlignment::MiddleLeft;
        label.text.runs = {TextRun{options[static_cast<std::size_t>(i)], TextStyle{itemTextColor, size, false, false}}};
        label.source = &gameObject();
        out.items.push_back(label);
    }
}

}  // namespace Platform
