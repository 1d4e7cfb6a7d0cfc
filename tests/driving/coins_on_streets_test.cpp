// The free drive's coins and checkpoints stand on the streets of the town, not on
// its pavements: the town and the free drive share one street grid.
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class CoinsOnStreets : public TestSupport::GameHarness {};

struct Footprint {
    float x, z, halfX, halfZ;
};

TEST_F(CoinsOnStreets, NoCoinOrCheckpointStandsOnAPavement) {
    PlayerPrefs::SetString("CurrentScene", "City");
    Open("City");
    std::vector<Footprint> blocks;
    for (const auto& block : Find("Town/Blocks")->Children()) {
        const auto* box = block->GetComponent<BoxCollider>();
        if (!box) continue;  // the park's lawn lies on its block
        const Vec3 p = block->GetTransform().Position();
        blocks.push_back({p.x, p.z, box->size.x / 2, box->size.z / 2});
    }
    ASSERT_EQ(blocks.size(), 16u);
    int checked = 0;
    for (const char* group : {"FreeDrive/Coins", "FreeDrive/Checkpoints"})
        for (const auto& o : Find(group)->Children()) {
            if (o->name == "Finish") continue;
            const Vec3 p = o->GetTransform().Position();
            ++checked;
            for (const auto& b : blocks)
                EXPECT_FALSE(std::abs(p.x - b.x) < b.halfX + 0.5f && std::abs(p.z - b.z) < b.halfZ + 0.5f)
                    << o->name << " at (" << p.x << ", " << p.z << ") stands on the block at (" << b.x << ", " << b.z << ")";
        }
    EXPECT_EQ(checked, 55);
}

}  // namespace
