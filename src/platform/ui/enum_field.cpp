/*
 * Compares names letter by letter, ignoring case; both must end together, so "radial" does not
 * match "radial360".
 */
#include "platform/ui/enum_field.h"

#include <cctype>

namespace Platform {

bool SameNameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace Platform
