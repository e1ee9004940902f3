// Readers of purchase and sales orders: headers (PO, SO), lines (POItem,
// SOItem) and terms (POTC, SOTC). The first argument adds its condition when
// it is not empty (blanks count as a value), the second when it is not blank.
// Only the id columns are read unguarded; the writers always fill them.
// Query text spells tables and columns as the schema does (the server matches
// quoted names exactly); rows are read by the names the readers use, which
// the recordset matches without case.
//
// Headers are keyed by their document numbers (PONo, SONo), lines and terms
// by their own ids. The order tables hold each number once (compared without
// case), so no two headers meet under one key.
#include "data/core/daReadAll.h"

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/orders/daPO.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"
#include "data/orders/daSO.h"
#include "data/orders/daSOItem.h"
#include "data/orders/daSOTC.h"

namespace veltrano {

namespace {

// Each entry pairs a column with the member it fills, its type and, where a guard is given, what a
// Null reads as. Dates are read as text, so an order without a customer PO date gives empty text.
// A Null amount reads 0 and cannot be told from a stored 0 afterwards. PONo is guarded too, and
// the text read here is what GetPO uses as the row's key.
const ReadColumn<daPO> kPOColumns[] = {
    {"POId", &daPO::POId},
    {"PONo", &daPO::PONo, ColumnType::Text, TextGuard()},
    {"PODate", &daPO::PODate, ColumnType::Text, TextGuard()},
    {"PartyCode", &daPO::PartyCode, ColumnType::Text, TextGuard()},
    {"ContactPerson", &daPO::contactperson, ColumnType::Text, TextGuard()},
    {"Designation", &daPO::Designation, ColumnType::Text, TextGuard()},
    {"PrintHeader", &daPO::PrintHeader, ColumnType::Text, TextGuard()},
    {"PrintFooter", &daPO::PrintFooter, ColumnType::Text, TextGuard()},
    {"Signatory", &daPO::Signatory, ColumnType::Long, ZeroGuard()},
    {"Enclosure", &daPO::Enclosure, ColumnType::Text, TextGuard()},
    {"POValue", &daPO::POValue, ColumnType::Double, ZeroGuard()},
    {"EDGPPartyCode", &daPO::EDGPPartyCode, ColumnType::Text, TextGuard()},
    {"BillToPartyCode", &daPO::BillToPartyCode, ColumnType::Text, TextGuard()},
    {"CommAmt", &daPO::CommAmt, ColumnType::Double, ZeroGuard()},
    {"CommJVNo", &daPO::CommJVNo, ColumnType::Text, TextGuard()},
    {"CommJVYear", &daPO::CommJVYear, ColumnType::Long, ZeroGuard()},
    {"CommJVDate", &daPO::CommJVDate, ColumnType::Text, TextGuard()},
    {"CommJVAmt", &daPO::CommJVAmt, ColumnType::Double, ZeroGuard()},
    {"OrderType", &daPO::OrderType, ColumnType::Integer, ZeroGuard()},
    {"RefSOID", &daPO::RefSOID, ColumnType::Text, TextGuard()},
    {"SalesTaxId", &daPO::SalesTaxId, ColumnType::Text, TextGuard()},
    {"ExDutyPercent", &daPO::ExDutyPercent, ColumnType::Double, ZeroGuard()},
    {"DeliveryAt", &daPO::DeliveryAt, ColumnType::Text, TextGuard()},
    {"CustomerPONo", &daPO::CustomerPONo, ColumnType::Text, TextGuard()},
    {"EDGPReqd", &daPO::EDGPReqd, ColumnType::Boolean, FalseGuard()},
    {"Transporter", &daPO::Transporter, ColumnType::Text, TextGuard()},
    {"CustomerPODate", &daPO::CustomerPODate, ColumnType::Text, TextGuard()},
};

// A Null EDGPReqd reads false and a Null OrderType reads 0, the same as rows that store those
// values. The delivery date of a sales order belongs to this header, whereas a purchase order has
// one on each line (kPoItemColumns).
const ReadColumn<daSO> kSOColumns[] = {
    {"SOId", &daSO::SOId},
    {"SONo", &daSO::SONo, ColumnType::Text, TextGuard()},
    {"SODate", &daSO::SODate, ColumnType::Text, TextGuard()},
    {"PartyCode", &daSO::PartyCode, ColumnType::Text, TextGuard()},
    {"OrderType", &daSO::OrderType, ColumnType::Integer, ZeroGuard()},
    {"PartyPONo", &daSO::PartyPONo, ColumnType::Text, TextGuard()},
    {"PartyPODate", &daSO::PartyPODate, ColumnType::Text, TextGuard()},
    {"DeliveryDate", &daSO::DeliveryDate, ColumnType::Text, TextGuard()},
    {"SalesTaxID", &daSO::SalesTaxId, ColumnType::Text, TextGuard()},
    {"DispatchToCode", &daSO::DispatchToCode, ColumnType::Text, TextGuard()},
    {"Transporter", &daSO::Transporter, ColumnType::Text, TextGuard()},
    {"SalesManCode", &daSO::SalesManCode, ColumnType::Text, TextGuard()},
    {"BrokerCode", &daSO::BrokerCode, ColumnType::Text, TextGuard()},
    {"CommAgentCode", &daSO::CommAgentCode, ColumnType::Text, TextGuard()},
    {"CommBasis", &daSO::CommBasis, ColumnType::Text, TextGuard()},
    {"CommRate", &daSO::CommRate, ColumnType::Double, ZeroGuard()},
    {"RateDifference", &daSO::RateDifference, ColumnType::Double, ZeroGuard()},
    {"CommAmt", &daSO::CommAmt, ColumnType::Double, ZeroGuard()},
    {"EDGPReqd", &daSO::EDGPReqd, ColumnType::Boolean, FalseGuard()},
    {"DeliveryAt", &daSO::DeliveryAt, ColumnType::Text, TextGuard()},
    {"VendorCode", &daSO::VendorCode, ColumnType::Text, TextGuard()},
};

// POItemId and POId have no guard: a line with a Null in either fails the read instead of coming
// back without its key or its order. The guarded numbers read 0 for Null, so an AgreedRate of 0
// may mean that no rate was stored.
const ReadColumn<daPoItem> kPoItemColumns[] = {
    {"POItemId", &daPoItem::POItemId},
    {"POId", &daPoItem::POId},
    {"Itemcode", &daPoItem::ItemCode, ColumnType::Text, TextGuard()},
    {"Narration", &daPoItem::Narration, ColumnType::Text, TextGuard()},
    {"Quantity", &daPoItem::Quantity, ColumnType::Double, ZeroGuard()},
    {"Rate", &daPoItem::Rate, ColumnType::Double, ZeroGuard()},
    {"DiscPercent", &daPoItem::DiscPercent, ColumnType::Double, ZeroGuard()},
    {"SalesTaxID", &daPoItem::SalesTaxId, ColumnType::Text, TextGuard()},
    {"SalesTax", &daPoItem::SalesTax, ColumnType::Double, ZeroGuard()},
    {"ConfirmationNo", &daPoItem::ConfirmationNo, ColumnType::Text, TextGuard()},
    {"AgreedRate", &daPoItem::AgreedRate, ColumnType::Double, ZeroGuard()},
    {"DeliveryDate", &daPoItem::DeliveryDate, ColumnType::Text, TextGuard()},
};

// The SalesTax column fills the member SalesTaxRate here, while in daPoItem column and member
// share the name SalesTax. Code copied between the two line types has to allow for that.
const ReadColumn<daSOItem> kSOItemColumns[] = {
    {"SOItemId", &daSOItem::SOItemId},
    {"SOId", &daSOItem::SOId},
    {"Itemcode", &daSOItem::ItemCode, ColumnType::Text, TextGuard()},
    {"Narration", &daSOItem::Narration, ColumnType::Text, TextGuard()},
    {"Quantity", &daSOItem::Quantity, ColumnType::Double, ZeroGuard()},
    {"Rate", &daSOItem::Rate, ColumnType::Double, ZeroGuard()},
    {"DiscPercent", &daSOItem::DiscPercent, ColumnType::Double, ZeroGuard()},
    {"SalesTaxID", &daSOItem::SalesTaxId, ColumnType::Text, TextGuard()},
    {"SalesTax", &daSOItem::SalesTaxRate, ColumnType::Double, ZeroGuard()},
    {"ConfirmationNo", &daSOItem::ConfirmationNo, ColumnType::Text, TextGuard()},
    {"AgreedRate", &daSOItem::AgreedRate, ColumnType::Double, ZeroGuard()},
};

// A Null AttributeType reads as empty text, but an SQL equality never holds for Null. Such a term
// therefore comes back only from a GetPOTC call without a term type.
const ReadColumn<daPOTC> kPOTCColumns[] = {
    {"POTCId", &daPOTC::POTCId},
    {"POId", &daPOTC::POId},
    {"AttributeType", &daPOTC::AttributeType, ColumnType::Text, TextGuard()},
    {"Narration", &daPOTC::Narration, ColumnType::Text, TextGuard()},
};

// Entry for entry the counterpart of kPOTCColumns, with the sales order's ids in place of the
// purchase order's.
const ReadColumn<daSOTC> kSOTCColumns[] = {
    {"SOTCId", &daSOTC::SOTCId},
    {"SOId", &daSOTC::SOId},
    {"AttributeType", &daSOTC::AttributeType, ColumnType::Text, TextGuard()},
    {"Narration", &daSOTC::Narration, ColumnType::Text, TextGuard()},
};

// The filter every order reader shares: the owner (or number) when not
// empty, then the second column when its argument is not blank.
daQuery OrderQuery(std::string_view table, std::string_view firstColumn, std::string_view first,
                   std::string_view secondColumn, std::string_view second) {
    // With neither condition added the query covers the whole table. It names no sort order,
    // unlike most of the lot readers, so the database may return the rows in any order.
    auto query = daQuery::AllOf(table);
    // The two tests differ for an argument of blanks: a first of "  " is compared as it stands,
    // while a second of "  " adds nothing. When both conditions apply, a row must meet both. The
    // tests only decide whether a condition is added; the value is passed on untrimmed.
    query.EqualsIf(!IsEmpty(first), firstColumn, first).EqualsIf(!IsBlank(second), secondColumn, second);
    // The chained calls change this local in place and their result is dropped, so the conditions
    // are carried by the query returned here.
    return query;
}

}  // namespace

// An empty POId with a POItemId finds one line without knowing its order; both empty reads the
// lines of every order. Keying by the line's own id keeps two lines for the same item apart.
KeyedCollection<daPoItem> daReadAll::GetPoItem(Text POId, Text POItemId) {
    return WithLocation("Data Acces:daReadAll . Function: GetPoItem.", [&] {
        return ReadRows<daPoItem>(Holder(), OrderQuery("POItem", "POId", POId, "POItemId", POItemId),
                                  kPoItemColumns, [](const daPoItem& o) { return o.POItemId; });
    });
}

// The second argument is a term type, not a row id, so one call can return several terms. They are
// keyed by POTCId because the type may repeat within an order.
KeyedCollection<daPOTC> daReadAll::GetPOTC(Text POId, Text TermType) {
    return WithLocation("Data Acces:daReadAll . Function: GetPOTC.", [&] {
        return ReadRows<daPOTC>(Holder(), OrderQuery("POTC", "POId", POId, "AttributeType", TermType),
                                kPOTCColumns, [](const daPOTC& o) { return o.POTCId; });
    });
}

// The number comes first and the id second, so a lookup by id is GetPO("", id). The result is
// still keyed by PONo: a caller who asked by id will not find the order under that id.
KeyedCollection<daPO> daReadAll::GetPO(Text PONo, Text POId) {
    return WithLocation("Data Acces:daReadAll . Function: GetPO.", [&] {
        return ReadRows<daPO>(Holder(), OrderQuery("PO", "PONo", PONo, "POId", POId), kPOColumns,
                              [](const daPO& o) { return o.PONo; });
    });
}

// Given both a number and an id, the header must match both, and a number paired with another
// order's id gives an empty collection. Only the header is read; its SOId, not the SONo key, is
// what GetSOItem and GetSOTC take to read the rest.
KeyedCollection<daSO> daReadAll::GetSO(Text SONo, Text SOId) {
    return WithLocation("Data Acces:daReadAll . Function: GetSO.", [&] {
        return ReadRows<daSO>(Holder(), OrderQuery("SO", "SONo", SONo, "SOId", SOId), kSOColumns,
                              [](const daSO& o) { return o.SONo; });
    });
}

// SOId is the header's id. Passing the order number here compares it with the id column.
KeyedCollection<daSOItem> daReadAll::GetSOItem(Text SOId, Text SOItemId) {
    return WithLocation("Data Acces:daReadAll . Function: GetSOItem.", [&] {
        return ReadRows<daSOItem>(Holder(), OrderQuery("SOItem", "SOId", SOId, "SOItemId", SOItemId),
                                  kSOItemColumns, [](const daSOItem& o) { return o.SOItemId; });
    });
}

// A blank TermType gives all terms of the order, and an empty SOId with a type gives the terms of
// that type across all orders. The SOTCId key keeps them apart in both cases.
KeyedCollection<daSOTC> daReadAll::GetSOTC(Text SOId, Text TermType) {
    return WithLocation("Data Acces:daReadAll . Function: GetSOTC.", [&] {
        return ReadRows<daSOTC>(Holder(), OrderQuery("SOTC", "SOId", SOId, "AttributeType", TermType),
                                kSOTCColumns, [](const daSOTC& o) { return o.SOTCId; });
    });
}

}  // namespace veltrano
