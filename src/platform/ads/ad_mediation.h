#pragma once
// The process-wide ad-mediation service. Until something is installed it is a
// simulated network with default settings.
#include <memory>

#include "platform/ads/i_ad_mediation.h"

namespace Platform::Ads {

class AdMediation {
public:
    static IAdMediation& Instance();
    // Replaces the shared service (null: back to the default simulation). Do it
    // before the first scene subscribes: subscribers of the old one are dropped
    // with it, and its pending reports are never delivered.
    static void Install(std::unique_ptr<IAdMediation> service);
};

}  // namespace Platform::Ads
