#include "platform/data/json_text.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/data/data_node.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects in the text, counted without
// parsing (brackets inside strings do not count). Stops early past limit.
std::size_t DeepestNesting(const std::string& text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest && (deepest = depth) > limit) return deepest;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

// Where the parser stands in each open container, for naming the place that is too deep.
struct Frame {
    bool array = false;
    std::size_t count = 0;  // children begun so far (arrays)
    std::string key;        // the latest key (objects)
    std::string current;    // the child being read, as a path part
};

// Parses with a callback that refuses a container deeper than MaxJsonDepth
// before the parser builds it: the tree never grows past the limit, so nothing
// recursive runs deep, and the error names the JSON path.
Json ParseWithDepthLimit(const std::string& text) {
    std::vector<Frame> frames;
    auto beginChild = [&frames] {
        if (frames.empty()) return;
        Frame& f = frames.back();
        f.current = f.array ? std::to_string(f.count++) : f.key;
    };
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::key: frames.back().key = parsed.get<std::string>(); break;
            case Json::parse_event_t::value: beginChild(); break;
            case Json::parse_event_t::array_start:
            case Json::parse_event_t::object_start: {
                beginChild();
                if (frames.size() >= MaxJsonDepth) {
                    std::string path;
                    for (const Frame& f : frames) path += "/" + f.current;
                    throw DataError(path, "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
                }
                frames.push_back({event == Json::parse_event_t::array_start, 0, {}, {}});
                break;
            }
            case Json::parse_event_t::array_end:
            case Json::parse_event_t::object_end:
                if (!frames.empty()) frames.pop_back();
                break;
        }
        return true;
    };
    return Json::parse(text, callback);
}

}  // namespace

nlohmann::ordered_json ParseJsonText(const std::string& text) {
    // Almost every file is shallow: it takes the plain parser, which is faster.
    if (DeepestNesting(text, MaxJsonDepth) <= MaxJsonDepth) return Json::parse(text);
    return ParseWithDepthLimit(text);
}

}  // namespace Platform
