// The internal id of a new document (order, invoice, stock document): a
// stem - type code and "YYMM" of the document's date - and a serial of the
// document rule (common/Numbering.h): seven characters for new ids, three
// for ids stored by earlier builds, so ids differ in length. The rows below
// a document (lines, lots, terms, manufacturer's documents) carry its id, "-"
// and a kind and counter of their own. Screens (app/core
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
// Raises kErrOverflow when the month's series is used up.
std::string NextDocumentId(Connection& db, std::string_view stem, std::string_view tableName,
                           std::string_view fieldName);

// Whether a row key held by a screen is a stored child id (document id, "-",
// kind and counter) rather than the counter text a screen gives a row it has
// not saved yet.
bool IsStoredChildId(std::string_view key);

// The prefix that selects the rows below one document and no other: its id
// and "-" (an id may begin with a shorter one: "440805ZZZ", "440805ZZZ0001").
std::string ChildPrefix(std::string_view documentId);

// The id of one row below a document: its id, "-", the kind of row ("01"
// lines, "02" terms, services and lots, "03" manufacturer's documents) and
// the counter of three digits or more ("440805ZZZ-01007"). The document id
// goes in as drawn; drawn ids carry no blanks.
std::string ChildId(std::string_view documentId, int counter, std::string_view kind = "01");

// The document id at the start of a child id: everything before its "-"
// (the whole text when there is none).
std::string_view DocumentIdOfChild(std::string_view childId);

}  // namespace veltrano
