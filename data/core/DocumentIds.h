// The internal id of a new document (order, invoice, stock document): a
// stem - type code and "YYMM" of the document's date - and a three-character
// serial, 001..999, A01..A99, AA1..AAZ, AB1 ... ZZZ. Screens (app/core
// DocNoScheme) and business objects (daReadAll::GetMaxId) draw ids of the
// same columns, so both come here: two rules over one column would part
// ways after A99 and one side's next id would already be stored.
// Nothing is reserved: ids are drawn inside the caller's save just before
// its insert, under the lock of the column and stem (SeriesLock.h), so two
// saves drawing under one stem at once get consecutive ids; the unique index
// on every id column still refuses an id typed or imported in between (3022).
// Read next: SeriesLock.h, StoredSerials.h (the walk), common/Numbering.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

// The next id under `stem` among the ids stored in tableName.fieldName
// (names from code: letters, digits and "_" only, spelled as the schema
// spells them). Ids under the stem whose serial is not one the rule issues
// are passed over, so a typed or imported id never leads to an id in use.
// After ZZZ raises kErrSeriesExhausted.
std::string NextDocumentId(Connection& db, std::string_view stem, std::string_view tableName,
                           std::string_view fieldName);

}  // namespace veltrano
