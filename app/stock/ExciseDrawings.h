// The duty an outward line's drawing on an RG23D register entry takes off it,
// read from the company database for every place that shows it: the excise
// invoice's and the return to the supplier's screens and the buyer's return
// that draws it back. A saved drawing holds its share (data/stock/
// ExciseShares.h); one not yet saved is shown as its save will cut it, from
// what is left on the entry.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/ExciseDuty.h"
#include "data/stock/ExciseShares.h"

namespace veltrano {

class Connection;

// One drawing as a document holds it: the entry (StockMfgDocId) and the
// receipt line it is under, the outward line once saved (empty before), the
// quantity, and whether the stored row holds it unchanged.
struct DrawingOnEntry {
    std::string entryId;
    std::string inLineId;
    std::string outLineId;
    double quantity = 0;
    bool storedUnchanged = false;
};

// The duty a saved drawing holds (cut again from what is left when it holds
// none for its quantity); nothing for an entry not found.
ExciseDuty DutyOfDrawing(Connection& db, const DrawingOnEntry& drawing);

// The duty each drawing of one document takes, as its save cuts them: the
// stored drawings it keeps unchanged hold their shares, the others are cut
// in turn, in the order given (the lines' order), from what is left on their
// entries once the stored drawings the document changes or drops are left
// out.
class DocumentDrawings {
public:
    // `dropped`: by entry, the stored outward lines whose drawings on it the
    // save changes or deletes.
    DocumentDrawings(Connection& db, std::map<std::string, std::vector<std::string>> dropped);
    ExciseDuty Take(const DrawingOnEntry& drawing);

private:
    Connection& db_;
    std::map<std::string, std::vector<std::string>> dropped_;
    std::map<std::string, EntryDutyLeft> left_;
};

// What the returns naming an excise invoice gave back of an item into the
// register, but for one return: a sum of SuppQty with, in order, the
// invoice's number (the returns' challan number), the return left out (its
// StockID), the buyer (the returns' consignor) and the item.
extern const char* const kReturnedIntoRegisterSql;

}  // namespace veltrano
