/*
 * Writes and loads the single draws of a despatch line, on lots and on manufacturer's documents.
 * Each write copies the object's ids into a data row and lets that row, or a shared helper, do the
 * storing; the ids choose the row and the quantity is the value that changes. The two Edit methods
 * re-check the receipt line themselves, so they also hold when called without the owning link. The
 * ReadAll methods add facts that are looked up and not stored with the draw, such as the lot
 * number or the supplier.
 */
#include "business/lots/boStockOutDraws.h"

#include "business/lots/boStockItemMfgDocs.h"
#include "business/parties/boParties.h"
#include "business/stock/boStockItemLot.h"
#include "data/core/daCommon.h"
#include "data/core/daWriter.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/lots/daStockOutItemMfgDoc.h"
#include "data/stock/StockDraws.h"

namespace veltrano {

namespace {

// Both sets are matched by position, in the order add, item, count, remove, enumerate, initial,
// read.
const boCollectionTexts kLotTexts{"Business Object: boStockOutItemLots. Function: Add ",
                                  "Business Object: boStockOutItemLots. Property: Get Item ",
                                  "Business Object: boStockOutItemLots. Property: Get Count ",
                                  "Business Object: boStockOutItemLots. Sub: Remove ",
                                  "Business Object: boStockOutItemLots. Property: Get NewEnum ",
                                  "Business Object: boStockOutItemLots. Sub: Initial ",
                                  "Business Object: boStockOutItemLots. Method: ReadAll"};
const boCollectionTexts kDocTexts{"Business Object: boStockOutItemMfgDocs. Function: Add ",
                                  "Business Object: boStockOutItemMfgDocs. Property: Get Item ",
                                  "Business Object: boStockOutItemMfgDocs. Property: Get Count ",
                                  "Business Object: boStockOutItemMfgDocs. Sub: Remove ",
                                  "Business Object: boStockOutItemMfgDocs. Property: Get NewEnum ",
                                  "Business Object: boStockOutItemMfgDocs. Sub: Initial ",
                                  "Business Object: boStockOutItemMfgDocs. Method: ReadAll"};

}  // namespace

bool boStockOutItemLot::Add() {
    return Guarded("Business Object: boStockOutItemLot. Method: ADD", [&] {
        daStockOutItemLot row;
        row.StockItemOutId = StockItemOutId;
        row.StockLotId = StockLotID;
        row.StockItemInId = StockItemInId;
        row.Quantity = Quantity;
        // The holder is passed straight to the helper, so the row needs no Initial of its own.
        // StockMfgDocId is not copied to the row here or in Edit, so setting it on the object does
        // not choose the listing the lot is drawn under.
        InsertDrawnLot(Holder().get(), row);
    });
}

bool boStockOutItemLot::Edit() {
    return Guarded("Business Object: boStockOutItemLot. Method: Edit", [&] {
        daStockOutItemLot row;
        row.Initial(Holder());
        // The three ids must be those of the stored draw. Changing one of them makes the update
        // look for another row; it does not move the draw.
        row.StockItemOutId = StockItemOutId;
        row.StockLotId = StockLotID;
        row.StockItemInId = StockItemInId;
        row.Quantity = Quantity;
        row.UpdateRecords();
        const std::string drawn[] = {StockItemInId};
        // Runs inside the same guard as the update, so a refused re-check fails the Edit as a
        // whole.
        RecheckStockDraws(*Holder()->Connection(), drawn);
    });
}

bool boStockOutItemLot::Delete() {
    return WriteRecord<daStockOutItemLot>(RecordWrite::Delete, "Business Object: boStockOutItemLot. Method: Delete",
                                          [&](daStockOutItemLot& row) {
                                              // The ids alone name the row to remove, so the
                                              // quantity is left out.
                                              row.StockItemOutId = StockItemOutId;
                                              row.StockLotId = StockLotID;
                                              row.StockItemInId = StockItemInId;
                                          });
}

boStockOutItemLots::boStockOutItemLots() : boCollection<boStockOutItemLot>(kLotTexts) {}

bool boStockOutItemLots::ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId,
                                 std::string_view StockLotID) {
    Clear();
    // The key joins despatch line and lot id: line "O1" drawing lot "L7" is found under "O1L7".
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetStockOutItemLot(StockItemOutId, StockItemInId, StockLotID); },
        [&](const daStockOutItemLot& row) {
            auto lot = std::make_shared<boStockOutItemLot>();
            lot->StockItemInId = row.StockItemInId;
            lot->StockItemOutId = row.StockItemOutId;
            lot->StockLotID = row.StockLotId;
            lot->Quantity = row.Quantity;
            lot->StockMfgDocId = row.StockMfgDocId;
            // The number is the receipt line's own: a lot id that line no
            // longer holds leaves the draw without one.
            boStockItemLots received;
            received.Initial(Holder());
            // The tests run left to right: a draw without a lot id starts no read, and Item is
            // reached only when the lot was found. If receipt line R1 no longer holds lot L7, the
            // draw is still returned with its quantity, and LotNo stays empty.
            if (!row.StockLotId.empty() && received.ReadAll(row.StockItemInId, {}, row.StockLotId) &&
                received.Contains(row.StockLotId)) {
                // Only the text is copied, so the draw does not depend on the temporary list.
                lot->LotNo = received.Item(row.StockLotId)->LotNo;
            }
            return lot;
        },
        [](const boStockOutItemLot& lot) { return lot.StockItemOutId + lot.StockLotID; });
}

const std::shared_ptr<boParty>& boStockOutItemMfgDoc::Supplier() { return HeldObject(supplier_); }

// ReadAll sets this list only when the lookup succeeds, so an empty list here can also mean that
// nothing was loaded.
const std::shared_ptr<boStockItemMfgDocs>& boStockOutItemMfgDoc::StockItemMfgInwardDetails() {
    return HeldObject(inward_);
}

bool boStockOutItemMfgDoc::Add() {
    return WriteRecord<daStockOutItemMfgDoc>(RecordWrite::Insert, "Business Object: boStockOutItemMfgDoc. Method: ADD",
                                             [&](daStockOutItemMfgDoc& row) {
                                                 // Supplier, challan and inward details are left out
                                                 // on purpose: they belong to the receipt and are
                                                 // looked up again on each load.
                                                 row.StockItemOutId = StockItemOutId;
                                                 row.StockMfgDocId = StockMfgDocId;
                                                 row.StockItemInId = StockItemInId;
                                                 row.Quantity = Quantity;
                                             });
}

bool boStockOutItemMfgDoc::Edit() {
    // Uses Guarded and not WriteRecord as Add does, because the re-check has to follow the update
    // within one guarded step.
    return Guarded("Business Object: boStockOutItemMfgDoc. Method: Edit", [&] {
        daStockOutItemMfgDoc row;
        row.Initial(Holder());
        row.StockItemOutId = StockItemOutId;
        row.StockMfgDocId = StockMfgDocId;
        row.StockItemInId = StockItemInId;
        row.Quantity = Quantity;
        row.UpdateRecords();
        const std::string drawn[] = {StockItemInId};
        RecheckStockDraws(*Holder()->Connection(), drawn);
    });
}

std::int16_t boStockOutItemMfgDoc::Delete() {
    const bool done = WriteRecord<daStockOutItemMfgDoc>(RecordWrite::Delete,
                                                        "Business Object: boStockOutItemMfgDoc. Method: Delete",
                                                        [&](daStockOutItemMfgDoc& row) {
                                                            row.StockItemOutId = StockItemOutId;
                                                            row.StockMfgDocId = StockMfgDocId;
                                                            row.StockItemInId = StockItemInId;
                                                        });
    // Test the result against zero. -1 counts as true in a condition, but comparing it with true
    // or 1 does not match.
    return done ? -1 : 0;
}

boStockOutItemMfgDocs::boStockOutItemMfgDocs() : boCollection<boStockOutItemMfgDoc>(kDocTexts) {}

bool boStockOutItemMfgDocs::ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId,
                                    std::string_view StockMfgDocId) {
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetStockOutItemMfgDoc(StockItemOutId, StockItemInId, StockMfgDocId); },
        [&](const daStockOutItemMfgDoc& row) {
            auto doc = std::make_shared<boStockOutItemMfgDoc>();
            doc->StockItemInId = row.StockItemInId;
            doc->StockItemOutId = row.StockItemOutId;
            doc->StockMfgDocId = row.StockMfgDocId;
            doc->Quantity = row.Quantity;
            // An unknown supplier code is dropped, whereas boStockItemMfgDocs keeps an unknown
            // maker code. Nothing is lost, since the supplier is never written back from a draw.
            if (!row.SupplierCode.empty()) {
                boParties parties;
                parties.Initial(Holder());
                if (parties.ReadAll(row.SupplierCode) && parties.Contains(row.SupplierCode))
                    doc->SetSupplier(parties.Item(row.SupplierCode));
            }
            doc->SupplierDocNo = row.SupplierDocNo;
            doc->SupplierDocDate = row.SupplierDocDate;
            if (!row.StockItemInId.empty()) {
                // Reuses the receipt side's own loader, narrowed to the one document drawn. That
                // loader reads the maker and lots as well, so each document draw in the list costs
                // several further reads.
                auto inward = std::make_shared<boStockItemMfgDocs>();
                inward->Initial(Holder());
                if (inward->ReadAll(row.StockItemInId, row.StockMfgDocId)) doc->SetStockItemMfgInwardDetails(inward);
            }
            return doc;
        },
        [](const boStockOutItemMfgDoc& doc) { return doc.StockItemOutId + doc.StockMfgDocId; });
}

}  // namespace veltrano
