#include "platform/data/json_text.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data/data_node.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// Walks the tree without recursion, never more than MaxJsonDepth containers
// down, so the check itself cannot exhaust the stack.
void CheckDepth(const Json& root) {
    struct Level {
        const Json* value;
        std::size_t next = 0;  // the child to visit next
    };
    std::vector<Level> levels{{&root}};
    auto child = [](const Level& l, std::size_t i) -> const Json& {
        if (l.value->is_array()) return (*l.value)[i];
        return (l.value->get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(i))->second;
    };
    while (!levels.empty()) {
        Level& l = levels.back();
        if (!l.value->is_structured() || l.next >= l.value->size()) {
            levels.pop_back();
            continue;
        }
        const Json& c = child(l, l.next++);
        if (!c.is_structured()) continue;
        if (levels.size() >= MaxJsonDepth) {
            std::string path;
            for (const Level& up : levels) {
                const std::size_t i = up.next - 1;
                path += '/';
                path += up.value->is_array()
                            ? std::to_string(i)
                            : (up.value->get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(i))->first;
            }
            throw DataError(path, "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        }
        levels.push_back({&c});
    }
}

}  // namespace

nlohmann::ordered_json ParseJsonText(const std::string& text) {
    Json json = Json::parse(text);
    CheckDepth(json);
    return json;
}

}  // namespace Platform
