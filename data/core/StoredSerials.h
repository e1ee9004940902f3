// The next styled code of a table (party codes, product codes): the serial
// after the largest numeric one among the stored codes of exactly the style's
// shape (common/Numbering.h NumberStyle; prefix and suffix without regard to
// ASCII case, no cap on the serial).
// Codes of one length that have the shape differ only in their digits, so
// among them text order is serial order. The draw therefore reads, for each
// stored code length, longest first, the largest few codes of that length
// that begin with the prefix and a digit, and stops once no shorter length
// can hold a larger serial (LengthMayExceed). A table whose codes are drawn
// here carries an index named <table>_CodeLength over exactly
//   (length(CAST(<column> AS TEXT)), lower(CAST(<column> AS TEXT)))
// with COLLATE "C" on the second part on the server (see the company schema),
// so the cost does not grow with the number of rows; without the index the
// answer is the same, only slower.
// Nothing is reserved: inside a transaction the draw takes the lock of the
// style's series (SeriesLock.h) until the transaction ends, so a second save
// of the series draws after the first has stored its code; outside one it is
// a proposal only. The table's unique key still refuses a typed code in use.
// Read next: SeriesLock.h, common/Numbering.h, data/core/daRecord.h (daQuery).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/Numbering.h"
#include "platform/db/Value.h"

namespace veltrano {

class Connection;

// The rows a draw looks at: those `condition` selects (code text with one
// "?" per value), or every row when it is empty. An index that leads with
// the filter's equality columns keeps such a draw as cheap as a whole-table
// one.
struct StoredFilter {
    std::string condition;
    Params values;
};

// The largest serial of `style` among the codes in `column` of `table`
// (within `filter`); 0 when none has its shape. Raises kErrOverflow
// for a code of the shape whose digits exceed 64 bits.
std::int64_t LargestStoredSerial(Connection& db, std::string_view table, std::string_view column,
                                 const NumberStyle& style, const StoredFilter& filter = {});

// The statement that draw begins with (SQL and values), for a plan to be
// read of it.
std::pair<std::string, Params> FirstStoredSerialStatement(Connection& db, std::string_view table,
                                                          std::string_view column, const NumberStyle& style,
                                                          const StoredFilter& filter = {});

// The code after that largest serial, written in the style.
std::string NextStoredCode(Connection& db, std::string_view table, std::string_view column,
                           const NumberStyle& style, const StoredFilter& filter = {});

// The walk itself, for series whose members of one length sort by folded
// text in issue order: for each stored code length, longest first, while
// `mayHold(length)`, the codes of that length whose folded text lies in
// [lower(floor), lower(ceiling)) are handed to `take` from the largest down
// until it accepts one (returns true); `mayHold` holds for every length
// above one it holds for. Each length costs one statement. Where
// what was taken rules out every code below some text, `floorAfter` returns
// that text and the shorter lengths are read from there up only, so a length
// that cannot beat it answers with no codes at all.
void WalkLargestPerLength(Connection& db, std::string_view table, std::string_view column,
                          const StoredFilter& filter, std::string_view floor, std::string_view ceiling,
                          const std::function<bool(std::int64_t length)>& mayHold,
                          const std::function<bool(const std::string& code)>& take,
                          const std::function<std::string()>& floorAfter = {});

}  // namespace veltrano
