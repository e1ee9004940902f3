// The lock of a numbering series. A number nobody typed is the largest stored
// one plus one, so two saves that read the largest at once would both take
// the same number and the unique index would refuse the second. Each draw
// inside a save therefore first takes its series' lock, held to the end of
// the save's transaction: a second save of the series reads the largest only
// after the first has committed its number, and both are saved.
// - server: a transaction-scoped advisory lock on the series' key;
// - file: the save's transaction began by taking the database's write lock
//   (BEGIN IMMEDIATE), so a second save already waits at its start, within
//   the busy timeout, before it reads anything.
// Outside a transaction (a number proposed on the screen) nothing is held:
// there is nothing to hold it to, and the save draws again.
// Every draw of one series must name it alike; LockNumberStyle does that for
// styled numbers (the shape's prefix and suffix), so two screens that draw
// one column in one shape wait for each other whatever filter they read by.
// Read next: DocumentIds.h and StoredSerials.h (the draws that take it).
#pragma once

#include <string_view>

namespace veltrano {

class Connection;
struct NumberStyle;

// Takes the lock of the series `series` of tableName.columnName for the rest
// of the caller's transaction (waiting for a save that holds it, up to the
// connection's lock timeout). Names compare without regard to ASCII case.
// Two series that happen to share a key only wait for each other.
void LockSeries(Connection& db, std::string_view tableName, std::string_view columnName, std::string_view series);

// The lock of the styled numbers of `style` in tableName.columnName: the
// serial's width does not count ("7" and "0007" clash once past the width).
void LockNumberStyle(Connection& db, std::string_view tableName, std::string_view columnName,
                     const NumberStyle& style);

}  // namespace veltrano
