// What every save of stock lines shares, screens and business objects
// alike: the ids of a document's children and the removal of a line with
// everything hanging on it.
//
// Ids of children are the document's nine-character id, "-", a kind ("01"
// line, "02" lot, "03" manufacturer's document) and a three-digit serial
// that runs across the whole document: fifteen characters, which the screens
// take as the mark of a saved member. The thousandth of a kind fails the
// save instead of issuing an id of another length, which would sort before
// the earlier ones and break every "largest serial" search.
// Read next: StockDraws.h (the re-check after a save), data/lots/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Error.h"

namespace veltrano {

class daCommon;


// Raises `counter` by one and gives stockId + "-" + kind + the counter as
// three digits; past 999 fails the save with a message naming `what`.
std::string NextChildId(std::string_view stockId, std::string_view kind, std::int32_t& counter,
                        std::string_view what);

// The largest serial of kind `kind` stored under `stockId` (0 for none), so
// a later save of the document numbers new children past every id in use.
std::int32_t LargestChildSerial(daCommon& holder, std::string_view stockId, std::string_view kind);

// Removes line `lineId` by key with every row hanging on it, whether a
// loader could show it or not: its manufacturer's documents and their lots
// (the lot rows listed under them too), its own lots, the draws and links it
// made as a despatched line, its order links and the value rows it wrote
// itself (InvItemID = its id), then the line. The stored figures of the
// receipt lines it drew on move back (StockFigures.h). Runs inside the
// caller's transaction; the caller re-checks the draws. A line that is not
// stored raises.
void RemoveStockLine(daCommon& holder, std::string_view lineId);

}  // namespace veltrano
