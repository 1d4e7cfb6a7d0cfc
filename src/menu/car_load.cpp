/*
 * Records the default look of a car template and the parts it is built from. OnStart reads the
 * body, glass and neon colours, has WriteHsv convert and store them, then keeps pointers to the
 * body and wheel transforms. _index ends each preference key, so it has to be set before OnStart
 * runs.
 */
#include "menu/car_load.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/player_prefs.h"
#include "platform/render/components/mesh_renderer.h"
#include "platform/render/components/projector.h"
#include "platform/render/shader.h"

using Platform::PlayerPrefs;

// The largest channel picks the sector of the colour circle. For (1, 0, 0.5) red leads: (0 - 0.5)
// / 1 is -0.5, divided by 6 about -0.083, and adding 1 brings the hue to about 0.917.
Platform::Vec3 RgbToHsv(float r, float g, float b) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float d = max - min;
    float h = 0;
    // A grey has no spread between its channels; it keeps hue 0 and skips a division by zero.
    if (d > 0) {
        if (max == r) h = std::fmod((g - b) / d, 6.0f);
        else if (max == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
        if (h < 0) h += 1;
    }
    const float s = max > 0 ? d / max : 0;
    return {h, s, max};
}

namespace {

void WriteHsv(const std::string& h, const std::string& s, const std::string& v, int index, const Platform::Vec4& c) {
    const Platform::Vec3 hsv = RgbToHsv(c.r, c.g, c.b);
    const std::string n = std::to_string(index);
    PlayerPrefs::SetFloat(h + n, hsv.x);
    PlayerPrefs::SetFloat(s + n, hsv.y);
    PlayerPrefs::SetFloat(v + n, hsv.z);
}

// The colour of a part's material slot, from its renderer's own material instances.
bool PartColor(const VehicleRenderer& part, Platform::Vec4& out) {
    Platform::MeshRenderer* r = part.Render();
    if (!r) return false;
    Platform::Material* m = r->MaterialAt(part.Slot());
    if (!m) return false;
    out = m->Color();
    return true;
}

}  // namespace

CarLoad::CarLoad() : _shaderPropColor(Platform::Shader::PropertyToID("_Color")) {}

Platform::MaterialPropertyBlock& CarLoad::CarBlock() {
    if (!_carPropertyBlock) _carPropertyBlock.emplace();
    return *_carPropertyBlock;
}

Platform::MaterialPropertyBlock& CarLoad::MirrorBlock() {
    if (!_mirrorPropertyBlock) _mirrorPropertyBlock.emplace();
    return *_mirrorPropertyBlock;
}

Platform::MeshRenderer* CarLoad::GetCarBodyRenderer() const {
    const auto& kids = gameObject().Children();
    if (kids.empty() || kids[0]->Children().empty()) return nullptr;
    return kids[0]->Children()[0]->GetComponent<Platform::MeshRenderer>();
}

void CarLoad::OnStart() {
    // The stems get a leading D: with _index 2 the body hue goes to "DH2" and the glass hue to
    // "DWindowH2".
    Platform::Vec4 c;
    // A missing renderer or slot skips its step: the template's data is at fault, not the store.
    if (!_carFrameRenderers.empty() && PartColor(_carFrameRenderers[0], c)) WriteHsv("D" + std::string(H), "D" + std::string(S), "D" + std::string(V), _index, c);
    if (!_mirrorRenderers.empty() && PartColor(_mirrorRenderers[0], c))
        WriteHsv("D" + std::string(HGlass), "D" + std::string(SGlass), "D" + std::string(VGlass), _index, c);
    if (_neon && _neon->material) WriteHsv("DNH", "DNS", "DNV", _index, _neon->material->Color());

    // Relies on the template's child order: child 0 is the body, child 1 holds the wheels.
    const auto& kids = gameObject().Children();
    _body = kids.empty() ? nullptr : &kids[0]->GetTransform();
    for (std::size_t i = 0; i < _wheelParents.size(); ++i) {
        // Cleared first, so a wheel the template lacks stays null.
        _wheelParents[i] = nullptr;
        if (kids.size() > 1 && i < kids[1]->Children().size()) _wheelParents[i] = &kids[1]->Children()[i]->GetTransform();
    }
    _startBody = _body ? _body->localPosition : Platform::Vec3(0, 0, 0);
}
