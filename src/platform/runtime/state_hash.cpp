#include "platform/runtime/state_hash.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"

namespace Platform {
namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        Bytes("\0", 1);
    }
    // Rounded, so tiny float noise between builds does not change the hash.
    void Number(float v) {
        const long long q = std::llround(static_cast<double>(v) * 1000.0);
        Bytes(&q, sizeof q);
    }
};

}  // namespace

std::uint64_t StateHash(const Scene* scene) {
    Fnv f;
    if (scene) {
        f.Text(scene->Name());
        scene->ForEachObject([&](SceneObject& o) {
            // A ghost or a replay shows a kept drive for the eye only: it is not the game's state.
            if (o.CompareTag("Ghost") || o.CompareTag("Replay")) return;
            f.Text(o.Path());
            f.Bytes(o.activeSelf() ? "1" : "0", 1);
            const Transform& t = o.GetTransform();
            for (int i = 0; i < 3; ++i) f.Number(t.localPosition[i]);
            for (int i = 0; i < 4; ++i) f.Number(t.localRotation[i]);
            for (int i = 0; i < 3; ++i) f.Number(t.localScale[i]);
            // A body's pose is in its transform above; its motion counts too.
            if (const auto* rb = o.GetComponent<RigidBody>(); rb && rb->IsActiveAndEnabled()) {
                const Vec3 v = rb->velocity(), w = rb->angularVelocity();
                for (int i = 0; i < 3; ++i) f.Number(v[i]);
                for (int i = 0; i < 3; ++i) f.Number(w[i]);
                f.Bytes(rb->IsSleeping() ? "s" : "a", 1);
            }
        });
    }
    for (const auto& [key, value] : PlayerPrefs::Snapshot()) {
        f.Text(key);
        f.Text(value);
    }
    return f.h;
}

std::string StateHashText(const Scene* scene) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(StateHash(scene)));
    return buf;
}

}  // namespace Platform
