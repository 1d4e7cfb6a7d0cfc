/*
 * Ties the names used in data to the members of the UI components, so that data can fill fields
 * and wired events can call operations. Three FieldTraits specialisations turn enum names into
 * values, and RegisterUiComponents then describes one component after another. The specialisations
 * stand before that function because C++ needs them declared before the first use that would
 * instantiate the template. The strings are the contract with the data: a member can be renamed in
 * code alone, while a changed string no longer matches data that uses the old one.
 */
#include "platform/ui/register_ui.h"

#include "platform/data/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/enum_field.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/weak_field.h"

namespace Platform {

// Serves the image's fillMethod. A new enum value needs an entry here before data can name it.
template <> struct FieldTraits<FillMethod> {
    static void Read(const DataNode& n, FillMethod& out, LoadContext&) {
        ReadEnumByName(n, out, {{"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal},
                                {"radial360", FillMethod::Radial360}});
    }
};

// Serves the text's alignment. Each name gives the row first and then the column, so lowerRight is
// the bottom right corner.
template <> struct FieldTraits<TextAlignment> {
    static void Read(const DataNode& n, TextAlignment& out, LoadContext&) {
        using A = TextAlignment;
        ReadEnumByName(n, out, {{"upperLeft", A::UpperLeft}, {"upperCenter", A::UpperCenter},
                                {"upperRight", A::UpperRight}, {"middleLeft", A::MiddleLeft},
                                {"middleCenter", A::MiddleCenter}, {"middleRight", A::MiddleRight},
                                {"lowerLeft", A::LowerLeft}, {"lowerCenter", A::LowerCenter},
                                {"lowerRight", A::LowerRight}});
    }
};

// Serves the slider's direction. The enum is nested in Slider, so this needs the full class from
// slider.h.
template <> struct FieldTraits<Slider::Direction> {
    static void Read(const DataNode& n, Slider::Direction& out, LoadContext&) {
        using D = Slider::Direction;
        ReadEnumByName(n, out, {{"leftToRight", D::LeftToRight}, {"rightToLeft", D::RightToLeft},
                                {"bottomToTop", D::BottomToTop}, {"topToBottom", D::TopToBottom}});
    }
};

// Graphic and Selectable are registered ahead of the types that name them as Base.
void RegisterUiComponents() {
    // Scale is not a field here, because Layout reads it from the object's transform.
    Register<RectTransform>("Platform.UI.RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);

    // Fields only: with no operations, wired events have nothing to call on a canvas.
    Register<Canvas>("Platform.UI.Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("sortingOrder", &Canvas::sortingOrder);

    // Each field is paired with a setter operation, so whatever data sets at load, events can
    // change later.
    Register<CanvasGroup>("Platform.UI.CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha)
        .Operation("SetInteractable", &CanvasGroup::SetInteractable)
        .Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    // tint is not a field: UpdateVisuals overwrites it at run time, so a value from data would not
    // last on a control's graphic.
    Register<Graphic>("Platform.UI.Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);

    // The data name is Image although the class is UiImage. Base stands in for color and
    // raycastTarget, so they are not listed again.
    Register<UiImage>("Platform.UI.Image")
        .Base<Graphic>()
        .Field("sprite", &UiImage::sprite)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("cornerRadius", &UiImage::cornerRadius)
        .Field("rotation", &UiImage::rotation)
        .Operation("SetFillAmount", &UiImage::SetFillAmount)
        .Operation("SetSprite", &UiImage::SetSprite);

    // Events can replace only the string; size, alignment and the two flags have no operation.
    Register<Text>("Platform.UI.Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("richText", &Text::richText)
        .Operation("SetText", &Text::SetText);

    // targetGraphic may stay unset: TargetGraphic then falls back to a Graphic on the same object.
    Register<Selectable>("Platform.UI.Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Operation("SetInteractable", &Selectable::SetInteractable);

    // The state colours, interactable and SetInteractable come from Selectable; the button adds
    // just its event.
    Register<Button>("Platform.UI.Button").Base<Selectable>().Field("onClick", &Button::onClick);

    // The group does not list its toggles here; each toggle names its group through its own group
    // field.
    Register<ToggleGroup>("Platform.UI.ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    // isOn binds the member itself, so filling it from data bypasses SetIsOn, the path that events
    // take.
    Register<Toggle>("Platform.UI.Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::_group)
        .Operation("SetIsOn", &Toggle::SetIsOn);

    // value binds the member too, so data bypasses SetValue here as well, while events call it.
    Register<Dropdown>("Platform.UI.Dropdown")
        .Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::_value)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("listSprite", &Dropdown::listSprite)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("selectedItemColor", &Dropdown::selectedItemColor)
        .Operation("SetValue", &Dropdown::SetValue)
        .Operation("Show", &Dropdown::Show)
        .Operation("Hide", &Dropdown::Hide);

    // The limits, wholeNumbers and value go straight to their members, so these bindings do no
    // clamping or rounding of their own and an inconsistent set in the data is stored as given.
    Register<Slider>("Platform.UI.Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Operation("SetValue", &Slider::SetValue);

    // There is no Base: PointerEvents derives from PointerTarget, not Selectable, so it has no
    // interactable field or state colours.
    Register<PointerEvents>("Platform.UI.PointerEvents")
        .Field("onPointerDown", &PointerEvents::onPointerDown)
        .Field("onPointerUp", &PointerEvents::onPointerUp)
        .Field("onPointerEnter", &PointerEvents::onPointerEnter)
        .Field("onPointerExit", &PointerEvents::onPointerExit)
        .Field("onClick", &PointerEvents::onClick)
        .Field("releaseOnExit", &PointerEvents::releaseOnExit);
}

}  // namespace Platform
