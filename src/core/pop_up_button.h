#pragma once
// Buttons that show or hide a window.
namespace TorvikGame {

class IShowPopUpButton {
public:
    virtual ~IShowPopUpButton() = default;
    virtual void ShowPopUp() = 0;
};

class IHidePopUpButton {
public:
    virtual ~IHidePopUpButton() = default;
    virtual void HidePopUp() = 0;
};

}  // namespace TorvikGame
