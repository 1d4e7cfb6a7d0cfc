#pragma once
// Named counts that a running game shows for checking itself, such as the
// number of subscribers of each event channel ("SceneEvents.OnLoadGarage"):
// scripts read them to show that scene switches leave nothing behind.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class DebugCounts {
public:
    using Reader = std::function<std::size_t()>;
    // Registering a name again replaces its reader.
    static void Add(const std::string& name, Reader read);
    // The count now; none for a name nobody registered. "A.B.Hub.Channel" is
    // also found as "Hub.Channel".
    static std::optional<std::size_t> Read(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace Platform
