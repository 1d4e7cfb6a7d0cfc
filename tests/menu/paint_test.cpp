// The paint shop: a swatch paints the shown car and saves the choice under the
// car's id; the car wears its saved paint when it is shown again.
#include "menu/car_load.h"
#include "menu/car_selection.h"
#include "menu/color_picker.h"
#include "menu_harness.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/material.h"

using namespace Platform;
using TorvikGame::Menu::CarSelection;

namespace {

class Paint : public MenuTest::MenuHarness {
protected:
    static glm::vec4 BodyColour(SceneObject& car) {
        const VehicleRenderer& part = car.GetComponent<CarLoad>()->_carFrameRenderers.front();
        return part.Render()->MaterialAt(part.Slot())->Color();
    }
};

TEST_F(Paint, ASwatchPaintsTheShownCarAndItKeepsItsPaint) {
    Open("Garage");
    Frames(2);
    auto& sel = Get<CarSelection>("CarStand");
    auto& picker = Get<ColorPicker>("CarStand");
    Click("GarageCanvas/PaintButton");
    ASSERT_TRUE(Active("GarageCanvas/PaintShop"));
    Click("GarageCanvas/PaintShop/Paint2");
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor0", -1), 2);
    const std::vector<Color> colours = picker.Colors;
    const Color blue = colours[2];
    EXPECT_NEAR(BodyColour(*sel.SelectedCar()).b, blue.b, 1e-3);
    // Car 1 is painted under its own id (the garage keeps "CarID" on the selected car).
    sel.SelectRight();
    Click("GarageCanvas/PaintShop/Paint1");
    EXPECT_EQ(PlayerPrefs::GetInt("CarID", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor1", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor0", -1), 2);
    // At the next visit the first car wears its paint again once it is shown.
    Open("Garage");
    Frames(2);
    auto& again = Get<CarSelection>("CarStand");
    ASSERT_EQ(again.GetCarIndex(), 1);
    again.SetCarIndex(0, true);
    EXPECT_NEAR(BodyColour(*again.SelectedCar()).b, blue.b, 1e-3);
    Open("Garage");
    Frames(2);
    EXPECT_NEAR(BodyColour(*Get<CarSelection>("CarStand").SelectedCar()).b, blue.b, 1e-3)
        << "the car shown first wears its paint from the start";
    // A colour the list does not have changes nothing.
    Get<ColorPicker>("CarStand").SetColor(99);
    EXPECT_EQ(PlayerPrefs::GetInt("CarColor0", -1), 2);
}

}  // namespace
