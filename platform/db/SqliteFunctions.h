// The program's own SQL functions on every file connection, for statements
// that must work a figure out inside the engine exactly as C++ does.
#pragma once

struct sqlite3;

namespace veltrano {

// One argument, a number: RoundPaiseHalfAway of it; Null stays Null. Used
// through Dialect::RoundedToPaise.
inline constexpr const char* kRoundPaiseFunction = "vt_round_paise";

namespace detail {

// Gives `db` the functions above. Call it before the first statement is
// prepared.
void UseProgramFunctions(sqlite3* db);

}  // namespace detail
}  // namespace veltrano
