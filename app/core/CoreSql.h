// Small helpers the global routines share when they talk to a database:
// dates as bound values, the row-lock suffix of the server kind, and the
// check that a writing routine runs inside its caller's transaction.
// Internal to app/core. Read next: ZRTRANS.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Value.h"

namespace veltrano::core {

inline SqlDate ToSqlDate(const Date& d) {
    if (d.HasTime()) return SqlDate::YmdHms(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second());
    return SqlDate::Ymd(d.Year(), d.Month(), d.Day());
}

// " FOR UPDATE" on the server kind, where a read that is followed by a write
// of the same row must lock it; the file kind locks the whole database for
// the writer already.
inline std::string_view ForUpdate(const Connection& db) {
    return db.Kind() == DbKind::Server ? " FOR UPDATE" : "";
}

// The writing routines never begin a transaction of their own: without the
// caller's, a failure half-way would leave a posting without its balance.
inline void RequireTransaction(const Connection& db, std::string_view routine) {
    if (!db.InTransaction())
        throw Error(kErrNoTransaction, std::string(routine),
                    std::string(routine) + " runs only inside the caller's save transaction.");
}

inline Connection& CompanyDb(const std::shared_ptr<Connection>& db, std::string_view routine) {
    if (!db) throw Error(kErrClosed, std::string(routine), "No company database is open.");
    return *db;
}

}  // namespace veltrano::core
