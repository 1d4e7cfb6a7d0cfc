/*
 * Gives checked access to JSON values through an untyped pointer. The Is functions answer without
 * throwing, even for an absent value, while the As functions, Size and At throw DataError through
 * Fail on a mismatch. At and Member make child nodes that link to their parent's step, and Path
 * joins those links when a message needs them. A node does not own its JSON, so the document must
 * stay alive and unmoved while nodes refer to it.
 */
#include "platform/data/data_node.h"

#include <cmath>
#include <limits>
#include <vector>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {
// The pointer must come from an ordered_json; behind void* the compiler cannot catch a plain json
// passed by mistake.
const nlohmann::ordered_json& J(const void* p) { return *static_cast<const nlohmann::ordered_json*>(p); }

std::string KindName(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a number";
    }
}
}  // namespace

// Links run upward, from child to parent, so the shared pointers form no cycle and siblings share
// one chain.
struct DataNode::Step {
    std::shared_ptr<const Step> parent;
    std::string text;  // "/key", "/3", or the whole path of a root
};

DataNode::DataNode(const void* json, std::string path)
    : _json(json), _step(std::make_shared<const Step>(Step{nullptr, std::move(path)})) {}

DataNode::DataNode(const void* json, const DataNode& parent, std::string step)
    : _json(json), _step(std::make_shared<const Step>(Step{parent._step, std::move(step)})) {}

std::string DataNode::Path() const {
    std::vector<const std::string*> steps;
    std::size_t size = 0;
    // Steps come out leaf first, hence the reverse pass below: "/2", "/scenes" and "" join as
    // "/scenes/2". A default-made node has no step and gives an empty path.
    for (const Step* s = _step.get(); s; s = s->parent.get()) {
        steps.push_back(&s->text);
        size += s->text.size();
    }
    std::string path;
    path.reserve(size);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += **it;
    return path;
}

// An absent value counts as null here; Exists() tells the two apart.
bool DataNode::IsNull() const { return !_json || J(_json).is_null(); }
bool DataNode::IsBool() const { return _json && J(_json).is_boolean(); }
bool DataNode::IsNumber() const { return _json && J(_json).is_number(); }
bool DataNode::IsInteger() const { return _json && J(_json).is_number_integer(); }
bool DataNode::IsString() const { return _json && J(_json).is_string(); }
bool DataNode::IsArray() const { return _json && J(_json).is_array(); }
bool DataNode::IsObject() const { return _json && J(_json).is_object(); }

bool DataNode::AsBool() const {
    if (!IsBool()) Fail("expected true or false, found " + (_json ? KindName(J(_json)) : std::string("nothing")));
    return J(_json).get<bool>();
}

int DataNode::AsInt() const {
    if (!IsNumber()) Fail("expected an integer, found " + (_json ? KindName(J(_json)) : std::string("nothing")));
    const double d = J(_json).get<double>();
    // Going through double accepts 50.0 as 50 and refuses 50.5. The range test has to come before
    // the cast, which is undefined for a value that does not fit an int.
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        Fail("expected a 32-bit integer, found " + J(_json).dump());
    return static_cast<int>(d);
}

double DataNode::AsDouble() const {
    if (!IsNumber()) Fail("expected a number, found " + (_json ? KindName(J(_json)) : std::string("nothing")));
    return J(_json).get<double>();
}

float DataNode::AsFloat() const {
    const double d = AsDouble();
    // Compared while still a double: 1e39 is refused here, before narrowing could spoil it.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("the number " + J(_json).dump() + " does not fit a float");
    return static_cast<float>(d);
}

std::string DataNode::AsString() const {
    if (!IsString()) Fail("expected a text, found " + (_json ? KindName(J(_json)) : std::string("nothing")));
    return J(_json).get<std::string>();
}

std::size_t DataNode::Size() const {
    if (!IsArray()) Fail("expected an array");
    return J(_json).size();
}

DataNode DataNode::At(std::size_t index) const {
    if (!IsArray()) Fail("expected an array");
    // Names the array's path, as the element has none yet.
    if (index >= J(_json).size()) Fail("index " + std::to_string(index) + " out of range");
    return DataNode(&J(_json)[index], *this, "/" + std::to_string(index));
}

bool DataNode::Has(std::string_view key) const { return IsObject() && J(_json).contains(std::string(key)); }

// A missing member, or a parent that is no object, yields a node without a value but with its
// path. Lookups can therefore be chained: on an empty object, Member("a").Member("b").AsInt()
// fails at /a/b with "found nothing".
DataNode DataNode::Member(std::string_view key) const {
    const std::string k(key);
    if (!IsObject()) return DataNode(nullptr, *this, "/" + k);
    auto it = J(_json).find(k);
    if (it == J(_json).end()) return DataNode(nullptr, *this, "/" + k);
    return DataNode(&*it, *this, "/" + k);
}

// A non-object gives an empty list instead of throwing, so a caller that requires an object must
// test IsObject() itself.
std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = J(_json).begin(); it != J(_json).end(); ++it) keys.push_back(it.key());
    return keys;
}

// An absent value prints like a JSON null.
std::string DataNode::Dump() const { return _json ? J(_json).dump() : std::string("null"); }

}  // namespace Platform
