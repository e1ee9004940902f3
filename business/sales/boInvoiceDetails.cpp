/*
 * Reads invoice lines into a keyed collection. ReadAll asks the data layer for the rows, turns
 * each into a boInvoiceDetail, reads the stock line it bills, and files it under KeyOf.
 */
#include "business/sales/boInvoiceDetails.h"

#include "business/stock/boStockItems.h"
#include "data/core/daRecord.h"
#include "data/sales/daInvoiceDetail.h"

namespace veltrano {

namespace {

// The texts are matched by position, not by name, so their order must stay that of the fields of
// boCollectionTexts.
const boCollectionTexts kTexts{"Business Object: boInvoiceDetails. Function: Add",
                               "Business Object: boInvoiceDetails. Property: Item",
                               "Business Object: boInvoiceDetails. Property: Count",
                               "Business Object: boInvoiceDetails. Property: Remove",
                               "Business Object: boInvoiceDetails. Property: NewEnum",
                               "Business Object: boInvoiceDetails. Property: Initial",
                               "Business Object: boInvoiceDetails. Method: ReadAll"};

}  // namespace

boInvoiceDetails::boInvoiceDetails() : boCollection<boInvoiceDetail>(kTexts) {}

// Entries 1 and 2 of the same invoice and year get different keys even when their StockItemID is
// the same.
std::string boInvoiceDetails::KeyOf(const boInvoiceDetail& line) {
    return CompositeKey({line.InvoiceNo, std::to_string(line.year), std::to_string(line.EntryNo)});
}

// Does not clear the collection itself, so a caller that wants one invoice alone starts from a new
// or emptied collection, as the header reader does.
bool boInvoiceDetails::ReadAll(std::string_view varInvoiceno, std::int32_t varYear) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetInvoiceDetail(varInvoiceno, varYear); },
                       [&](const daInvoiceDetail& row) {
                           auto line = std::make_shared<boInvoiceDetail>();
                           line->InvoiceNo = row.InvoiceNo;
                           line->year = row.Year;
                           line->StockItemID = row.StockItemId;
                           line->SInvItemID = row.SInvItemID;
                           line->EntryNo = row.EntryNo;
                           line->Quantity = row.Quantity;
                           line->Rate = row.Rate;
                           line->PerUnitOfMeasure = row.PerUnitOfMeasure;
                           line->DiscPercent = row.DiscPercent;
                           line->Surcharge = row.Surcharge;
                           line->ED = row.ED;
                           line->GrossRate = row.GrossRate;
                           line->GrossDisc = row.GrossDisc;
                           // Costs one more read per line that names a stock line. The new
                           // collection needs the holder before it can read, and is attached only
                           // when a row was found; otherwise StockItems reads as empty while
                           // StockItemID still keeps the stored id for the next save.
                           if (!row.StockItemId.empty()) {
                               auto stock = std::make_shared<boStockItems>();
                               stock->Initial(Holder());
                               if (stock->ReadAll({}, {}, row.StockItemId)) line->SetStockItems(stock);
                           }
                           return line;
                       },
                       [](const boInvoiceDetail& line) { return KeyOf(line); });
}

}  // namespace veltrano
