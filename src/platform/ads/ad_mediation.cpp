/*
 * Both calls share one slot, which Instance fills whenever it finds it empty.
 */
#include "platform/ads/ad_mediation.h"

#include "platform/ads/simulated_ad_network.h"

namespace Platform::Ads {
namespace {
std::unique_ptr<IAdMediation>& Slot() {
    static std::unique_ptr<IAdMediation> service;
    return service;
}
}  // namespace

IAdMediation& AdMediation::Instance() {
    auto& service = Slot();
    if (!service) service = std::make_unique<SimulatedAdNetwork>();
    return *service;
}

// Destroys the previous service, so a reference obtained from Instance earlier dangles after this.
void AdMediation::Install(std::unique_ptr<IAdMediation> service) { Slot() = std::move(service); }

}  // namespace Platform::Ads
