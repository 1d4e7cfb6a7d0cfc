#pragma once
// The trail a skid mark leaves on the ground: while its object moves it adds
// a strip of tyre-wide quads under the path, on the ground below it. The strip
// is drawn by the mark's child "Trail" (its mesh renderer gives the material),
// which is moved out into the world at start. After `lifetime` seconds without
// growing, the trail fades out over `fadeTime` and the mark is destroyed.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {
class MeshRenderer;
struct MeshData;
}

class SkidTrail : public Platform::Component {
public:
    float width = 0.2f;
    float minDistance = 0.12f;  // metres between samples
    float lifetime = 20.0f;
    float fadeTime = 4.0f;
    int maxSegments = 400;
    float opacity = 0.75f;
    float rebuildInterval = 0.1f;  // seconds between rebuilds of the drawn strip

    int SegmentCount() const { return _points.size() < 2 ? 0 : static_cast<int>(_points.size()) - 1; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Sample {
        Platform::Vec3 left, right;
    };
    void AddSample(const Platform::Vec3& ground, const Platform::Vec3& normal);
    void Rebuild();

    Platform::SceneObject* _trail = nullptr;
    Platform::MeshRenderer* _renderer = nullptr;
    std::vector<Sample> _points;
    std::shared_ptr<Platform::MeshData> _mesh;  // the strip as last built
    Platform::Vec3 _last{0, 0, 0};
    bool _hasLast = false;
    bool _dirty = false;
    double _lastGrowth = 0;
    double _lastRebuild = -1e9;
};
