// Text compared without regard to ASCII case, as the file kind's indexes
// order their text columns.
#pragma once

struct sqlite3;

namespace veltrano::detail {

// The order of the engine's own NOCASE (sign only): ASCII letters folded to
// lower case, bytes compared as unsigned, a NUL in the shorter span ending
// the comparison, then the shorter first. Both texts are `n1` and `n2` bytes.
int CompareFoldingAscii(int n1, const void* p1, int n2, const void* p2);

// Makes `db` compare NOCASE text with CompareFoldingAscii. Call it before
// the first statement is prepared.
void UseQuickFolding(sqlite3* db);

}  // namespace veltrano::detail
