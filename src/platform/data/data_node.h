#pragma once
// A read-only view of one value in a scene or template file, with its JSON
// path for error messages. Keeps the JSON library out of component code.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A fault in data: where (JSON path) and why. The loader adds the file name.
class DataError : public std::runtime_error {
public:
    DataError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), path(std::move(path)), reason(std::move(reason)) {}
    std::string path;
    std::string reason;
};

// A node keeps only its own step of the path and shares its parent's, so a
// deep file costs one small step per level; the whole path is built only for a
// message. Nodes may outlive their parents (deferred reference fix-ups keep them).
class DataNode {
public:
    DataNode() = default;
    DataNode(const void* json, std::string path);

    std::string Path() const;
    bool Exists() const { return _json != nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // These throw DataError naming the path when the value has another kind.
    bool AsBool() const;
    int AsInt() const;
    double AsDouble() const;
    // A number that fits a float: one beyond its range is refused, not made infinite.
    float AsFloat() const;
    std::string AsString() const;

    std::size_t Size() const;                 // array length
    DataNode At(std::size_t index) const;     // array element
    bool Has(std::string_view key) const;     // object member present
    DataNode Member(std::string_view key) const;  // absent: !Exists()
    std::vector<std::string> Keys() const;    // object member names, in file order

    // Text form of the value (for messages and argument parsing).
    std::string Dump() const;

    [[noreturn]] void Fail(const std::string& reason) const { throw DataError(Path(), reason); }
    const void* Raw() const { return _json; }

private:
    struct Step;
    DataNode(const void* json, const DataNode& parent, std::string step);

    const void* _json = nullptr;
    std::shared_ptr<const Step> _step;
};

}  // namespace Platform
