/*
 * Builds one text key from table, column and series and has a server hold an advisory lock on its
 * hash until the transaction ends; the styled variant only composes the series name.
 */
#include "data/core/SeriesLock.h"

#include <string>

#include "common/AsciiText.h"
#include "common/Numbering.h"
#include "platform/db/Connection.h"

namespace veltrano {

void LockSeries(Connection& db, std::string_view tableName, std::string_view columnName, std::string_view series) {
    if (!db.InTransaction() || db.Kind() != DbKind::Server) return;
    const std::string key =
        ToUpperAscii(std::string(tableName) + "." + std::string(columnName) + "/" + std::string(series));
    // The series is read next: the lock goes to the server with that read.
    DeferredWrites lock(db);
    db.ExecuteDeferrable("SELECT pg_advisory_xact_lock(hashtext(?))", {Value(key)});
}

void LockNumberStyle(Connection& db, std::string_view tableName, std::string_view columnName,
                     const NumberStyle& style) {
    // Prefix "inv-" with suffix "/x" gives the series "inv-|/x".
    LockSeries(db, tableName, columnName, style.prefix + "|" + style.suffix);
}

}  // namespace veltrano
