/*
 * Saves, changes and removes a purchase order together with its lines and terms, and works out its
 * number. Add, Edit and Delete run inside Guarded and return its result; a step that throws stops
 * the ones after it. Add writes the header, the lines, then the terms; Edit rewrites the header
 * alone; Delete removes the children before the header. Edit and Delete rely on the ChangeCount
 * the object holds, so it must be kept in step with the stored row.
 */
#include "business/orders/boPO.h"

#include "business/company/boPar.h"
#include "business/core/boStockState.h"
#include "business/items/boAttribute.h"
#include "business/items/boSalesTax.h"
#include "business/orders/OrderSaving.h"
#include "business/orders/boPoItems.h"
#include "business/parties/boParty.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/orders/OrderNumbering.h"
#include "data/orders/daPO.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

constexpr std::string_view kOrderType = "55";

// The columns Add and Edit share.
void FillHeader(boPO& o, daPO& row) {
    row.POId = o.OrderId;
    row.PONo = o.OrderNo;
    // An empty date is stored as it is; other text is parsed and written back in the one pattern,
    // so a malformed date raises before this row is written.
    row.PODate = o.OrderDate.empty() ? o.OrderDate : FormatDate(OrderDateOf(o.OrderDate), kDatePattern);
    row.PartyCode = o.Party()->PartyCode;
    row.contactperson = o.contactperson;
    row.Designation = o.Designation;
    row.PrintHeader = o.PrintHeader;
    row.PrintFooter = o.PrintFooter;
    row.Signatory = o.Signatory()->AttributeNo;
    row.Enclosure = o.Enclosure;
    row.POValue = o.POValue;
    row.EDGPPartyCode = o.EDGPParty()->PartyCode;
    row.BillToPartyCode = o.BillToParty()->PartyCode;
    row.CommAmt = o.CommAmt;
    row.CommJVNo = o.CommJVNo;
    row.CommJVYear = o.CommJVYear;
    row.CommJVDate = o.CommJVDate;
    row.CommJVAmt = o.CommJVAmt;
    row.OrderType = o.OrderType;
    row.RefSOID = o.RefSOID;
    row.SalesTaxId = o.SalesTax()->TaxID;
    row.ExDutyPercent = o.ExDutyPercent;
    row.DeliveryAt = o.DeliveryAt;
    row.CustomerPONo = o.CustomerPONo;
    row.EDGPReqd = o.EDGPReqd;
    row.Transporter = o.Transporter()->PartyCode;
    row.CustomerPODate = o.CustomerPODate;
}

}  // namespace

const std::shared_ptr<boPar>& boPO::POParameter() { return HeldObject(parameter_); }
const std::shared_ptr<boPOTCs>& boPO::POPaymentTerm() { return HeldObject(paymentTerms_); }
const std::shared_ptr<boPOTCs>& boPO::POCommertialTerm() { return HeldObject(commercialTerms_); }
const std::shared_ptr<boPoItems>& boPO::POItems() { return HeldObject(items_); }
const std::shared_ptr<boParty>& boPO::Transporter() { return HeldObject(transporter_); }
const std::shared_ptr<boSalesTax>& boPO::SalesTax() { return HeldObject(salesTax_); }
const std::shared_ptr<boParty>& boPO::BillToParty() { return HeldObject(billTo_); }
const std::shared_ptr<boParty>& boPO::EDGPParty() { return HeldObject(edgp_); }
const std::shared_ptr<boAttribute>& boPO::Signatory() { return HeldObject(signatory_); }
const std::shared_ptr<boParty>& boPO::Party() { return HeldObject(party_); }

std::string boPO::NumberOf() {
    boPar& par = *POParameter();
    // With automatic numbering off, the number the order holds is used as it stands and the date
    // is not looked at.
    if (!par.POAutoNumbering) return OrderNo;
    const Date date = OrderDateOf(OrderDate);
    Connection& db = *Holder()->Connection();
    OrderSettings settings;
    settings.autoNumbering = true;
    settings.numberStyle = par.PONumberStyle;
    settings.numberFormat = par.PONumberFormat;
    // Uses the year code as last set: Add refreshes it through FindOrderParameters beforehand,
    // while a lone NewOrderNo call takes what is there.
    return NextOrderNumber(db, "PO", "PONo", settings, gFinancialYearCode, date, AbbreviationOf(*Party(), db));
}

std::string boPO::NewOrderNo() {
    std::string number;
    // If NumberOf throws, the assignment never happens and the caller gets an empty text.
    Guarded("Business Object: boPO. Function: NewOrderNo", [&] { number = NumberOf(); });
    return number;
}

bool boPO::Add() {
    return Guarded("Business Object: boPO. Method: ADD", [&] {
        // Parsed first, so a bad date ends the Add before anything is read or written.
        const Date date = OrderDateOf(OrderDate);
        // Without a Par row the order keeps the parameters it holds, and a
        // fresh one numbers by hand.
        if (auto par = FindOrderParameters(Holder())) SetPOParameter(std::move(par));
        daPO row;
        row.Initial(Holder());
        const std::string id = row.GetMaxPOrderId(kOrderType, YearMonthCode(date));
        std::string number;
        // A numbering failure is shown as the numbering's own.
        RequireChild(Guarded("Business Object: boPO. Function: NewOrderNo", [&] { number = NumberOf(); }));
        if (TrimBlanks(number).empty()) throw Error(kErrValueRequired, kBusinessSource, "The order has no number.");
        // The object takes its id and number only now, so a failed or blank numbering leaves both
        // as they were.
        OrderId = id;
        OrderNo = number;
        // Through the orders' one writer: an empty code is stored empty, as
        // the order screen stores it.
        FillHeader(*this, row);
        row.InsertRecords();

        std::int32_t lineNo = 0;
        for (const auto& line : *POItems()) {
            line->POId = OrderId;
            line->POItemId = OrderChildId(OrderId, "01", lineNo);
            line->Initial(Holder());
            RequireChild(line->Add());
        }
        std::int32_t termNo = 0;
        // Both kinds of term share one table and so one counter: two commercial terms and one
        // payment term end in 02001, 02002 and 02003. Restarting it for the second list would
        // repeat ids.
        for (const auto* terms : {POCommertialTerm().get(), POPaymentTerm().get()}) {
            for (const auto& term : *terms) {
                term->POId = OrderId;
                term->TermsId = OrderChildId(OrderId, "02", termNo);
                term->Initial(Holder());
                RequireChild(term->Add());
            }
        }
        // This is the value a following Edit or Delete passes on as the count last seen.
        ChangeCount = 0;
    });
}

bool boPO::Edit() {
    return Guarded("Business Object: boPO. Method: Edit", [&] {
        RequireKey(OrderId, "OrderId");
        // Steps the stored counter before the header is written: an object holding 3 moves the row
        // to 4 and then itself to 4 below, so a second object still holding 3 is refused. Lines
        // and terms are not saved here.
        RequireOrderCounter(*Holder()->Connection(), kPurchaseOrderTables, OrderId, ChangeCount);
        daPO row;
        row.Initial(Holder());
        FillHeader(*this, row);
        row.UpdateRecords();
        ++ChangeCount;
    });
}

bool boPO::Delete() {
    return Guarded("Business Object: boPO. Method: Delete", [&] {
        RequireKey(OrderId, "OrderId");
        RequireOrderCounter(*Holder()->Connection(), kPurchaseOrderTables, OrderId, ChangeCount);
        // Receipts drawn on its lines would be left naming lines of no order.
        if (GoodsMovedAgainst(*Holder()->Connection(), kPurchaseOrderTables, OrderId) > 0)
            throw Error(kErrOrderHasGoods, kBusinessSource, GoodsMovedText(kPurchaseOrderTables.movedVerb));
        // Children go before the header, and only once the goods check has passed, so a refusal
        // there leaves every line in place.
        DeleteOrderChildren(*Holder(), daPoItem::kTable, "POItemId", "POId", OrderId);
        DeleteOrderChildren(*Holder(), daPOTC::kTable, "POTCId", "POId", OrderId);
        daPO row;
        row.Initial(Holder());
        row.POId = OrderId;
        row.DeleteRecords();
    });
}

}  // namespace veltrano
