/*
 * Carries one sales invoice from screen to database and back: header, line grid, charge and
 * discount grids and tax head are held as one document that is checked, stored, shown again or
 * deleted. Ok recalculates, then hands over by mode to the add, change or delete path, and each of
 * these asks and validates first and does its writing in one RunSave body. What was asked outside
 * that body (the number, receipts, credit) is settled again inside it, since other users may save
 * in between. LoadInvoice leaves behind the invoice id, the change count and the receipt lock that
 * a later change or delete relies on. ClearScreen returns everything to an empty document after a
 * save or a failed load.
 */
#include "app/sales/SalesInvoiceRules.h"

#include "app/sales/InvoiceShared.h"

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_CreditCheck.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/sales/InvoiceChargeGrids.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/sales/daInvoiceDetail.h"
#include "data/sales/daInvoiceHeader.h"
#include "data/stock/daStockItemValue.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// A cell for which the grid has no number counts as 0, so the tests against 0 in ValidateInvoice
// catch an empty cell as well as a typed zero.
double Num(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }
std::string Money(double value) { return FormatNumber(value, "0.00"); }

// An invoice number is unique only together with its year, so both make up the key.
std::vector<ColumnValue> HeaderKey(const std::string& no, int year) {
    return {{"InvoiceNo", Value(no)}, {"Year", Value(static_cast<long long>(year))}};
}

// 10.3 - 0.1 is 10.2, not the binary remainder of the subtraction.
double Significant15(double value) {
    // Zero has no logarithm, and an infinity or a NaN no count of digits, so these go back as they
    // came.
    if (value == 0 || !std::isfinite(value)) return value;
    // Decimals that leave 15 significant digits: for 10.2 the logarithm floors to 1, giving 13
    // decimals; for 0.05 it floors to -2, giving 16.
    const int digits = 15 - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return RoundHalfAway(value, digits);
}

}  // namespace

// The grids are laid out before the settings are applied to them, and the events are wired last,
// once both are in place. No mode is set and no document cleared here; that comes with SetMode.
SalesInvoiceRules::SalesInvoiceRules(ZRGBL& g, std::string invoiceKind)
    : g_(g), dnsInvoiceID_(std::move(invoiceKind)), lines_(sicol::kCount, 1), totals_(5, 10), discounts_(2, 4),
      taxHeads_(std::make_unique<clsTaxs>(g)) {
    LayOutGrids();
    const bool autoRoundOff = ReadAutoRoundOff(g_);
    // Gross rate and discount entry is on only when the setting reads -1; without a system
    // database the setting is not asked for and the plain rate is used.
    const bool gross = g_.gSystemDb && Val(g_.GetSetting("INVGROSSDISC", "INVDETGROSSDISC")) == -1;
    bool per = false;
    if (g_.gCompanyDb) {
        // Only the first row of Par is looked at; no row, or a null in it, leaves the per-unit
        // requirement off.
        Recordset rs = g_.gCompanyDb->Query("SELECT \"PerUOMReqd\" FROM \"Par\"");
        if (!rs.Eof() && !rs["PerUOMReqd"].IsNull()) per = ReadBool(rs["PerUOMReqd"]);
    }
    ApplyInvoiceSettings(autoRoundOff, gross, per);
    WireEvents();
}

// Defined here because the tax objects are held by unique_ptr, which needs their full classes to
// delete them.
SalesInvoiceRules::~SalesInvoiceRules() = default;

// Clears the screen too, so a mode can't be changed while keeping the document. OK is set last and
// afresh; LockForReceipts may switch it off again once an invoice is loaded for deletion.
void SalesInvoiceRules::SetMode(FormMode m) {
    mode = m;
    ClearScreen();
    // A year already carried forward stays open for late entries; the save
    // says what carries them into the next year.
    okEnabled_ = m != FormMode::Inquiry;
}

// Drops the document but keeps the mode, the sales account and the receipt lock flag. The number,
// the id and the shown invoice go together: with shown_ empty, ModifyInvoice and DeleteInvoice
// have no loaded invoice to act on.
void SalesInvoiceRules::ClearScreen() {
    header = SalesInvoiceHeader{};
    offered_.Clear();
    currentSInvID_ = "0";
    shown_.reset();
    postedTaxAccount_.clear();
    generalOnly_ = false;
    // Going down to no rows first discards the old lines; the single row added after that is blank
    // and ready for entry.
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(1);
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    header.invoiceDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, true), "dd/MM/yyyy HH:mm");
    ResetChargeGrids(totals_, discounts_);
    lineSubTotal_ = 0;
    // The account is filled only when there is none, so the one used for the last invoice stays
    // for the next.
    if (salesAccountCode_.empty()) salesAccountCode_ = OfferedSalesAccount(g_, defaultSalesAccount);
    ReadDefaultTaxHead();
    CalculateTotals();
    // Set after the calculation, so an empty invoice shows 0.00 in both whatever CalculateTotals
    // left there.
    header.totalAmt = "0.00";
    header.totalQty = "0.00";
}

// Without a default id the invoice is left with no head, and ValidateInvoice then asks for one.
// With a default, ChooseTaxHead does the work and its answer is not needed here.
void SalesInvoiceRules::ReadDefaultTaxHead() {
    taxHeads_->Clear();
    if (TrimBlanks(defaultTaxId).empty()) {
        currentTaxID_.clear();
        currentTax_.reset();
        return;
    }
    ChooseTaxHead(defaultTaxId);
}

bool SalesInvoiceRules::ChooseTaxHead(std::string_view taxId) {
    // The id and the head move together: an id that reads no head leaves the
    // invoice on the head it had.
    if (TrimBlanks(taxId).empty()) return false;
    // The read goes into a local collection so that a failed one touches nothing of the invoice.
    // The chosen head is built as an object of its own, because the collection ends with this
    // call.
    clsTaxs heads(g_);
    if (heads.ReadAll(taxId, 0) == 0 || heads.Count() == 0) return false;
    currentTax_ = std::make_unique<clsTax>(heads.Item(1));
    // The id is taken from the head that was read, not from the argument, so the two members agree
    // even when the argument was written differently.
    currentTaxID_ = currentTax_->TaxID;
    ShowTaxHead();
    return true;
}

// With no party found the credit days are emptied and the answer of ShowInvoiceParty is passed on.
// With one, its credit days are shown first and CreditLeft runs after, because the due date is
// worked out from them; a party without credit days gives an empty credit field.
bool SalesInvoiceRules::PartyLeft() {
    std::optional<InvoiceParty> party;
    const bool accepted = ShowInvoiceParty(g_, header.party, header.partyName, header.partyBalance, party);
    if (!party) {
        header.credit.clear();
        return accepted;
    }
    header.credit = party->creditDays ? FormatNumber(*party->creditDays, "0") : std::string();
    CreditLeft();
    return true;
}

void SalesInvoiceRules::CreditLeft() { ApplyCreditDays(header.credit, header.dueDate, header.invoiceDate); }
void SalesInvoiceRules::BrokerLeft() { ShowPartyOfType(g_, header.brokerCode, header.brokerName, "BR", false); }
void SalesInvoiceRules::SalesManLeft() {
    ShowPartyOfType(g_, header.salesManCode, header.salesManName, "SM", false);
}

void SalesInvoiceRules::DisplaySpecs(bool on) {
    for (int c : {sicol::kName, sicol::kNarration, sicol::kBasicSpecs, sicol::kAddlSpecs, sicol::kAfterDiscRate,
                  sicol::kBeforeTaxRate, sicol::kAfterTaxRate, sicol::kNetRate}) {
        // The width is chosen by column position: columns up to kAddlSpecs get 20, the rate
        // columns after it 10.375. A new column in the list, or a change in the order of the
        // constants, has to respect that boundary. Widths are left alone when hiding.
        if (on) lines_.SetColumnWidth(c, c <= sicol::kAddlSpecs ? 20 : 10.375);
        lines_.SetColumnHidden(c, !on);
    }
}

// Used twice by AddInvoice when a typed number is replaced: once to propose and once inside the
// save. The second answer can differ from the first if another invoice was stored meanwhile.
std::string SalesInvoiceRules::GetAutoInvoiceNo() const {
    return NextInvoiceNo(g_, header.invoiceDate, header.invoiceNo);
}

void SalesInvoiceRules::DateLeft() { offered_.Offer(g_, mode == FormMode::New, header.invoiceDate, header.invoiceNo); }

// The lock is remembered in every mode but switches OK off only for a delete. A change stays
// possible on a locked invoice, where generalOnly_ limits what ModifyInvoice writes.
void SalesInvoiceRules::LockForReceipts(bool locked) {
    locked_ = locked;
    if (mode == FormMode::Delete) okEnabled_ = !locked;
}

// ---- checks ----------------------------------------------------------------

bool SalesInvoiceRules::Refuse(const std::string& text, SalesFocus focus, int row, int col) {
    // Returns false in every case, so a check can end with a single return statement. A refusal
    // without a field to go to gets the stronger icon; the grid cell is made active only when both
    // row and column are given, and the grid takes the column first.
    ShowMessage(text, focus == SalesFocus::None ? Icon::Exclamation : Icon::Information);
    focus_ = focus;
    focusRow_ = row;
    if (row > 0 && col > 0) lines_.SetActiveCell(col, row);
    return false;
}

// Stops at the first failure, so the clerk sees one message at a time and lands on its field. It
// runs before the transaction because it may ask or show a board. The totals must be up to date by
// then, since the credit check uses header.totalAmt.
bool SalesInvoiceRules::ValidateInvoice() {
    focus_ = SalesFocus::None;
    focusRow_ = 0;
    // Level 0 is refused a change only; entering a new invoice passes this test.
    if (g_.gUserLevel == 0 && mode == FormMode::Modify)
        return Refuse("You are not authorised to change the transaction.", SalesFocus::None);
    if (auto refused = CheckInvoiceNoAndDate(g_, header.invoiceNo, header.invoiceDate, mode == FormMode::New))
        return Refuse(refused->text, refused->onNumber ? SalesFocus::InvoiceNo : SalesFocus::InvoiceDate);
    if (salesAccountCode_.empty()) return Refuse("Please select a valid invoice type.", SalesFocus::SalesAccount);
    if (header.party.empty()) return Refuse("Please enter a valid Party Code.", SalesFocus::Party);
    if (LastLineRow() < 1) return Refuse("Cannot Create Transaction Without An Item.", SalesFocus::Lines);
    for (int r = 1; r <= LastLineRow(); ++r) {
        const std::string n = std::to_string(r);
        if (lines_.Text(sicol::kChallanNo, r).empty())
            return Refuse("Please enter valid Challan Number in Row # " + n, SalesFocus::Lines, r, sicol::kChallanNo);
        if (lines_.Text(sicol::kItemCode, r).empty())
            return Refuse("Please enter valid item in Row # " + n, SalesFocus::Lines, r, sicol::kItemCode);
        if (Num(lines_, sicol::kQty, r) == 0)
            return Refuse("Please enter item quantity greater than zero in Row # " + n, SalesFocus::Lines, r,
                          sicol::kQty);
        // WriteInvoiceLines divides the rate by this figure to get the base rate, so zero can't go
        // through.
        if (Num(lines_, sicol::kPer, r) == 0)
            return Refuse("Please enter Per Unit greater than zero in Row # " + n, SalesFocus::Lines, r, sicol::kPer);
        // With gross discounts on, the rate is derived, so the entered gross rate is checked
        // instead. A discount of 12 on a gross rate of 10 would give a rate of -2, hence the extra
        // look at the sign of the amount.
        if (useGrossDiscount_) {
            if (Num(lines_, sicol::kGrossRate, r) == 0)
                return Refuse("Please enter Gross Rate greater than zero in Row # " + n, SalesFocus::Lines, r,
                              sicol::kGrossRate);
            if (Num(lines_, sicol::kAmount, r) < 0)
                return Refuse("Amount can not be Negative In Row " + n, SalesFocus::Lines, r, sicol::kAmount);
        } else if (Num(lines_, sicol::kRate, r) == 0) {
            return Refuse("Please enter Rate greater than zero in Row # " + n, SalesFocus::Lines, r, sicol::kRate);
        }
    }
    // Emptied first so that no answer from an earlier attempt is left when checking is off. The
    // result is kept for RecheckCreditInside, which is given what the clerk was told here.
    creditAsked_ = {};
    if (checkCredit) {
        creditAsked_ = CheckCreditLimit(g_, header.party, Val(header.totalAmt), header.invoiceNo);
        const CreditCheckResult& credit = creditAsked_;
        // A flagged party always brings up the report, but the save stops only if the result also
        // says it may not be saved; otherwise the report is a warning and the checks go on.
        if (credit.ran && credit.flagged) {
            CurrentPrompt().Board("Message Board", credit.report);
            if (!credit.maySave) {
                focus_ = SalesFocus::None;
                return false;
            }
        }
    }
    // PostBill dereferences the tax head without a test of its own, so no save may get past this
    // point without one.
    if (TrimBlanks(currentTaxID_).empty() || !currentTax_)
        return Refuse("Please select a valid Sales Tax", SalesFocus::TaxHead);
    return true;
}

// ---- saves -----------------------------------------------------------------

bool SalesInvoiceRules::RunSave(const std::function<std::optional<Refusal>(Connection&)>& body) {
    // The body answers nullopt to go through or a Refusal to stop. The refusal carries its field
    // and row, so the clerk is led to the cause just as by Refuse, though without a grid column.
    return voucher::RunSave(
        g_, body,
        [&](const Refusal& refused) {
            focus_ = refused.focus;
            focusRow_ = refused.row;
            ShowMessage(refused.text, Icon::Information);
        },
        {ShowInvoiceSaveFailure});
}

// Needs the final invoice number, the id in currentSInvID_ and a date, which is dereferenced; the
// callers have settled all three before.
void SalesInvoiceRules::WriteHeader(bool adding) {
    daInvoiceHeader h;
    // Number and year come first because on a change they are all that ReadRecord has to find the
    // stored row by.
    h.InvoiceNo = header.invoiceNo;
    h.Year = g_.gYearCode;
    auto holder = CompanyHolder(g_);
    if (!adding) ReadRecord(holder.get(), h);  // the columns this screen never writes stay
    h.SInvID = currentSInvID_;
    // Written only once. On a change the stored amount received must survive, as it comes from
    // receipts and not from this screen.
    if (adding) {
        h.InvoiceType = dnsInvoiceID_;
        h.AmountReceived = 0;
    }
    h.InvoiceDate = ToIsoText(*header.invoiceDate);
    h.SalesAccount = salesAccountCode_;
    h.PartyCode = header.party;
    h.TaxAccount = currentTax_ ? currentTax_->PostTxnAccCode : std::string();
    h.Credit = ToInt32(Val(header.credit));
    h.OrderNo = header.orderNo;
    h.OrderDate = header.orderDate ? FormatDate(*header.orderDate, kDatePattern) : std::string();
    h.BrokerCode = header.brokerCode;
    h.SalesManCode = header.salesManCode;
    h.Remarks = header.remarks;
    TakeChargeFigures(h, totals_);
    h.PreTaxAmt1 = Num(totals_, sitot::kAmount, sitot::kPreTax);
    h.ForwardChargesDesc = totals_.Text(sitot::kDesc, sitot::kForward);
    h.PreTaxDesc1 = totals_.Text(sitot::kDesc, sitot::kPreTax);
    h.SalesTaxId = currentTax_ ? currentTax_->TaxID : std::string();
    TakeDiscountFigures(h, discounts_);
    // Entries 0 and 1 become P and A, anything else a blank; LoadInvoice turns the letter back
    // through InvoiceStatusEntry.
    h.Status = header.status == 0 ? "P" : header.status == 1 ? "A" : "";
    WriteInvoiceHeaderRow(holder.get(), h, adding);
}

// Builds and checks every line first and inserts only when all have passed. The first line that
// asks for more than its challan line has left ends the work with a refusal naming its row. The id
// and number of the invoice must already be set.
std::optional<SalesInvoiceRules::Refusal> SalesInvoiceRules::WriteInvoiceLines(Connection& db, bool adding) {
    // A new invoice's id and number hold nothing yet (a number in use has
    // already failed the header), so only a change clears the old rows.
    if (!adding) {
        // The old detail rows must be gone before the check below. With 100 dispatched, 60 of it
        // on this invoice and a change to 80, leaving them would count 60 + 80 = 140 and refuse;
        // without them 80 passes. The valuation rows are found by the invoice id that starts their
        // key.
        DeleteRowsUnderPrefix(db, "StockItemValue", "InvItemID", ChildPrefix(currentSInvID_));
        db.Execute("DELETE FROM \"InvoiceDetail\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                   {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
    }
    auto holder = CompanyHolder(g_);
    // The locking clause differs between database engines, so its text comes from the dialect and
    // is appended to the query below.
    const std::string forUpdate(Dialect(db).ForUpdate());
    // The lines are checked first and written together: one statement a
    // table keeps the engine's place in each index from one line to the
    // next, where a statement a line sought every index from its root, and
    // that seek cost more the more invoices the year held. What earlier
    // lines of this invoice take from a challan line counts in the check of
    // a later one, as it did when each was stored before the next was read.
    std::vector<daInvoiceDetail> details;
    std::vector<daStockItemValue> values;
    for (int n = 1; n <= LastLineRow(); ++n) {
        // The same id goes into the detail row and the valuation row; LoadInvoice joins the two
        // tables on it.
        const std::string lineId = ChildId(currentSInvID_, n);
        daInvoiceDetail d;
        d.InvoiceNo = header.invoiceNo;
        d.Year = g_.gYearCode;
        d.EntryNo = n;
        d.SInvItemID = lineId;
        d.StockItemId = lines_.Text(sicol::kStockItemID, n);
        d.Quantity = Num(lines_, sicol::kQty, n);
        d.PerUnitOfMeasure = Num(lines_, sicol::kPer, n);
        if (useGrossDiscount_) {
            d.GrossRate = Num(lines_, sicol::kGrossRate, n);
            d.GrossDisc = Num(lines_, sicol::kGrossDisc, n);
            d.Rate = Significant15(d.GrossRate - d.GrossDisc);
        } else {
            // Both rates get the same figure and the discount 0, so gross rate less discount
            // equals the rate whichever way the invoice was entered.
            d.Rate = d.GrossRate = Num(lines_, sicol::kRate, n);
            d.GrossDisc = 0;
        }
        d.DiscPercent = Num(lines_, sicol::kDiscPct, n);
        d.Surcharge = Num(lines_, sicol::kSC, n);
        d.ED = Num(lines_, sicol::kED, n);
        // What the challan line still has to invoice is read again under its
        // lock, so two invoices saved at once cannot both bill the same rest:
        // the line and what is invoiced of it in one statement. A line gone
        // holds nothing, and what is still invoiced of it is summed apart.
        Recordset line = db.Query("SELECT si.\"Quantity\", (SELECT SUM(d.\"Quantity\") FROM \"InvoiceDetail\" d"
                                  " WHERE d.\"StockItemId\" = si.\"StockItemId\") FROM \"StockItem\" si"
                                  " WHERE si.\"StockItemId\" = ?" + forUpdate,
                                  {d.StockItemId});
        const double dispatched = line.Eof() ? 0 : line.Field(0).DoubleOr(0);
        double invoiced =
            line.Eof() ? db.Scalar("SELECT SUM(\"Quantity\") FROM \"InvoiceDetail\" WHERE \"StockItemId\" = ?",
                                   {d.StockItemId})
                             .DoubleOr(0)
                       : line.Field(1).DoubleOr(0);
        // Lines of this invoice that have passed are not in the table yet, so the sum just read
        // lacks them. Ids are matched without regard to case.
        for (const daInvoiceDetail& earlier : details)
            if (EqualsNoCase(earlier.StockItemId, d.StockItemId)) invoiced += earlier.Quantity;
        if (CompareAmounts(invoiced + d.Quantity, dispatched) > 0)
            return Refusal{kPendingChallanExceeded + std::to_string(n), SalesFocus::Lines, n};
        daStockItemValue v;
        v.InvItemID = lineId;
        v.StockItemId = d.StockItemId;
        v.Quantity = d.Quantity;
        // The rate for a single unit: 120 per 12 is stored as 10. The test only guards the
        // division, as ValidateInvoice has refused a zero already.
        v.BaseRate = d.PerUnitOfMeasure != 0 ? d.Rate / d.PerUnitOfMeasure : 0;
        v.AfterDiscRate = Num(lines_, sicol::kAfterDiscRate, n);
        v.BeforeTaxRate = Num(lines_, sicol::kBeforeTaxRate, n);
        v.AfterTaxRate = Num(lines_, sicol::kAfterTaxRate, n);
        v.NetRate = Num(lines_, sicol::kNetRate, n);
        // Moved last, because the valuation row above still copies from the detail.
        details.push_back(std::move(d));
        values.push_back(std::move(v));
    }
    InsertRows(holder.get(), std::span<const daInvoiceDetail>(details));
    InsertRows(holder.get(), std::span<const daStockItemValue>(values));
    return std::nullopt;
}

// Settles again, within the save, what LoadInvoice decided at display: receipts may have been
// entered against the invoice since. It passes on whether only the general fields are being
// changed.
std::optional<SalesInvoiceRules::Refusal> SalesInvoiceRules::CheckReceivedInside(Connection& db, bool deleting) {
    const std::optional<ReceiptRecheck> refused =
        RecheckReceipts(db, header.invoiceNo, g_.gYearCode, dnsInvoiceID_, deleting, generalOnly_);
    if (!refused) return std::nullopt;
    if (refused->invoiceGone) return InvoiceGoneInside(deleting);
    return Refusal{refused->text, SalesFocus::None};
}

// One way for the invoice gone since its display, whichever check finds it:
// a change fails as a save whose document is gone (InvoiceGone), a delete
// is refused with the same words and the clerk back at the number.
SalesInvoiceRules::Refusal SalesInvoiceRules::InvoiceGoneInside(bool deleting) {
    if (!deleting) throw InvoiceGone();
    return Refusal{kInvoiceNotPresent, SalesFocus::InvoiceNo};
}

std::optional<SalesInvoiceRules::Refusal> SalesInvoiceRules::RecheckCreditInside(Connection& db) {
    if (!checkCredit) return std::nullopt;
    // creditAsked_ is the answer ValidateInvoice got before the transaction, handed over together
    // with the present total.
    CreditRecheck credit =
        RecheckCreditLimit(g_, db, header.party, Val(header.totalAmt), header.invoiceNo, creditAsked_);
    if (!credit.refusal) return std::nullopt;
    return Refusal{*credit.refusal, SalesFocus::None};
}

// Works from savedNo_, not from the number on the screen, so the callers set savedNo_ first. The
// flag tells a change, where a bill already exists, from a new invoice.
void SalesInvoiceRules::PostBill(const Date& date, bool rewrite) {
    PostReceivableBill(g_, savedNo_, date, header.party, salesAccountCode_, InvoiceTotal(), TaxAmount(),
                       *currentTax_, rewrite);
}

// Nulls show as empty texts and a null order date as no date at all, which WriteHeader stores as
// an empty text.
void SalesInvoiceRules::ShowGeneralFields(const Recordset& rs) {
    header.orderNo = ReadTextOr(rs["OrderNo"], "");
    header.orderDate = rs["OrderDate"].IsNull() ? std::optional<Date>() : ReadDate(rs["OrderDate"]);
    header.brokerCode = ReadTextOr(rs["BrokerCode"], "");
    header.brokerName = ReadTextOr(rs["BrokerName"], "");
    header.salesManCode = ReadTextOr(rs["SalesManCode"], "");
    header.salesManName = ReadTextOr(rs["SalesManName"], "");
    header.remarks = ReadTextOr(rs["Remarks"], "");
}

void SalesInvoiceRules::ShowDiscounts(const Recordset& rs, GridModel::Notify notify) {
    // The qualifying amount is the line subtotal, so the caller must have set lineSubTotal_ before
    // this.
    discounts_.SetValue(sidisc::kAmount, sidisc::kQualifying, lineSubTotal_, notify);
    const char* pct[] = {"DiscPercent1", "DiscPercent2", "DiscPercent3"};
    const char* amt[] = {"DiscAmt1", "DiscAmt2", "DiscAmt3"};
    // The three stored pairs go to consecutive rows from kFirst on; the grid layout has to keep
    // these rows together.
    for (int i = 0; i < 3; ++i) {
        discounts_.SetText(sidisc::kPercent, sidisc::kFirst + i, NumberText(rs[pct[i]].DoubleOr(0)), notify);
        discounts_.SetText(sidisc::kAmount, sidisc::kFirst + i, NumberText(rs[amt[i]].DoubleOr(0)), notify);
    }
}

// True means the invoice was committed, not that printing or clearing went well. In Inquiry mode
// nothing is done and the answer is false.
bool SalesInvoiceRules::Ok() {
    bool committed = false;
    switch (mode) {
        case FormMode::New:
        case FormMode::Modify:
            // Recalculated ahead of the checks, because ValidateInvoice reads the total and the
            // line amounts, and WriteInvoiceLines stores the line rates straight from the grid.
            if (!PrepareInvoiceSave([&] {
                    CalculateTotals();
                    CalculateLineRates();
                    return true;
                }))
                return false;
            committed = mode == FormMode::New ? AddInvoice() : ModifyInvoice();
            break;
        case FormMode::Delete: committed = DeleteInvoice(); break;
        default: break;
    }
    if (!committed) return false;
    // Committed: whatever fails from here on, the invoice is stored and the
    // screen moves on to the next one.
    std::string savedText, notice;
    // The texts are made before FinishCommittedSave gets the call to ClearScreen, which empties
    // the header they are built from. savedNo_ is not cleared there, so printing can still use it.
    if (mode == FormMode::New) {
        notice = offered_.Notice(savedNo_);
        savedText = InvoiceCreatedText("Sales Invoice", savedNo_, header.invoiceDate.value_or(Date()), header.orderNo,
                                       header.orderDate);
    } else
        savedText = "Sales Invoice # " + savedNo_ +
                    (mode == FormMode::Modify ? " successfully updated" : " successfully deleted");
    const std::string done =
        "Sales Invoice # " + savedNo_ + (mode == FormMode::Delete ? " was deleted" : " was saved");
    std::function<bool()> print;
    if (printAfterSave) print = [&] { return printAfterSave(savedNo_); };
    FinishCommittedSave(done, savedText, print, [&] { ClearScreen(); }, notice);
    return true;
}

// The number comes by one of three ways: the offered one left untouched, a typed one, or a
// generated one. The first and last are drawn inside the save, so what the clerk saw may differ
// from what is stored; savedNo_ holds the stored one.
bool SalesInvoiceRules::AddInvoice() {
    // The number offered at New, left as it was, is drawn inside the save.
    const bool offered = offered_.Begin(header.invoiceNo);
    const bool ready = PrepareInvoiceSave([&] {
        if (!ValidateInvoice()) return false;
        if (offered) return true;
        // The question comes before the transaction; an accepted generated
        // number is drawn again inside it. A number left blank asks nothing,
        // so it is only drawn inside, where a blank draw is refused with the
        // same message: drawing it here as well walked the year's numbers a
        // second time for every save.
        const std::string typed(TrimBlanks(header.invoiceNo));
        if (typed.empty()) {
            useGenerated_ = true;
            return true;
        }
        const std::string proposal = GetAutoInvoiceNo();
        // If the clerk keeps the typed number, it goes back into the header without its
        // surrounding blanks.
        useGenerated_ = UseGeneratedInvoiceNo(header.invoiceNo, typed, proposal);
        if (!useGenerated_) header.invoiceNo = typed;
        if (TrimBlanks(useGenerated_ ? proposal : typed).empty()) {
            ShowMessage(kInvoiceNoBlank, Icon::Information);
            return false;
        }
        return true;
    });
    if (!ready) return false;
    const Date date = *header.invoiceDate;
    return RunSave([&](Connection& db) -> std::optional<Refusal> {
        if (offered)
            header.invoiceNo = offered_.Draw(g_, header.invoiceDate);
        else if (useGenerated_)
            header.invoiceNo = GetAutoInvoiceNo();
        if (TrimBlanks(header.invoiceNo).empty()) throw Error(kErrValueRequired, "Veltrano", kInvoiceNoBlank);
        // Any change count found means a header with this number and year exists. Testing here
        // turns a duplicate into a refusal that leads back to the number field, instead of a
        // failing insert.
        if (ReadChangeCount(db, daInvoiceHeader::kTable, HeaderKey(header.invoiceNo, g_.gYearCode)))
            return Refusal{kInvoiceAlreadyPresent, SalesFocus::InvoiceNo};
        // Drawn before the header and the lines are written, as the header stores this id and the
        // line ids are built from it.
        currentSInvID_ = DocNoScheme::GetNewDocumentNo(g_, dnsInvoiceID_, "InvoiceHeader", "SInvID", date);
        WriteHeader(true);
        if (auto refused = WriteInvoiceLines(db, true)) return refused;
        savedNo_ = header.invoiceNo;
        PostBill(date, false);
        // Comes after the bill is posted, so a refusal here relies on the save undoing all the
        // rows written above.
        if (auto refused = RecheckCreditInside(db)) return refused;
        ZRTRANS::WriteEventLog(g_, kSalesInvoiceProgramId, savedNo_, "1", "A", "", ZRTRANS::kRecordAdded);
        return std::nullopt;
    });
}

bool SalesInvoiceRules::ModifyInvoice() {
    // The checks run first, then the number on the screen must be that of the loaded invoice. This
    // also covers the dereference of shown_ in the body.
    if (!PrepareInvoiceSave([&] { return ValidateInvoice() && ShownIsNamed(shown_, header.invoiceNo); }))
        return false;
    const Date date = *header.invoiceDate;
    const bool ok = RunSave([&](Connection& db) -> std::optional<Refusal> {
        // The step on the header comes before any other work, so a vanished invoice is noticed
        // before its lines are deleted and rewritten.
        if (!StepShownInvoice(db, *shown_, g_.gYearCode)) throw InvoiceGone();
        if (auto refused = CheckReceivedInside(db, false)) return refused;
        WriteHeader(false);
        savedNo_ = header.invoiceNo;
        // With receipts against the invoice, the header alone is written; its lines, valuation
        // rows and bill stay as they were.
        if (!generalOnly_) {
            if (auto refused = WriteInvoiceLines(db, false)) return refused;
            PostBill(date, true);
            // A change of the general fields alone moves no money.
            if (auto refused = RecheckCreditInside(db)) return refused;
        }
        ZRTRANS::WriteEventLog(g_, kSalesInvoiceProgramId, savedNo_, "1", "M", "", ZRTRANS::kRecordModified);
        return std::nullopt;
    });
    // ClearScreen resets generalOnly_ but not the lock, so a finished change releases it here.
    // After a failed save both stay, and the next try is held to the same limits.
    if (ok) {
        if (generalOnly_) LockForReceipts(false);
        generalOnly_ = false;
    }
    return ok;
}

bool SalesInvoiceRules::DeleteInvoice() {
    // No reason means the deletion was not confirmed or not allowed. okEnabled_ carries the
    // receipt lock into that decision.
    const std::optional<std::string> reason = AskInvoiceDeletion(g_, okEnabled_, shown_, header.invoiceNo);
    if (!reason) return false;
    const Date date = header.invoiceDate.value_or(Date());
    return RunSave([&](Connection& db) -> std::optional<Refusal> {
        if (!StepShownInvoice(db, *shown_, g_.gYearCode)) return InvoiceGoneInside(true);
        if (auto refused = CheckReceivedInside(db, true)) return refused;
        // The line rows go first, while the invoice id and number still lead to them; the rest is
        // left to DeleteReceivableInvoice, which also gets the reason.
        DeleteRowsUnderPrefix(db, "StockItemValue", "InvItemID", ChildPrefix(currentSInvID_));
        db.Execute("DELETE FROM \"InvoiceDetail\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                   {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
        savedNo_ = header.invoiceNo;
        DeleteReceivableInvoice(g_, savedNo_, date, kSalesInvoiceProgramId, *reason);
        return std::nullopt;
    });
}

// ---- loading ---------------------------------------------------------------

bool SalesInvoiceRules::LoadInvoice(std::string_view invoiceNo) {
    // Shows the stored invoice and returns false when there is none to show. A blank argument
    // means the number already in the header; if that is empty too, the screen stays as it is.
    focus_ = SalesFocus::None;
    if (!TrimBlanks(invoiceNo).empty()) header.invoiceNo = std::string(invoiceNo);
    if (header.invoiceNo.empty()) return false;
    Connection& db = CompanyDbOf(g_);
    Recordset rs = ReadInvoiceToShow(g_, header.invoiceNo);
    // An invoice of another kind is treated like a missing one: the screen is cleared, number
    // included, and the focus goes back to the number. ClearScreen leaves the focus alone, so the
    // order here does no harm.
    if (!IsInvoiceOfKind(g_, rs, dnsInvoiceID_)) {
        focus_ = SalesFocus::InvoiceNo;
        ClearScreen();
        return false;
    }
    header.invoiceNo = ReadTextOr(rs["InvoiceNo"], "");
    header.invoiceDate = rs["InvoiceDate"].IsNull() ? std::optional<Date>() : ReadDate(rs["InvoiceDate"]);
    currentSInvID_ = ReadTextOr(rs["SInvID"], "");
    salesAccountCode_ = ReadTextOr(rs["SalesAccount"], "");
    header.party = ReadTextOr(rs["PartyCode"], "");
    header.partyName = PartyNameWithAddress(ReadTextOr(rs["AccountTitle"], ""), rs);
    header.partyBalance = PartyBalanceText(rs["ClosingBal"].DoubleOr(0));
    header.credit = ReadTextOr(rs["Credit"], "");
    header.dueDate = DueDateText(header.invoiceDate, Val(header.credit));
    ShowGeneralFields(rs);
    header.amountReceived = Money(rs["AmountReceived"].DoubleOr(0));
    postedTaxAccount_ = ReadTextOr(rs["TaxAccount"], "");
    generalOnly_ = false;
    // Remembers which invoice is on the screen and its change count as read with it; the change
    // and delete paths hand both to StepShownInvoice.
    shown_ = ShownInvoice{header.invoiceNo, static_cast<std::int64_t>(rs["ChangeCount"].DoubleOr(0))};

    const double received = Val(header.amountReceived);
    // No answer leaves the lock as it stands. A lock limits a change to the general fields, while
    // for a delete generalOnly_ stays false and LockForReceipts switches OK off.
    if (const std::optional<bool> lock = ReceiptLockAtDisplay(mode, received, rs["Total"].DoubleOr(0))) {
        generalOnly_ = *lock && mode != FormMode::Delete;
        LockForReceipts(*lock);
    }

    // The stored figures are put in without notifying, so that no calculation runs on a
    // half-filled grid and replaces them.
    const auto noCalc = GridModel::Notify::No;
    totals_.SetText(sitot::kAmount, sitot::kSubTotal, FormatNumber(rs["SubTotal"].DoubleOr(0), "#0.00"), noCalc);
    totals_.SetText(sitot::kDesc, sitot::kForward, ReadTextOr(rs["ForwardChargesDesc"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kForward, ReadTextOr(rs["ForwardCharges"], ""), noCalc);
    totals_.SetText(sitot::kDesc, sitot::kPreTax, ReadTextOr(rs["PreTaxDesc1"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kPreTax, ReadTextOr(rs["PreTaxAmt1"], ""), noCalc);
    totals_.SetText(sitot::kPercent, sitot::kOctroi, NumberText(rs["OctroiPercent"].DoubleOr(0)), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kOctroi, ReadTextOr(rs["Octroi"], ""), noCalc);
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, ReadTextOr(rs["SalesTaxName"], ""), noCalc);
    // The column names mislead here: SalesTax fills the percent cell and SalesTaxRate, below, the
    // amount cell.
    totals_.SetText(sitot::kPercent, sitot::kSalesTax, ReadTextOr(rs["SalesTax"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kSalesTax, FormatNumber(rs["SalesTaxRate"].DoubleOr(0), "#0.00"), noCalc);
    totals_.SetText(sitot::kPercent, sitot::kSurcharge, ReadTextOr(rs["SurchargePercent"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kSurcharge, FormatNumber(rs["SurchargeValue"].DoubleOr(0), "#0.00"), noCalc);
    totals_.SetText(sitot::kPercent, sitot::kTurnover, ReadTextOr(rs["TotaxPercent"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kTurnover, FormatNumber(rs["TotaxValue"].DoubleOr(0), "#0.00"), noCalc);
    totals_.SetText(sitot::kDesc, sitot::kOther, ReadTextOr(rs["OtherChargesDesc"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kOther, ReadTextOr(rs["OtherCharges"], ""), noCalc);
    totals_.SetText(sitot::kAmount, sitot::kRoundOff, FormatNumber(rs["RoundOff"].DoubleOr(0), "#0.00"), noCalc);
    // Rounded to two decimals like the cell above, and set before ShowDiscounts, which shows it as
    // the qualifying amount.
    lineSubTotal_ = Val(FormatNumber(rs["SubTotal"].DoubleOr(0), "#0.00"));
    header.stForm = ReadTextOr(rs["Form"], "");
    // The id and the head move together; a head gone from the master leaves
    // neither (the checks on OK then ask for one).
    currentTaxID_.clear();
    currentTax_.reset();
    {
        clsTaxs heads(g_);
        const std::string taxId = ReadTextOr(rs["SalesTaxId"], "");
        if (!TrimBlanks(taxId).empty() && heads.ReadAll(taxId, 0) > 0 && heads.Count() > 0) {
            // Unlike ChooseTaxHead this does not call ShowTaxHead, so the name and percent shown
            // stay those stored with the invoice, even if the head has changed since.
            currentTax_ = std::make_unique<clsTax>(heads.Item(1));
            currentTaxID_ = currentTax_->TaxID;
        }
    }
    ShowDiscounts(rs, noCalc);
    // A stored status that InvoiceStatusEntry doesn't know leaves the entry as it was.
    if (const auto status = InvoiceStatusEntry(ReadTextOr(rs["Status"], ""))) header.status = *status;
    rs.Close();

    // Outer joins: a line whose stock row or valuation row is gone still
    // shows, so a change does not drop it unseen.
    Recordset ls = db.Query(
        "SELECT d.*, v.\"AfterDiscRate\", v.\"BeforeTaxRate\", v.\"AfterTaxRate\", v.\"NetRate\","
        " si.\"StockId\" AS \"LineStockId\", si.\"ItemCode\", si.\"Narration\", s.\"DocNo\", im.\"ItemDesc\","
        " im.\"BasicSpecs\", im.\"AddlSpecs\", im.\"UOM\""
        " FROM \"InvoiceDetail\" d"
        " LEFT JOIN \"StockItem\" si ON d.\"StockItemId\" = si.\"StockItemId\""
        " LEFT JOIN \"Stock\" s ON si.\"StockId\" = s.\"StockID\""
        " LEFT JOIN \"StockItemValue\" v ON d.\"SInvItemID\" = v.\"InvItemID\""
        " LEFT JOIN \"ItemMaster\" im ON si.\"ItemCode\" = im.\"ItemCode\""
        " WHERE d.\"InvoiceNo\" = ? AND d.\"Year\" = ? ORDER BY d.\"SInvItemID\"",
        {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
    // Calculation is off while the lines are filled in, and the grid starts again from one blank
    // row. It has to be switched on again before the totals are worked out below.
    lines_.SetAutoCalc(false);
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(1);
    for (; !ls.Eof(); ls.MoveNext()) {
        // The last row is always the blank one: it is filled after a new one has been added below
        // it. Three stored lines end in rows 1 to 3 with row 4 empty for entry.
        const int r = lines_.MaxRows();
        lines_.SetMaxRows(r + 1);
        auto put = [&](int col, const std::string& text) { lines_.SetText(col, r, text, noCalc); };
        put(sicol::kStockID, ReadTextOr(ls["LineStockId"], ""));
        put(sicol::kChallanNo, ReadTextOr(ls["DocNo"], ""));
        put(sicol::kStockItemID, ReadTextOr(ls["StockItemId"], ""));
        put(sicol::kItemCode, ReadTextOr(ls["ItemCode"], ""));
        put(sicol::kName, ReadTextOr(ls["ItemDesc"], ""));
        put(sicol::kNarration, ReadTextOr(ls["Narration"], ""));
        put(sicol::kBasicSpecs, ReadTextOr(ls["BasicSpecs"], ""));
        put(sicol::kAddlSpecs, ReadTextOr(ls["AddlSpecs"], ""));
        put(sicol::kQty, NumberText(ls["Quantity"].DoubleOr(0)));
        put(sicol::kPer, NumberText(ls["PerUnitOfMeasure"].DoubleOr(0)));
        put(sicol::kUnit, ReadTextOr(ls["UOM"], ""));
        put(sicol::kGrossRate, NumberText(ls["GrossRate"].DoubleOr(0)));
        put(sicol::kGrossDisc, NumberText(ls["GrossDisc"].DoubleOr(0)));
        put(sicol::kRate, NumberText(ls["Rate"].DoubleOr(0)));
        put(sicol::kDiscPct, NumberText(ls["DiscPercent"].DoubleOr(0)));
        put(sicol::kSC, NumberText(ls["Surcharge"].DoubleOr(0)));
        put(sicol::kED, NumberText(ls["ED"].DoubleOr(0)));
        put(sicol::kAfterDiscRate, NumberText(ls["AfterDiscRate"].DoubleOr(0)));
        put(sicol::kBeforeTaxRate, NumberText(ls["BeforeTaxRate"].DoubleOr(0)));
        put(sicol::kAfterTaxRate, NumberText(ls["AfterTaxRate"].DoubleOr(0)));
        put(sicol::kNetRate, NumberText(ls["NetRate"].DoubleOr(0)));
    }
    lines_.SetAutoCalc(true);
    // One calculation over the complete grid takes the place of those held back while loading.
    CalculateTotals();
    return true;
}

}  // namespace veltrano
