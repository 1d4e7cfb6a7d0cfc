#pragma once
// Shows the subscriber count of every event channel of the hubs under
// "Hub.Channel" (see Platform::DebugCounts).
#include <string>

#include "core/channel.h"
#include "platform/app/debug_counts.h"

namespace TorvikGame {

template <class... Payload>
void ShowSubscriberCount(const std::string& name, const Channel<Payload...>& channel) {
    Platform::DebugCounts::Add(name, [&channel] { return channel.Callbacks().size(); });
}

// The channels of SceneEvents, MenuUIEvents, GameUIEvents, GameplayEvents and CurrencyEvents.
void ShowCoreSubscriberCounts();

}  // namespace TorvikGame
