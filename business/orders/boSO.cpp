/*
 * Saves, renumbers and deletes sales orders as a header row plus its line and term rows. Add draws
 * the id and number first, writes the header, then gives each line and term an id built on the
 * order's id before saving it. Edit and Delete first require the stored change counter to match
 * the one held. Failures inside are raised as exceptions and Guarded turns them into a false
 * result, so a step that fails stops the ones after it. Parties, tax head, parameters and
 * collections are reached through HeldObject accessors, whose results are used without a null
 * test.
 */
#include "business/orders/boSO.h"

#include "business/company/boPar.h"
#include "business/core/boStockState.h"
#include "business/items/boSalesTax.h"
#include "business/orders/OrderSaving.h"
#include "business/orders/boSOItems.h"
#include "business/parties/boParty.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/NumberStyles.h"
#include "data/core/StoredSerials.h"
#include "data/core/daCommon.h"
#include "data/orders/OrderNumbering.h"
#include "data/orders/daSO.h"
#include "data/orders/daSOItem.h"
#include "data/orders/daSOTC.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// Leads the order's id and is followed by its year and month: an order dated 15/04/2024 draws its
// serial under "65" and "2404". It is separate from the order's OrderType field.
constexpr std::string_view kOrderType = "65";

// The styles that mean more than their text in this series: its own year and
// month styles, the "O/" ones and the party styles that the company settings
// offer and the order screen numbers by, the serial alone, and any prefix
// with "/SrNo/FY" or "/SrNo/F-Y". Every other style - another series' "GRF/FY/"
// or "/FY" included - is the number's prefix exactly as written.
bool StyleHasRule(std::string_view style) {
    // These must match in full and in the same case, so "SO/FY/" has a rule but "GRF/FY/" does
    // not.
    for (std::string_view named : {"SO/FY/", "SO/FYMM/", "O/FY/", "O/FYMM/", "Serial No. Only"})
        if (style == named) return true;
    // Here the ending alone decides: "ABC/SrNo/FY" and "SO/Party/" both have a rule, whatever
    // stands before the tail.
    for (std::string_view tail : {"/SrNo/F-Y", "/SrNo/FY", "/Party/", "/Party/FY/"})
        if (style.ends_with(tail)) return true;
    return false;
}

// The columns Add and Edit share.
void FillHeader(boSO& o, daSO& row) {
    row.SOId = o.OrderId;
    row.SONo = o.OrderNo;
    // A date is parsed and written out again in the one stored pattern, so malformed text raises
    // an error before the row is written. Empty text skips the parsing and is stored empty.
    row.SODate = o.OrderDate.empty() ? o.OrderDate : FormatDate(OrderDateOf(o.OrderDate), kDatePattern);
    row.OrderType = o.OrderType;
    row.PartyCode = o.Party()->PartyCode;
    row.PartyPONo = o.PartyPONo;
    row.PartyPODate = o.PartyPODate;
    row.DeliveryDate = o.DeliveryDate;
    row.SalesTaxId = o.SalesTaxId()->TaxID;
    row.DispatchToCode = o.DispatchTo()->PartyCode;
    row.Transporter = o.Transporter()->PartyCode;
    row.SalesManCode = o.SalesMan()->PartyCode;
    row.BrokerCode = o.Broker()->PartyCode;
    row.CommAgentCode = o.CommAgent()->PartyCode;
    row.CommBasis = o.CommBasis;
    row.CommRate = o.CommRate;
    row.RateDifference = o.RateDifference;
    row.CommAmt = o.CommAmt;
    row.EDGPReqd = o.EDGPReqd;
    row.DeliveryAt = o.DeliveryAt;
    row.VendorCode = o.Vendor()->PartyCode;
}

}  // namespace

const std::shared_ptr<boPar>& boSO::SOParameter() { return HeldObject(parameter_); }
const std::shared_ptr<boSOTCs>& boSO::SOPaymentTerms() { return HeldObject(paymentTerms_); }
const std::shared_ptr<boSOTCs>& boSO::SOCommercialTerms() { return HeldObject(commercialTerms_); }
const std::shared_ptr<boSOItems>& boSO::SOItems() { return HeldObject(items_); }
const std::shared_ptr<boSalesTax>& boSO::SalesTaxId() { return HeldObject(salesTax_); }
const std::shared_ptr<boParty>& boSO::Party() { return HeldObject(party_); }
const std::shared_ptr<boParty>& boSO::Vendor() { return HeldObject(vendor_); }
const std::shared_ptr<boParty>& boSO::CommAgent() { return HeldObject(commAgent_); }
const std::shared_ptr<boParty>& boSO::Broker() { return HeldObject(broker_); }
const std::shared_ptr<boParty>& boSO::SalesMan() { return HeldObject(salesMan_); }
const std::shared_ptr<boParty>& boSO::Transporter() { return HeldObject(transporter_); }
const std::shared_ptr<boParty>& boSO::DispatchTo() { return HeldObject(dispatchTo_); }

// Raises its errors to the caller. Add uses this rather than NewOrderNo, so a numbering failure
// ends the save with its own message instead of arriving as an empty number.
std::string boSO::NumberOf() {
    boPar& par = *SOParameter();
    // With automatic numbering off the typed number is used as it stands, and neither the date nor
    // the database is looked at.
    if (!par.SOAutoNumbering) return OrderNo;
    const Date date = OrderDateOf(OrderDate);
    Connection& db = *Holder()->Connection();
    // A style without a rule, such as "GRF/FY/", becomes the literal prefix, with the serial after
    // it at the width taken from the number format. Sent to NextOrderNumber, it could be read as a
    // pattern instead of as text.
    if (!StyleHasRule(par.SONumberStyle))
        return NextStoredCode(db, "SO", "SONo", {par.SONumberStyle, SerialWidthOf(par.SONumberFormat), ""});
    OrderSettings settings;
    settings.autoNumbering = true;
    settings.numberStyle = par.SONumberStyle;
    settings.numberFormat = par.SONumberFormat;
    // The financial-year code is a library-wide value, not part of the settings built here, so it
    // has to be current before a number is drawn.
    return NextOrderNumber(db, "SO", "SONo", settings, gFinancialYearCode, date, AbbreviationOf(*Party(), db));
}

std::string boSO::NewOrderNo() {
    std::string number;
    // On an exception the assignment never happens and number stays empty, which is how a caller
    // recognises the failure.
    Guarded("Business Object: boSO. Function: NewOrderNo", [&] { number = NumberOf(); });
    return number;
}

bool boSO::Add() {
    return Guarded("Business Object: boSO. Method: ADD", [&] {
        // Parsed before anything else so that a bad date fails Add with no parameters read, no id
        // drawn and no row written.
        const Date date = OrderDateOf(OrderDate);
        // Has to come before NumberOf, which takes its style and format from SOParameter;
        // parameters set earlier by the caller are replaced.
        SetSOParameter(ReadOrderParameters(Holder()));

        daSO row;
        row.Initial(Holder());
        const std::string id = row.GetMaxSOrderID(kOrderType, YearMonthCode(date));
        const std::string number = NumberOf();
        // A number made of blanks alone is refused too, though a valid one is stored untrimmed.
        // Because id and number are still local variables, a failure up to this point leaves the
        // object's own values unchanged.
        if (TrimBlanks(number).empty()) throw Error(kErrValueRequired, kBusinessSource, "The order has no number.");
        OrderId = id;
        OrderNo = number;

        // Through the orders' one writer: an empty code is stored empty, as
        // the order screen stores it.
        FillHeader(*this, row);
        // Must follow FillHeader, which would overwrite it. The default goes into the row, and the
        // object's own CommBasis stays empty.
        if (row.CommBasis.empty()) row.CommBasis = "N";
        row.InsertRecords();

        std::int32_t lineNo = 0;
        for (const auto& line : *SOItems()) {
            line->SOId = OrderId;
            // The child's id starts with the order's id, so this cannot run until OrderId has been
            // set above.
            line->SOItemId = OrderChildId(OrderId, "01", lineNo);
            line->Initial(Holder());
            // A line's Add reports failure by its return value, so this check is what stops the
            // order from being saved with a line missing.
            RequireChild(line->Add());
        }
        // Declared outside both loops so that payment terms carry on from the last commercial
        // term. Restarting at 0 would give the two kinds the same ids, as both use the "02" group.
        std::int32_t termNo = 0;
        for (const auto* terms : {SOCommercialTerms().get(), SOPaymentTerms().get()}) {
            for (const auto& term : *terms) {
                term->SOId = OrderId;
                term->SOTCId = OrderChildId(OrderId, "02", termNo);
                term->Initial(Holder());
                RequireChild(term->Add());
            }
        }
        // Matches the counter of a newly written row, so the same object can go on to Edit or
        // Delete without being read again.
        ChangeCount = 0;
    });
}

bool boSO::Edit() {
    return Guarded("Business Object: boSO. Method: Edit", [&] {
        RequireKey(OrderId, "OrderId");
        // Checked before the update, so an order saved elsewhere since it was read is not
        // overwritten.
        RequireOrderCounter(*Holder()->Connection(), kSalesOrderTables, OrderId, ChangeCount);
        daSO row;
        row.Initial(Holder());
        FillHeader(*this, row);
        row.UpdateRecords();
        // Keeps the object in step with its row for a second Edit. An exception from UpdateRecords
        // skips this line, so a failed save leaves the count as it was.
        ++ChangeCount;
    });
}

bool boSO::Delete() {
    return Guarded("Business Object: boSO. Method: Delete", [&] {
        RequireKey(OrderId, "OrderId");
        RequireOrderCounter(*Holder()->Connection(), kSalesOrderTables, OrderId, ChangeCount);
        // Despatches drawn on its lines would be left naming lines of no order.
        if (GoodsMovedAgainst(*Holder()->Connection(), kSalesOrderTables, OrderId) > 0)
            throw Error(kErrOrderHasGoods, kBusinessSource, GoodsMovedText(kSalesOrderTables.movedVerb));
        // Children go before the header and are found by the order's id in the table, so the
        // collections need not be loaded for a Delete.
        DeleteOrderChildren(*Holder(), daSOItem::kTable, "SOItemId", "SOId", OrderId);
        DeleteOrderChildren(*Holder(), daSOTC::kTable, "SOTCId", "SOId", OrderId);
        daSO row;
        row.Initial(Holder());
        row.SOId = OrderId;
        row.DeleteRecords();
    });
}

}  // namespace veltrano
