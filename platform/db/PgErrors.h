// Server failures as our errors: a failed result's SQLSTATE, message and
// constraint read from libpq and handed to MapServerFailure (Engine.h), the
// one place where server error states become our numbers. Only the server
// engine (PgEngineParts.h) includes this. Read next: DbErrors.h, the numbers.
#pragma once

#include <libpq-fe.h>

#include <string>

#include "common/Error.h"

namespace veltrano::detail {

// The failure of `res` (null when libpq gave no result) on `conn`; lost when
// the connection is gone or the failure carries no SQLSTATE. `server` is
// ServerPlace's name.
Error MapError(const PGresult* res, PGconn* conn, bool inSave, const std::string& server);

}  // namespace veltrano::detail
