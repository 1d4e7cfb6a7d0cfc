#include "game/way_arrow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/checkpoint_manager.h"
#include "game/destroy_coin.h"
#include "game/finish.h"
#include "game/parking_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/render/components/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace TorvikGame::Game {

using Platform::Vec2;
using Platform::Vec3;

void WayArrow::OnStart() { Show(false); }

// The goals are found once, after the scene has set itself up (the level chosen, the car spawned).
void WayArrow::Gather() {
    _gathered = true;
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) return;
    _manager = scene->FindObjectOfType<ParkingManager>();
    _chain = scene->FindObjectOfType<CheckpointManager>();
    for (DestroyCoin* c : scene->FindObjectsOfType<DestroyCoin>()) _coins.emplace_back(c);
    for (Finish* f : scene->FindObjectsOfType<Finish>(true)) _finishes.emplace_back(f);
}

const Platform::Transform* WayArrow::Goal(const Vec3& car) const {
    if (ParkingManager* m = _manager.get()) {
        if (!m->IsActiveAndEnabled() || m->AttemptOver()) return nullptr;
        // The judge sits in its bay.
        const Platform::SceneObject& judge = m->gameObject();
        return judge.Parent() ? &judge.Parent()->GetTransform() : &judge.GetTransform();
    }
    const Platform::Transform* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    // The goals mostly share a parent (the coins' group): its world matrix is worked out once
    // for a run of them. A group whose world matrix is the identity (nothing above it moved,
    // turned or scaled) leaves the point as it is: no product is formed for it.
    const Platform::SceneObject* parent = nullptr;
    Platform::Mat4 parentMatrix(1.0f);
    bool parentIsIdentity = true;
    const auto positionOf = [&](const Platform::SceneObject& o) {
        const Vec3& local = o.GetTransform().localPosition;
        const Platform::SceneObject* p = o.Parent();
        if (!p) return local;
        if (p != parent) {
            parent = p;
            parentMatrix = p->GetTransform().LocalToWorld();
            parentIsIdentity = parentMatrix == Platform::Mat4(1.0f);
        }
        return parentIsIdentity ? local : Vec3(parentMatrix * Platform::Vec4(local, 1.0f));
    };
    auto consider = [&](const Platform::SceneObject* o) {
        if (!o || !o->activeInHierarchy()) return;
        const Vec3 d = positionOf(*o) - car;
        const float d2 = d.x * d.x + d.z * d.z;
        if (d2 < bestD) {
            bestD = d2;
            best = &o->GetTransform();
        }
    };
    if (CheckpointManager* chain = _chain.get()) {
        const int i = chain->currentCheckpoint;
        if (i >= 0 && i < static_cast<int>(chain->checkpoints.size())) consider(chain->checkpoints[i]);
    }
    for (const auto& f : _finishes)
        if (Finish* finish = f.get()) consider(&finish->gameObject());
    for (const auto& c : _coins)
        if (DestroyCoin* coin = c.get(); coin && coin->CoinStatus == 0) consider(&coin->gameObject());
    return best;
}

// The camera drawing the whole screen now: the highest enabled one without a texture of its own.
Platform::Camera* WayArrow::ScreenCamera() const {
    Platform::Scene* scene = gameObject().GetScene();
    if (!scene) return nullptr;
    // The cameras are looked for again only when the scene's objects or components changed.
    if (_camerasOf != scene || _camerasAt != Platform::Scene::Generation()) {
        _cameras.clear();
        for (Platform::Camera* c : scene->FindObjectsOfType<Platform::Camera>(true)) _cameras.emplace_back(c);
        _camerasOf = scene;
        _camerasAt = Platform::Scene::Generation();
    }
    Platform::Camera* best = nullptr;
    for (const auto& ref : _cameras) {
        Platform::Camera* c = ref.get();
        if (!c || c->IsDestroyed() || !c->gameObject().activeInHierarchy()) continue;
        if (!c->enabled() || c->TargetTexture() || c->rect.z < 0.99f || c->rect.w < 0.99f) continue;
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

void WayArrow::Show(bool shown) {
    _shown = shown;
    if (arrow && arrow->activeSelf() != shown) arrow->SetActive(shown);
}

void WayArrow::OnUpdate() {
    if (!_gathered) Gather();
    Platform::Scene* scene = gameObject().GetScene();
    const Platform::SceneObject* car = nullptr;
    if (scene)
        for (Platform::SceneObject* o : scene->FindWithTag("Player"))
            if (o->activeInHierarchy()) {
                car = o;
                break;
            }
    const Platform::Transform* goal = car ? Goal(car->GetTransform().Position()) : nullptr;
    Platform::Camera* camera = goal ? ScreenCamera() : nullptr;
    if (!goal || !camera || Platform::Time::timeScale() == 0.0f) {
        Show(false);
        return;
    }
    const Vec3 at = goal->Position() + Vec3(0, aimHeight, 0);
    const Vec3 carAt = car->GetTransform().Position();
    _distance = std::hypot(at.x - carAt.x, at.z - carAt.z);
    const Vec3 v = camera->WorldToViewportPoint(at);
    const bool inFront = v.z > camera->nearClipPlane;
    if (inFront && v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f) {
        Show(false);
        return;
    }

    // The way from the screen's middle towards the goal; behind the camera the picture is mirrored.
    const float w = static_cast<float>(Platform::Canvas::ScreenWidth());
    const float h = static_cast<float>(Platform::Canvas::ScreenHeight());
    Vec2 d((v.x - 0.5f) * w, (v.y - 0.5f) * h);
    if (!inFront) d = -d;
    if (glm::length(d) < 1e-3f) d = Vec2(0, -1);  // straight behind: down the screen
    d = glm::normalize(d);
    _angle = glm::degrees(std::atan2(d.y, d.x));

    auto* rt = arrow ? arrow->GetComponent<Platform::RectTransform>() : nullptr;
    if (!rt) return;
    const Platform::UiFrame root = Platform::RectTransform::RootFrame(*arrow);
    const float sx = root.scale.x > 0 ? root.scale.x : 1.0f, sy = root.scale.y > 0 ? root.scale.y : 1.0f;
    // The band the arrow may stand in, in canvas units, origin bottom-left.
    const float cw = w / sx, ch = h / sy;
    const float left = edgeX, right = cw - edgeX, bottom = edgeBottom, top = ch - edgeTop;
    const Vec2 mid((left + right) / 2, (bottom + top) / 2), half((right - left) / 2, (top - bottom) / 2);
    // Out from the middle until the band's edge ...
    float t = std::numeric_limits<float>::max();
    if (std::abs(d.x) > 1e-4f) t = std::min(t, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-4f) t = std::min(t, half.y / std::abs(d.y));
    Vec2 p = mid + d * t;
    // ... then along it towards the middle, out of a corner that holds controls.
    if (p.y < cornerLow || p.y > ch - cornerHigh) p.x = std::clamp(p.x, cornerX, std::max(cornerX, cw - cornerX));
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->anchoredPosition = p;
    if (auto* image = arrow->GetComponent<Platform::UiImage>()) image->rotation = -_angle;
    if (distanceText) distanceText->SetText(std::to_string(static_cast<int>(std::lround(_distance))) + " m");
    Show(true);
}

}  // namespace TorvikGame::Game
