/*
 * Walks a built scene and turns each unusable advertising component into a line of text in errors.
 * CheckAdsScene passes each rewarded unlock and ad break to its own check, and the unlocks share
 * one key map so that a repeated key is noticed. Nothing stops at the first fault, so one run
 * reports on the whole scene.
 */
#include "ads/ads_data_check.h"

#include <map>

#include "ads/ad_break.h"
#include "ads/rewarded_constraint.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"

namespace TorvikGame::Ads {
namespace {

std::string Where(const std::string& file, const Platform::SceneObject& object) {
    return file + ": object '" + object.Path() + "': ";
}

void CheckConstraint(const RewardedConstraint& c, const std::string& file, std::map<std::string, std::string>& keys,
                     std::vector<std::string>& errors) {
    const std::string where = Where(file, c.gameObject()) + "RewardedConstraint: ";
    // This comes first because a constraint without stored data still holds the key made at
    // construction, so _hash alone would look filled in.
    if (!c.HashCameFromData() || c._hash.empty()) {
        errors.push_back(where + "_hash is missing (run scripts/fill-rewarded-hashes on the file)");
        return;
    }
    if (!Platform::Random::IsUuidV4(c._hash)) {
        errors.push_back(where + "_hash \"" + c._hash +
                         "\" is not a version-4 UUID (36 lower-case hexadecimal characters with hyphens)");
        return;
    }
    // emplace leaves an existing entry alone, so a third use of a key also names the first holder.
    const auto [it, fresh] = keys.emplace(c._hash, c.gameObject().Path());
    if (!fresh)
        errors.push_back(where + "_hash " + c._hash + " is also the key of '" + it->second +
                         "'; two unlocks would share one saved reward");
}

void CheckAdBreak(const AdBreak& a, const std::string& file, std::vector<std::string>& errors) {
    const std::string where = Where(file, a.gameObject()) + "AdBreak: ";
    // An empty string means no fault; both checks run, so one ad break can add two lines.
    if (auto why = AdBreak::CheckIntervals(a._secondsInterval, a._adWarnInterval); !why.empty())
        errors.push_back(where + why);
    if (auto why = AdBreak::CheckTemplate(a._adCountdownTemplate); !why.empty()) errors.push_back(where + why);
}

}  // namespace

void CheckAdsScene(const Platform::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::map<std::string, std::string> keys;  // key -> path of the first constraint with it
    scene.ForEachObject([&](Platform::SceneObject& object) {
        for (const RewardedConstraint* c : object.GetComponents<RewardedConstraint>())
            CheckConstraint(*c, file, keys, errors);
        for (const AdBreak* a : object.GetComponents<AdBreak>()) CheckAdBreak(*a, file, errors);
    });
}

}  // namespace TorvikGame::Ads
