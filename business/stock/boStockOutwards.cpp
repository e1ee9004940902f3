/*
 * Builds despatch parts from stored rows through three callbacks given to ReadAllFrom: one asks
 * the reader for the rows, one turns a row into a part, and one names the key the part is filed
 * under. The second also looks up the parties and runs a further query per row, both through
 * Holder(), so a caller passes the holder in with Initial before ReadAll, as boStocks does.
 */
#include "business/stock/boStockOutwards.h"

#include "business/parties/boParty.h"
#include "business/sales/DocumentLookups.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStockOutwards. Function: Add ",
                               "Business Object: boStockOutwards. Property: Get Item ",
                               "Business Object: boStockOutwards. Property: Get Count ",
                               "Business Object: boStockOutwards. Sub: Remove ",
                               "Business Object: boStockOutwards. Property: Get NewEnum  ",
                               "Business Object: boStockOutwards. Sub: Initial ",
                               "Business Object: boStockOutwards. Method: ReadAll"};

}  // namespace

boStockOutwards::boStockOutwards() : boCollection<boStockOutward>(kTexts) {}

bool boStockOutwards::ReadAll(std::string_view StockId, std::string_view ChallanNo) {
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetStockOutward(StockId, ChallanNo); },
        [&](const daStockOutward& row) {
            auto part = std::make_shared<boStockOutward>();
            // ReadValues leaves out the key and the parties, so they are set one by one here.
            part->StockId = row.StockID;
            part->ReadValues(row);
            if (auto p = PartyOf(Holder(), row.Transporter)) part->SetTransporter(p);
            if (auto p = PartyOf(Holder(), row.BrokerCode)) part->SetBrokerCode(p);
            if (auto p = PartyOf(Holder(), row.SalesManCode)) part->SetSalesManCode(p);
            if (auto p = PartyOf(Holder(), row.Bank)) part->SetBank(p);
            Recordset flag = Holder()->Connection()->Query(
                "SELECT " + Dialect::QuoteIdentifier("HasComDtls") + " FROM " +
                    Dialect::QuoteIdentifier("StockOutward") + " WHERE " + Dialect::QuoteIdentifier("StockID") +
                    " = ?",
                {row.StockID});
            // Assigned after ReadValues, so a flag found here is the one that stands; with no row
            // the part keeps what it had.
            if (!flag.Eof()) part->HasComDtls = flag.Field(0).AsBool();
            return part;
        },
        [](const boStockOutward& part) { return part.StockId; });
}

}  // namespace veltrano
