// The open company database of a context, for the global routines that read
// or write it. A routine called with no company open raises "Operation is not
// allowed when the object is closed." (3704) instead of touching a null
// handle. Also the small text helpers those routines share.
// Read next: ZRGBL.h (the context).
#pragma once

#include <string>
#include <string_view>

#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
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

}  // namespace veltrano
