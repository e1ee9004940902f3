// The open company database of a context, for the global routines that read
// or write it. A routine called with no company open raises "Operation is not
// allowed when the object is closed." (3704) instead of touching a null
// handle. Also the small text helpers those routines share.
// Read next: ZRGBL.h (the context).
#pragma once

#include <string>
#include <string_view>

#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

inline Connection& CompanyDbOf(const ZRGBL& g) {
    if (!g.gCompanyDb) {
        throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
    }
    return *g.gCompanyDb;
}

inline std::string TrimBlanks(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Text compare without case (ASCII), the way the databases compare text.
inline bool SameTextNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace veltrano
