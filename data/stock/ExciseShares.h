// The duty each draw on an RG23D register document (StockOutItemMfgDoc) takes
// off it, cut once when the draw is saved and kept in the draw's row in whole
// paise (ExcisePaise, EduCessPaise, SHECessPaise, AddlDutyPaise, with ShareQty
// the quantity it was cut for). The excise invoice shows it at OK, prints it,
// and the register and its reports read it (the view RG23DRegister's Drawn
// columns): a draw saved later, a back-dated one among them, takes its share
// from what is left on the document (common/ExciseDuty.h DutyTakenOff) and
// never changes a share already given.
// Read next: StockDraws.h (the re-check that calls the cut), common/ExciseDuty.h.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/ExciseDuty.h"

namespace veltrano {

class Connection;

// Cuts the share of every draw on the documents of the receipt lines
// `receiptLineIds` that has none for its quantity (a new draw, or one whose
// quantity changed), from what the document's other draws left, in the order
// of the drawing lines' ids. Runs inside the caller's transaction, with the
// receipt lines locked (RecheckStockDraws calls it once their draws passed).
void CutDrawnDutyShares(Connection& db, std::span<const std::string> receiptLineIds);

// What is left on document `entryId` for a draw not yet cut: its whole duty
// and quantity, and what the draws holding a share took, leaving out those of
// the outward lines `leftOut` (the stored draws of a document being changed
// that its save cuts again or deletes). `found` is false for a document gone.
struct EntryDutyLeft {
    ExciseDuty whole;
    double received = 0;
    double drawnBefore = 0;
    ExciseDuty passedOn;
    bool found = false;
};
EntryDutyLeft DutyLeftOnEntry(Connection& db, const std::string& entryId, std::span<const std::string> leftOut = {});

// The share the saved draw of outward line `outLineId` on receipt line
// `inLineId` under document `entryId` holds, when it holds one cut for
// `quantity`.
std::optional<ExciseDuty> StoredDrawnDuty(Connection& db, const std::string& outLineId, const std::string& inLineId,
                                          const std::string& entryId, double quantity);

// Gives every draw that holds no share the one the register gave it before
// shares were kept: drawn in the order of the drawing documents' dates (and
// lines within a day), each its rounded share of all drawn to then, less
// that of what was drawn before it (common/ExciseDuty.h DrawnExciseDuty).
// For the upgrade of books made before; runs inside its transaction.
void GiveStandingDrawsTheirShares(Connection& db);

}  // namespace veltrano
