/*
 * Looks a data value up in the caller's table of names and values, writing the result only on a
 * match. Whatever finds no match, of whatever type, reaches the single failure at the end.
 */
#pragma once
// Reads an enumeration from data by name ("radial360", case ignored) or by number.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/data/data_node.h"

namespace Platform {

bool SameNameIgnoringCase(const std::string& a, const char* b);

template <class E>
void ReadEnumByName(const DataNode& n, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    // A number must equal a listed value; it is never cast straight to the enumeration.
    if (n.IsInteger()) {
        const int v = n.AsInt();
        for (auto& [name, value] : names)
            if (static_cast<int>(value) == v) {
                out = value;
                return;
            }
    } else if (n.IsString()) {
        const std::string s = n.AsString();
        for (auto& [name, value] : names)
            if (SameNameIgnoringCase(s, name)) {
                out = value;
                return;
            }
    }
    // The table itself supplies the accepted names for the message, in its own order.
    std::string list;
    for (auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    n.Fail("expected one of " + list + ", found " + n.Dump());
}

}  // namespace Platform
