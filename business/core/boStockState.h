// State the stock and order business objects share: the flag a caller puts
// on a child member of a loaded document (what its owner's Edit does with
// it), and the library's financial-year code, which a header's Add sets from
// the company parameters and the numbering reads. One code per thread: two
// workstations' threads never see each other's year.
// Read next: business/stock/boStock.h.
#pragma once

#include <cstdint>

namespace veltrano {

enum AEDStatusConstant : std::int32_t { aedRead = 0, aedAdd = 1, aedEdit = 2, aedDelete = 3 };

// 2007-08 is 708; 0 until a header's Add ran on this thread.
inline thread_local std::int16_t gFinancialYearCode = 0;

}  // namespace veltrano
