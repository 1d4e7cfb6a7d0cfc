/*
 * Paints cars and remembers the choice per car. SetColor stores a colour's position in Colors and
 * paints the current car at once; ApplySaved reads that position back at start and on each car
 * switch. Both end in Paint, which changes the material's colour and reports whether it found one.
 * Since positions are stored, reordering Colors changes the paint of cars already saved.
 */
#include "menu/color_picker.h"

#include <string>

#include "core/pref_keys.h"
#include "core/menu_ui_events.h"
#include "menu/car_load.h"
#include "menu/car_selection.h"
#include "platform/app/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/material.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;
using TorvikGame::Menu::MenuUIEvents;

namespace {
constexpr const char* CarIdKey = PrefKeys::CarId;
constexpr const char* ColorKey = PrefKeys::CarColor;
}  // namespace

void ColorPicker::OnEnable() { MenuUIEvents::OnSwitchingCar.Subscribe<&ColorPicker::ApplySaved>(this); }
void ColorPicker::OnDisable() { MenuUIEvents::OnSwitchingCar.Unsubscribe<&ColorPicker::ApplySaved>(this); }

// An active tagged car wins over the garage's selection. The result can be null, so callers have
// to check it.
Platform::SceneObject* ColorPicker::PlayerCar(const Platform::SceneObject& from) {
    Platform::Scene* scene = from.GetScene();
    if (!scene) return nullptr;
    for (Platform::SceneObject* o : scene->FindWithTag("Player"))
        if (o->activeInHierarchy()) return o;
    if (auto* selection = scene->FindObjectOfType<TorvikGame::Menu::CarSelection>(true)) return selection->SelectedCar();
    return nullptr;
}

bool ColorPicker::Paint(Platform::SceneObject& car, const Platform::Color& color) {
    const glm::vec4 c(color.r, color.g, color.b, color.a);
    // The car's own paint part when it names one, else the body's mesh (child 0 of child 0), slot 0.
    if (auto* load = car.GetComponent<CarLoad>(); load && !load->_carFrameRenderers.empty()) {
        // A named part without a renderer, or without a material in its slot, falls through to the
        // body mesh below.
        const VehicleRenderer& part = load->_carFrameRenderers.front();
        if (Platform::MeshRenderer* renderer = part.Render())
            if (Platform::Material* material = renderer->MaterialAt(part.Slot())) {
                material->SetColor(c);
                return true;
            }
    }
    const auto& children = car.Children();
    if (children.empty() || children[0]->Children().empty()) return false;
    auto* renderer = children[0]->Children()[0]->GetComponent<Platform::MeshRenderer>();
    if (!renderer) return false;
    Platform::Material* material = renderer->MaterialAt(0);
    if (!material) return false;
    material->SetColor(c);
    return true;
}

void ColorPicker::SetColor(int id) {
    // A bad id is refused before anything is stored, so the previous choice survives.
    if (id < 0 || id >= static_cast<int>(Colors.size())) {
        Platform::Log::Warning("ColorPicker: no colour " + std::to_string(id) + " (it has " +
                               std::to_string(Colors.size()) + ")");
        return;
    }
    // CarSelection::SetCarIndex writes this id whenever it saves the index, which is how the key
    // built here meets the one ApplySaved builds from GetCarIndex.
    const int carId = PlayerPrefs::GetInt(CarIdKey, 0);
    // Stored before painting, so the choice is kept even when no car is found to paint.
    PlayerPrefs::SetInt(ColorKey + std::to_string(carId), id);
    if (Platform::SceneObject* car = PlayerCar(gameObject())) Paint(*car, Colors[id]);
}

// The record passed in is ignored, which is why OnStart can pass an empty one; the car comes from
// the selection, whose index is already updated when the switch is announced.
void ColorPicker::ApplySaved(TorvikGame::Menu::CarData) {
    Platform::Scene* scene = gameObject().GetScene();
    auto* selection = scene ? scene->FindObjectOfType<TorvikGame::Menu::CarSelection>(true) : nullptr;
    if (!selection) return;
    const std::string key = ColorKey + std::to_string(selection->GetCarIndex());
    // Without this check the default 0 would give a car that was never painted the first colour
    // instead of its own.
    if (!PlayerPrefs::HasKey(key)) return;
    const int id = PlayerPrefs::GetInt(key, 0);
    // The saved id may come from a longer list, so it is checked against the present one.
    if (Platform::SceneObject* car = selection->SelectedCar(); car && id >= 0 && id < static_cast<int>(Colors.size()))
        Paint(*car, Colors[id]);
}
