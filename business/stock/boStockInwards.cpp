/*
 * Reads stored receipt rows and turns them into receipt parts held in this collection. ReadAll
 * hands ReadAllFrom three callbacks: one picks the rows, one builds a part from a row, and one
 * gives the key under which the part is held. Holder() is passed on to the transporter lookup, so
 * Initial comes before ReadAll.
 */
#include "business/stock/boStockInwards.h"

#include "business/parties/boParty.h"
#include "business/sales/DocumentLookups.h"
#include "common/Date.h"
#include "data/core/daRecord.h"
#include "data/stock/daStockInward.h"

namespace veltrano {

namespace {

// The texts are matched by position, not by name, so their order must stay that of the
// boCollectionTexts members.
const boCollectionTexts kTexts{"Business Object: boStockInwards. Function: Add ",
                               "Business Object: boStockInwards. Property: Get Item ",
                               "Business Object: boStockInwards. Property: Get Count ",
                               "Business Object: boStockInwards. Sub: Remove ",
                               "Business Object: boStockInwards. Property: Get NewEnum ",
                               "Business Object: boStockInwards. Sub: Initial ",
                               "Business Object: boStockInwards. Method: ReadAll"};

}  // namespace

boStockInwards::boStockInwards() : boCollection<boStockInward>(kTexts) {}

// Unlike the ReadAll of the stock lines, lots and valuation rows, this one does not call Clear, so
// a caller reusing the collection for another document clears it first.
bool boStockInwards::ReadAll(std::string_view StockId, std::string_view ChallanNo) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockInward(StockId, ChallanNo); },
                       [&](const daStockInward& row) {
                           auto part = std::make_shared<boStockInward>();
                           part->StockId = row.StockID;
                           part->ChallanNo = row.ChallanNo;
                           part->ChallanDate = DateTextOf(row.ChallanDate);
                           part->Freight = row.Freight;
                           part->LRDate = DateTextOf(row.LRDate);
                           part->LRno = row.LRno;
                           // A null answer skips the setter, and the part's transporter stays
                           // unset.
                           if (auto p = PartyOf(Holder(), row.Transporter)) part->SetTransporter(p);
                           part->OutwardStockID = row.OutwardStockID;
                           return part;
                       },
                       [](const boStockInward& part) { return part.StockId; });
}

}  // namespace veltrano
