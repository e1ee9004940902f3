// The open company database of a context, for the global routines that read
// or write it. A routine called with no company open raises "Operation is not
// allowed when the object is closed." (3704) instead of touching a null
// handle; and a data-access holder over it.
// Read next: ZRGBL.h (the context).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

inline Connection& CompanyDbOf(const ZRGBL& g) {
    if (!g.gCompanyDb) {
        throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
    }
    return *g.gCompanyDb;
}

// A connection holder over the open company database, for writing rows
// through their data-access classes inside the caller's transaction.
inline std::shared_ptr<daCommon> CompanyHolder(const ZRGBL& g) {
    CompanyDbOf(g);
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(g.gCompanyDb);
    return holder;
}

}  // namespace veltrano
