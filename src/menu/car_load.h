#pragma once
// Sits on every car template. When its car is first shown in a scene it writes
// the template's own body, glass and neon colours (hue, saturation, value) to
// the preference store and takes note of the car's body and wheel objects.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "menu/vehicle_renderer.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material_property_block.h"

namespace Platform {
class MeshRenderer;
class Projector;
}  // namespace Platform

class CarLoad : public Platform::Component {
public:
    CarLoad();

    // Key stems of a per-car customisation; nothing builds keys from them yet.
    static constexpr const char* HGlass = "WindowH";
    static constexpr const char* SGlass = "WindowS";
    static constexpr const char* VGlass = "WindowV";
    static constexpr const char* H = "H";
    static constexpr const char* S = "S";
    static constexpr const char* V = "V";
    static constexpr const char* CollapseKey = TorvikGame::PrefKeys::Collapse;
    static constexpr const char* CamberKey = TorvikGame::PrefKeys::Camber;
    static constexpr const char* WheelKey = TorvikGame::PrefKeys::Wheel;
    static constexpr const char* GlassKey = TorvikGame::PrefKeys::Glass;
    static constexpr const char* NeonOn = "IsNOn";

    void SetIndex(int index) { _index = index; }
    int GetIndex() const { return _index; }

    void OnStart() override;

    // Designer-set.
    int _index = 0;
    std::vector<VehicleRenderer> _carFrameRenderers;
    std::vector<VehicleRenderer> _mirrorRenderers;
    Platform::Projector* _neon = nullptr;

    // Taken before the first frame.
    Platform::Transform* Body() const { return _body; }
    const std::array<Platform::Transform*, 4>& WheelParents() const { return _wheelParents; }
    Platform::Vec3 StartBody() const { return _startBody; }

private:
    Platform::MaterialPropertyBlock& CarBlock();
    Platform::MaterialPropertyBlock& MirrorBlock();
    Platform::MeshRenderer* GetCarBodyRenderer() const;

    const int _shaderPropColor;
    std::optional<Platform::MaterialPropertyBlock> _carPropertyBlock;
    std::optional<Platform::MaterialPropertyBlock> _mirrorPropertyBlock;
    Platform::Transform* _body = nullptr;
    std::array<Platform::Transform*, 4> _wheelParents{};
    Platform::Vec3 _startBody{0, 0, 0};
};

// Hue, saturation and value (each 0..1) of an RGB colour (each 0..1).
Platform::Vec3 RgbToHsv(float r, float g, float b);
