// The values a document screen needs before a save or when it opens: the
// internal id of a new document (type code, "YYMM" of its date and a
// three-character serial: 001..999, A01..A99, AA1..AAZ, AB1 ... ZZZ), the
// next RG23D register entry number of a consignee in the open year, the
// company's RG23D number format, and the date a new document starts with.
// Nothing here writes. Inside the caller's save, just before its insert, an
// id or entry number is drawn under its series' lock (data/core/SeriesLock.h)
// so two workstations saving at once wait for each other; a unique index on
// every id column still refuses a typed or imported id (3022).
// Read next: ZRGBL.h (the context), data/core/DocumentIds.h (the id rule).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/Date.h"
#include "platform/db/Value.h"

namespace veltrano {

class ZRGBL;

namespace DocNoScheme {

// The next id under prefix + "YYMM" of docDate among the ids stored in
// tableName.fieldName (names from code: letters, digits and "_" only,
// spelled as the schema spells them). Ids under the stem whose serial is not
// one the scheme issues are passed over, so a typed or imported id never
// leads to an id in use. After ZZZ raises kErrOverflow.
std::string GetNewDocumentNo(const ZRGBL& g, std::string_view prefix, std::string_view tableName,
                             std::string_view fieldName, const Date& docDate);

// Par.RG23DEntryNoFormat of the first Par row; "" when none.
std::string GetRG23DEntryNoFormat(const ZRGBL& g);

// The proposed RG23D entry number for a receipt of `consignee` in the open
// financial year (inside a transaction, under the lock of that register): by format "0000/FY" "0042/07-08", "000/FY" "042/07-08"
// (growing past three digits), any other format a plain number "42".
std::string GetNewRG23DEntryNo(const ZRGBL& g, std::string_view consignee);
// The statement that draw reads the consignee's entries of the year with,
// and its values.
std::pair<std::string, Params> RG23DEntriesStatement(const ZRGBL& g, std::string_view consignee);

// Today as "dd/MM/yyyy" ("dd/MM/yyyy HH:mm" withTime) while today lies in
// the open year; before it begins, its first day (at today's time withTime);
// once it has passed, its last day (with " 18:00" withTime). `now` is the
// clock, for tests.
std::string GetDefaultDocumentDate(const ZRGBL& g, bool withTime, const Date& now = Date::Now());

// The day a report's date starts at: `today` while it lies inside the open
// year, else that year's last day, so a report of an earlier (or a later)
// year never opens on a day its books do not hold.
Date DefaultReportDate(const ZRGBL& g, const Date& today);
// The first day of the month a monthly report starts at: the month before
// `today` while that month lies inside the open year; the year's first month
// while `today` is in it, and its last month once `today` is outside it.
Date DefaultReportMonth(const ZRGBL& g, const Date& today);

}  // namespace DocNoScheme
}  // namespace veltrano
