#include "game/coin_rotate.h"

#include "platform/app/log.h"
#include "platform/data/data_node.h"
#include "platform/data/resources.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"

void CoinRotate::OnStart() {
    rotationDirection = Platform::Vec3(0, rotationSpeed, 0);
    _transform = &transform();
}

void CoinRotate::OnUpdate() {
    if (!rotate || !_transform) return;
    // Frames mostly take the same time: the turn is worked out again only when it changes.
    const float dt = Platform::Time::deltaTime();
    if (dt != _stepTime || rotationDirection != _stepDirection) {
        _step = Platform::QuatFromEuler(rotationDirection * dt);
        _stepTime = dt;
        _stepDirection = rotationDirection;
    }
    // The turn in world space, with the parents' turn worked out once (none: the usual
    // coin under groups that do not turn, which a look up the levels tells without a product).
    const Platform::Transform* parent = _transform->Parent();
    bool turned = false;
    for (const Platform::SceneObject* o = _transform->Owner().Parent(); o && !turned; o = o->Parent())
        turned = o->GetTransform().localRotation != Platform::Quat(1, 0, 0, 0);
    Platform::Quat& local = _transform->localRotation;
    if (!turned) {
        local = _step * local;
        return;
    }
    const Platform::Quat above = parent->Rotation();
    if (above == Platform::Quat(1, 0, 0, 0)) local = _step * local;
    else local = glm::inverse(above) * (_step * (above * local));
}

void CoinRotate::OnTriggerBegin(Platform::Collider& other) {
    if (other.gameObject().CompareTag("Player")) Collect();
}

void CoinRotate::Collect() {
    if (collectEffect.empty()) return;
    try {
        const Platform::ObjectTemplate& t = Platform::Resources::LoadTemplate(collectEffect);
        Platform::Resources::Instantiate(t, transform().Position(), Platform::Quat(1, 0, 0, 0));
    } catch (const Platform::DataError& e) {
        Platform::Log::Error(e.what());
    }
}
