/*
 * Registers one SQL function on a connection, so that statements round through the same C++
 * routine as the program, and raises the engine's error text if registration fails.
 */
#include "platform/db/SqliteFunctions.h"

#include <sqlite3.h>

#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/DbErrors.h"

namespace veltrano::detail {

namespace {

void RoundPaise(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context, RoundPaiseHalfAway(sqlite3_value_double(arguments[0])));
}

}  // namespace

void UseProgramFunctions(sqlite3* db) {
    // Being deterministic, it may serve in indexes, and the engine may reuse a result for the same
    // argument.
    const int rc = sqlite3_create_function_v2(db, kRoundPaiseFunction, 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              RoundPaise, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw Error(kErrEngine, kSqliteSource, sqlite3_errstr(rc));
}

}  // namespace veltrano::detail
