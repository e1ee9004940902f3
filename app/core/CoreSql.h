// Small helpers the global routines share when they talk to a database:
// dates as bound values and the open company database of a routine.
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

inline Connection& CompanyDb(const std::shared_ptr<Connection>& db, std::string_view routine) {
    if (!db) throw Error(kErrClosed, std::string(routine), "No company database is open.");
    return *db;
}

}  // namespace veltrano::core
