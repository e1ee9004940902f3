// Readers of stock documents: headers (Stock), receipt particulars
// (StockInward), lines (StockItem), despatch particulars (StockOutward) and
// the valuation rows of a line (StockItemValue). Each argument adds its
// condition when it is not blank; the value compared keeps its blanks.
// Query text spells tables and columns as the schema does (the server matches
// quoted names exactly); rows are read by the names the readers use, which
// the recordset matches without case.
#include "data/core/daReadAll.h"

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/stock/daStock.h"
#include "data/stock/daStockInward.h"
#include "data/stock/daStockItem.h"
#include "data/stock/daStockItemValue.h"
#include "data/stock/daStockOutward.h"

namespace veltrano {

namespace {

// Every column unguarded: the header's writer fills them all.
const ReadColumn<daStock> kStockColumns[] = {
    {"StockID", &daStock::StockID},     {"DocNo", &daStock::DocNo},         {"DocDate", &daStock::DocDate},
    {"DocType", &daStock::DocType},     {"Consignor", &daStock::Consignor}, {"Consignee", &daStock::Consignee},
};

const ReadColumn<daStockInward> kStockInwardColumns[] = {
    {"StockID", &daStockInward::StockID},
    {"ChallanNo", &daStockInward::ChallanNo},
    {"ChallanDate", &daStockInward::ChallanDate, ColumnType::Text, TextGuard()},
    {"Transporter", &daStockInward::Transporter, ColumnType::Text, TextGuard()},
    {"LRNo", &daStockInward::LRno, ColumnType::Text, TextGuard()},
    {"LRDate", &daStockInward::LRDate, ColumnType::Text, TextGuard()},
    {"Freight", &daStockInward::Freight, ColumnType::Double, ZeroGuard()},
    {"OutwardStockID", &daStockInward::OutwardStockID, ColumnType::Text, TextGuard()},
};

const ReadColumn<daStockItem> kStockItemColumns[] = {
    {"StockItemId", &daStockItem::StockItemId},
    {"StockId", &daStockItem::StockID},
    {"ItemCode", &daStockItem::ItemCode},
    {"Narration", &daStockItem::Narration, ColumnType::Text, TextGuard()},
    {"Quantity", &daStockItem::Quantity, ColumnType::Double},
};

// Only StockID is unguarded; HasComDtls is not read and stays false.
const ReadColumn<daStockOutward> kStockOutwardColumns[] = {
    {"StockID", &daStockOutward::StockID},
    {"Transporter", &daStockOutward::Transporter, ColumnType::Text, TextGuard()},
    {"LRNo", &daStockOutward::LRno, ColumnType::Text, TextGuard()},
    {"LRDate", &daStockOutward::LRDate, ColumnType::Text, TextGuard()},
    {"Freight", &daStockOutward::Freight, ColumnType::Double, ZeroGuard()},
    {"InwardStockID", &daStockOutward::InwardStockID, ColumnType::Text, TextGuard()},
    {"DONo", &daStockOutward::DONo, ColumnType::Text, TextGuard()},
    {"DODate", &daStockOutward::DODate, ColumnType::Text, TextGuard()},
    {"Delivery", &daStockOutward::Delivery, ColumnType::Text, TextGuard()},
    {"NoOfPkgs", &daStockOutward::NoOfPkgs, ColumnType::Integer, ZeroGuard()},
    {"OrderNo", &daStockOutward::OrderNo, ColumnType::Text, TextGuard()},
    {"OrderDate", &daStockOutward::OrderDate, ColumnType::Text, TextGuard()},
    {"Credit", &daStockOutward::Credit, ColumnType::Integer, ZeroGuard()},
    {"SubTotal", &daStockOutward::SubTotal, ColumnType::Double, ZeroGuard()},
    {"DiscPercent", &daStockOutward::DiscPercent, ColumnType::Double, ZeroGuard()},
    {"Discount", &daStockOutward::Discount, ColumnType::Double, ZeroGuard()},
    {"FwdChrgPercent", &daStockOutward::FwdChrgPercent, ColumnType::Single, ZeroGuard()},
    {"ForwardCharges", &daStockOutward::ForwardCharges, ColumnType::Double, ZeroGuard()},
    {"OctroiPercent", &daStockOutward::OctroiPercent, ColumnType::Single, ZeroGuard()},
    {"Octroi", &daStockOutward::Octroi, ColumnType::Double, ZeroGuard()},
    {"SalesTaxId", &daStockOutward::SalesTaxId, ColumnType::Text, TextGuard()},
    {"SalesTaxDesc", &daStockOutward::SalesTaxDesc, ColumnType::Text, TextGuard()},
    {"SalesTax", &daStockOutward::SalesTax, ColumnType::Double, ZeroGuard()},
    {"SalesTaxRate", &daStockOutward::SalesTaxRate, ColumnType::Double, ZeroGuard()},
    {"STFormNo", &daStockOutward::STFormno, ColumnType::Text, TextGuard()},
    {"STFormDated", &daStockOutward::STFormdated, ColumnType::Text, TextGuard()},
    {"STFormAttached", &daStockOutward::STFormAttached, ColumnType::Boolean, FalseGuard()},
    {"SurchargePercent", &daStockOutward::surchargepercent, ColumnType::Single, ZeroGuard()},
    {"SurchargeValue", &daStockOutward::surchargevalue, ColumnType::Double, ZeroGuard()},
    {"TotaxPercent", &daStockOutward::totaxpercent, ColumnType::Single, ZeroGuard()},
    {"TotaxValue", &daStockOutward::totaxvalue, ColumnType::Double, ZeroGuard()},
    {"OtherChargesDesc", &daStockOutward::OtherChargesDesc, ColumnType::Text, TextGuard()},
    {"OtherCharges", &daStockOutward::OtherCharges, ColumnType::Double, ZeroGuard()},
    {"RoundOff", &daStockOutward::RoundOff, ColumnType::Single, ZeroGuard()},
    {"Total", &daStockOutward::Total, ColumnType::Double, ZeroGuard()},
    {"Remarks", &daStockOutward::Remarks, ColumnType::Text, TextGuard()},
    {"BrokerCode", &daStockOutward::BrokerCode, ColumnType::Text, TextGuard()},
    {"SalesManCode", &daStockOutward::SalesManCode, ColumnType::Text, TextGuard()},
    {"ForwardChargesDesc", &daStockOutward::ForwardChargesDesc, ColumnType::Text, TextGuard()},
    {"DiscPercent1", &daStockOutward::DiscPercent1, ColumnType::Single, ZeroGuard()},
    {"DiscPercent2", &daStockOutward::DiscPercent2, ColumnType::Single, ZeroGuard()},
    {"DiscPercent3", &daStockOutward::DiscPercent3, ColumnType::Single, ZeroGuard()},
    {"DiscAmt1", &daStockOutward::DiscAmt1, ColumnType::Double, ZeroGuard()},
    {"DiscAmt2", &daStockOutward::DiscAmt2, ColumnType::Double, ZeroGuard()},
    {"DiscAmt3", &daStockOutward::DiscAmt3, ColumnType::Double, ZeroGuard()},
    {"PreTaxDesc1", &daStockOutward::PreTaxDesc1, ColumnType::Text, TextGuard()},
    {"PreTaxAmt1", &daStockOutward::PreTaxAmt1, ColumnType::Double, ZeroGuard()},
    {"Bank", &daStockOutward::Bank, ColumnType::Text, TextGuard()},
    {"PaymentTerms", &daStockOutward::PaymentTerms, ColumnType::Text, TextGuard()},
};

const ReadColumn<daStockItemValue> kStockItemValueColumns[] = {
    {"StockItemId", &daStockItemValue::StockItemId},
    {"InvItemID", &daStockItemValue::InvItemID},
    {"Quantity", &daStockItemValue::Quantity, ColumnType::Double},
    {"BaseRate", &daStockItemValue::BaseRate, ColumnType::Double, ZeroGuard()},
    {"AfterDiscRate", &daStockItemValue::AfterDiscRate, ColumnType::Double, ZeroGuard()},
    {"BeforeTaxRate", &daStockItemValue::BeforeTaxRate, ColumnType::Double, ZeroGuard()},
    {"AfterTaxRate", &daStockItemValue::AfterTaxRate, ColumnType::Double, ZeroGuard()},
    {"NetRate", &daStockItemValue::NetRate, ColumnType::Double, ZeroGuard()},
    {"SalesTaxID", &daStockItemValue::SalesTaxId, ColumnType::Text, TextGuard()},
    {"SalesTax", &daStockItemValue::SalesTax, ColumnType::Double, ZeroGuard()},
};

}  // namespace

KeyedCollection<daStock> daReadAll::GetStock(Text DocNo, Text StockID) {
    return WithLocation("Data Acces:daReadAll . Function: GetStock.", [&] {
        auto query = daQuery::AllOf("Stock")
                         .EqualsIf(!IsBlank(DocNo), "DocNo", DocNo)
                         .EqualsIf(!IsBlank(StockID), "StockID", StockID);
        return ReadRows<daStock>(Holder(), query, kStockColumns, [](const daStock& o) { return o.StockID; });
    });
}

KeyedCollection<daStockInward> daReadAll::GetStockInward(Text StockID, Text ChallanNo) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockInward.", [&] {
        auto query = daQuery::AllOf("StockInward")
                         .EqualsIf(!IsBlank(StockID), "StockID", StockID)
                         .EqualsIf(!IsBlank(ChallanNo), "ChallanNo", ChallanNo);
        return ReadRows<daStockInward>(Holder(), query, kStockInwardColumns,
                                       [](const daStockInward& o) { return o.StockID; });
    });
}

KeyedCollection<daStockItem> daReadAll::GetStockItem(Text StockID, Text ItemCode, Text StockItemId) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockItem.", [&] {
        auto query = daQuery::AllOf("StockItem")
                         .EqualsIf(!IsBlank(StockID), "StockId", StockID)
                         .EqualsIf(!IsBlank(ItemCode), "ItemCode", ItemCode)
                         .EqualsIf(!IsBlank(StockItemId), "StockItemId", StockItemId);
        // By key: both engines then give the lines in the order they were saved.
        query.OrderBy(daQuery::Quote("StockItemId"));
        return ReadRows<daStockItem>(Holder(), query, kStockItemColumns,
                                     [](const daStockItem& o) { return o.StockItemId; });
    });
}

KeyedCollection<daStockOutward> daReadAll::GetStockOutward(Text StockID, Text ChallanNo) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockOutward.", [&] {
        auto query = daQuery::AllOf("StockOutward").EqualsIf(!IsBlank(StockID), "StockID", StockID);
        // A despatch has no challan column of its own: its challan number is
        // the document number of its stock header.
        if (!IsBlank(ChallanNo)) {
            query.Where(daQuery::Quote("StockID") + " IN (SELECT " + daQuery::Quote("StockID") + " FROM " +
                            daQuery::Quote("Stock") + " WHERE " + daQuery::Quote("DocNo") + " = ?)",
                        {Value(ChallanNo)});
        }
        return ReadRows<daStockOutward>(Holder(), query, kStockOutwardColumns,
                                        [](const daStockOutward& o) { return o.StockID; });
    });
}

KeyedCollection<daStockItemValue> daReadAll::GetStockItemValue(Text StockItemId, Text InvItemID) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockItemValue.", [&] {
        auto query = daQuery::AllOf("StockItemValue")
                         .EqualsIf(!IsBlank(StockItemId), "StockItemId", StockItemId)
                         .EqualsIf(!IsBlank(InvItemID), "InvItemID", InvItemID);
        return ReadRows<daStockItemValue>(Holder(), query, kStockItemValueColumns, [](const daStockItemValue& o) {
            return CompositeKey({o.StockItemId, o.InvItemID});
        });
    });
}

}  // namespace veltrano
