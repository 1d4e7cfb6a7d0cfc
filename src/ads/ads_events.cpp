/*
 * Sends interstitial requests over one static channel, which constinit initialises at compile
 * time.
 */
#include "ads/ads_events.h"

namespace TorvikGame::Ads {

constinit Channel<> AdsEvents::OnShowInterstitial;

void AdsEvents::SendShowInterstitial() { OnShowInterstitial.Send(); }

}  // namespace TorvikGame::Ads
