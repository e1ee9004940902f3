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
// Nothing is reserved: the caller stores the code under the table's key, so
// two workstations that drew the same code see the second insert refused.
// Read next: common/Numbering.h, data/core/daRecord.h (daQuery).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Numbering.h"

namespace veltrano {

class Connection;

// The largest serial of `style` among the codes in `column` of `table`; 0
// when none has its shape. Raises kErrSeriesExhausted for a code of the shape
// whose digits exceed 64 bits.
std::int64_t LargestStoredSerial(Connection& db, std::string_view table, std::string_view column,
                                 const NumberStyle& style);

// The code after that largest serial, written in the style.
std::string NextStoredCode(Connection& db, std::string_view table, std::string_view column,
                           const NumberStyle& style);

}  // namespace veltrano
