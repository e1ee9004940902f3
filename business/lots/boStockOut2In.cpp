/*
 * Stores, changes, removes and loads the link between a despatch line and a receipt line, together
 * with the draws under it. The link passes its ids and its holder down to the draws it writes, and
 * a draw that reports failure stops the whole operation. Add, Edit and Delete finish by
 * re-checking the receipt line, once their own rows are written. Loading goes the other way:
 * ReadAll builds a link from its row, then lets the two draw lists read themselves by that row's
 * ids.
 */
#include "business/lots/boStockOut2In.h"

#include <vector>

#include "business/lots/boStockOutDraws.h"
#include "common/AsciiText.h"
#include "data/core/daCommon.h"
#include "data/core/daWriter.h"
#include "data/lots/daStockOut2In.h"
#include "data/stock/StockDraws.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStockOut2Ins. Function: Add ",
                               "Business Object: boStockOut2Ins. Property: Get Item ",
                               "Business Object: boStockOut2Ins. Property: Get Count ",
                               "Business Object: boStockOut2Ins. Sub: Remove ",
                               "Business Object: boStockOut2Ins. Property: Get NewEnum ",
                               "Business Object: boStockOut2Ins. Sub: Initial ",
                               "Business Object: boStockOut2Ins. Method: ReadAll"};

}  // namespace

// Add and Edit test lots_ and docs_ directly instead of calling these accessors, so a link with no
// list attached skips that step.
const std::shared_ptr<boStockOutItemLots>& boStockOut2In::StockOutItemLots() { return HeldObject(lots_); }
const std::shared_ptr<boStockOutItemMfgDocs>& boStockOut2In::StockOutItemMfgDocs() { return HeldObject(docs_); }

bool boStockOut2In::Add() {
    return Guarded("Business Object: boStockOut2In. Method: ADD", [&] {
        daStockOut2In row;
        row.Initial(Holder());
        row.StockItemOutId = StockItemOutId;
        row.StockItemInId = StockItemInId;
        row.Quantity = Quantity;
        // The link's row goes in before the draws that belong under it.
        row.InsertRecords();
        if (lots_) {
            // Only the lot draws are stored without the padding; the link's
            // row and its document draws keep the id as given.
            const std::string trimmedOutId(TrimBlanks(StockItemOutId));
            for (const auto& lot : *lots_) {
                // The link's ids overwrite whatever the draw carried, so a caller need only fill
                // in the lot id and the quantity.
                lot->StockItemOutId = trimmedOutId;
                lot->StockItemInId = StockItemInId;
                lot->Initial(Holder());
                // The draw's Add reports failure by its result; RequireChild makes that a failure
                // of the link, so the remaining draws are not written.
                RequireChild(lot->Add());
            }
        }
        if (docs_) {
            for (const auto& doc : *docs_) {
                doc->StockItemOutId = StockItemOutId;
                doc->StockItemInId = StockItemInId;
                doc->Initial(Holder());
                RequireChild(doc->Add());
            }
        }
        const std::vector<std::string> drawn{StockItemInId};
        // Comes last so that it sees the link and all its draws as written.
        RecheckStockDraws(*Holder()->Connection(), drawn);
    });
}

bool boStockOut2In::Edit() {
    return Guarded("Business Object: boStockOut2In. Method: Edit", [&] {
        daStockOut2In row;
        row.Initial(Holder());
        row.StockItemOutId = StockItemOutId;
        row.StockItemInId = StockItemInId;
        row.Quantity = Quantity;
        row.UpdateRecords();
        // Document draws are visited whether or not lot draws exist: a
        // flagged document draw is never left as it was.
        auto apply = [&](auto& draws) {
            // Generic because the two lists hold unrelated draw types that share the same ids,
            // flag and method names.
            for (const auto& draw : draws) {
                // Only a new draw takes the link's ids. An edited or deleted one keeps the ids it
                // was read with, since they name its stored row.
                if (draw->AEDStatus == aedAdd) {
                    draw->StockItemOutId = StockItemOutId;
                    draw->StockItemInId = StockItemInId;
                }
                draw->Initial(Holder());
                switch (draw->AEDStatus) {
                case aedAdd: RequireChild(draw->Add()); break;
                case aedEdit: RequireChild(draw->Edit()); break;
                // A lot draw's Delete gives a bool, a document draw's gives -1 or 0; either way
                // zero means failure.
                case aedDelete: RequireChild(draw->Delete()); break;
                default: break;
                }
            }
        };
        if (lots_) apply(*lots_);
        if (docs_) apply(*docs_);
        const std::vector<std::string> drawn{StockItemInId};
        // An edited draw has already re-checked the line in its own Edit; this call covers the
        // state after the last added or deleted draw too.
        RecheckStockDraws(*Holder()->Connection(), drawn);
    });
}

// No failure display of its own: a failure passes to the owning line, which
// shows it under its own text and rolls back.
bool boStockOut2In::Delete() {
    daCommon& holder = *Holder();
    // Both ids are in each key, so only this pair is cleared. Deleting link O1/R1 leaves the draws
    // of O1 on receipt line R2 in place. The draws go before the link's row.
    DeleteRows(holder, "StockOutItemLot", {{"StockItemOutId", StockItemOutId}, {"StockItemInId", StockItemInId}});
    DeleteRows(holder, "StockOutItemMfgDoc", {{"StockItemOutId", StockItemOutId}, {"StockItemInId", StockItemInId}});
    DeleteRows(holder, "StockOut2In", {{"StockItemOutId", StockItemOutId}, {"StockItemInId", StockItemInId}});
    const std::vector<std::string> drawn{StockItemInId};
    RecheckStockDraws(*holder.Connection(), drawn);
    return true;
}

boStockOut2Ins::boStockOut2Ins() : boCollection<boStockOut2In>(kTexts) {}

bool boStockOut2Ins::ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId) {
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockOut2In(StockItemOutId, StockItemInId); },
                       [&](const daStockOut2In& row) {
                           auto link = std::make_shared<boStockOut2In>();
                           link->StockItemOutId = row.StockItemOutId;
                           link->StockItemInId = row.StockItemInId;
                           link->Quantity = row.Quantity;
                           // An empty despatch id would read every draw on
                           // the receipt line, other despatches' too.
                           if (row.StockItemOutId.empty()) return link;
                           auto docs = std::make_shared<boStockOutItemMfgDocs>();
                           docs->Initial(Holder());
                           // Read by the row's receipt id, not the argument: with the argument
                           // left empty the list may hold links to several receipt lines, and each
                           // must get only its own draws.
                           if (docs->ReadAll(row.StockItemOutId, row.StockItemInId)) link->SetStockOutItemMfgDocs(docs);
                           auto lots = std::make_shared<boStockOutItemLots>();
                           lots->Initial(Holder());
                           if (lots->ReadAll(row.StockItemOutId, row.StockItemInId)) link->SetStockOutItemLots(lots);
                           return link;
                       },
                       [](const boStockOut2In& link) { return link.StockItemOutId + link.StockItemInId; });
}

}  // namespace veltrano
