/*
 * Builds and runs the screen state of a services or free-description invoice. Line amounts come
 * from a grid formula, their sum enters the charges grid as the sub-total, and a chain of cell
 * formulas carries it down to the invoice total, which is copied back into the header. A stored
 * invoice is loaded into the same header and grids, along with the change count that a later
 * Modify or Delete is checked against. Ok recalculates, validates, saves in one transaction and
 * clears the form. Inside a save the header is written before the posting, because that write sets
 * the tax amount being posted.
 */
#include "app/sales/ServicesRules.h"

#include <cstdint>
#include <optional>

#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/sales/InvoiceChargeGrids.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/DocumentIds.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/sales/daInvoiceHeader.h"
#include "data/sales/daInvoiceServices.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// A cell that shows no number counts as 0, so a blank quantity adds nothing to the totals and is
// caught by the zero tests in ValidateInvoice.
double Num(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }
// A null column becomes an empty date and is never handed to ReadDate.
std::optional<Date> DateOf(const Value& v) { return v.IsNull() ? std::optional<Date>() : ReadDate(v); }
std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, kDatePattern) : std::string(); }

// A formula the grid rejects becomes an exception, so a mistyped entry in the table stops the
// layout instead of leaving a cell that silently never calculates.
void Formula(GridModel& grid, int col, int row, std::string_view text) {
    if (!grid.SetFormula(col, row, text))
        throw Error(kErrProgramFault, kUnexpectedSource, "Bad grid formula: " + std::string(text));
}

// Number and year together identify an invoice header; AddInvoice looks this key up to refuse a
// number already used in the open year.
std::vector<ColumnValue> HeaderKey(const std::string& no, int year) {
    return {{"InvoiceNo", Value(no)}, {"Year", Value(static_cast<long long>(year))}};
}

}  // namespace

// The lines grid starts with one row, the blank entry row, so LastLineRow() is 0 until something
// is entered. OK stays disabled until SetMode is called.
ServicesRules::ServicesRules(ZRGBL& g, std::string invoiceKind)
    : g_(g), dnsInvoiceID_(std::move(invoiceKind)), lines_(svcol::kCount, 1), totals_(5, 10),
      taxHeads_(std::make_unique<clsTaxs>(g)) {
    const bool free = FreeDescription();
    screenProgramId_ = free ? "T0046" : "T0045";
    kindTitle_ = free ? "Free Description Invoice " : "Services Invoice ";
    SetUpGrids(ReadAutoRoundOff(g_));
    // The handlers are attached after the layout, so the captions and formulas written above do
    // not reach CalculateTotals while the grids are half built.
    WireEvents();
    // Without an open company database the unit list is not filled here; FillUnitList can be
    // called later.
    if (g_.gCompanyDb) FillUnitList();
}

// Defined here because the header only forward-declares clsTax and clsTaxs, and unique_ptr needs
// the complete types to destroy them.
ServicesRules::~ServicesRules() = default;

// ---- grids -----------------------------------------------------------------

void ServicesRules::SetUpGrids(bool autoRoundOff) {
    using K = GridCellKind;
    static const char* const kHeadings[] = {"ServicesID", "Particulars", "Qty", "UOM", "Rate", "Disc%", "Amount"};
    for (int c = 1; c <= svcol::kCount; ++c) lines_.SetHeading(c, kHeadings[c - 1]);
    lines_.SetCellKind(svcol::kServicesID, kGridAll, K::Text(16));
    lines_.SetCellKind(svcol::kParticulars, kGridAll, K::Text(999, true));
    lines_.SetCellKind(svcol::kQty, kGridAll, K::Number(2, 0, 999999.99));
    lines_.SetCellKind(svcol::kRate, kGridAll, K::Number(2, 0, 99999999.99));
    lines_.SetCellKind(svcol::kDiscPct, kGridAll, K::Number(2, 0, 100));
    lines_.SetCellKind(svcol::kAmount, kGridAll, K::Number(2, 0, 99999999.99));
    // The amount is the product of a formula, so the clerk may not type over it.
    lines_.SetLocked(svcol::kAmount, kGridAll, true);
    lines_.SetColors(svcol::kAmount, kGridAll, std::nullopt, 0xC0C0C0);
    // The hidden id is filled when an invoice is displayed. A save does not read it back;
    // WriteServiceLines numbers the rows afresh.
    lines_.SetColumnHidden(svcol::kServicesID, true);
    // C is the quantity, E the rate and F the discount percent, so moving a column means changing
    // these letters too. Quantity 2 at rate 100 with 10% discount gives 200 - 20 = 180.
    if (!lines_.SetColumnFormula(svcol::kAmount, "(C#*E#)-(C#*E#*F#/100)"))
        throw Error(kErrProgramFault, kUnexpectedSource, "Bad grid formula for the line amount");
    const std::pair<int, double> widths[] = {{svcol::kParticulars, 38.5}, {svcol::kQty, 7.25}, {svcol::kUOM, 6},
                                             {svcol::kRate, 8.625},       {svcol::kDiscPct, 4.75}, {svcol::kAmount, 8}};
    for (auto [c, w] : widths) lines_.SetColumnWidth(c, w);

    static const char* const kTotalHeadings[] = {"Charge Description", "%", "Qualifying Amt.", "Amount", "Total"};
    for (int c = 1; c <= 5; ++c) totals_.SetHeading(c, kTotalHeadings[c - 1]);
    totals_.SetCellKind(sitot::kDesc, kGridAll, K::Text(60));
    totals_.SetCellKind(sitot::kPercent, kGridAll, K::Number(2, 0, 100));
    // This must follow the setting for the whole column, which it overrides: the percent cell of
    // the freight row takes short text, and no formula reads it.
    totals_.SetCellKind(sitot::kPercent, sitot::kForward, K::Text(10));
    totals_.SetCellKind(sitot::kQualifying, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(sitot::kAmount, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(sitot::kTotal, kGridAll, K::Number(2, 0, 99999999.99));
    // Everything is locked first and the cells open to the clerk are then released one by one. The
    // sales tax row is not among them, as its rate comes from the chosen tax head or the stored
    // invoice.
    totals_.SetLocked(kGridAll, kGridAll, true);
    for (auto [c, r] : {std::pair{2, 2}, {4, 2}, {1, 3}, {4, 3}, {2, 5}, {4, 5}, {2, 7}, {4, 7}, {2, 8}, {4, 8},
                        {1, 9}, {4, 9}})
        totals_.SetLocked(c, r, false);
    static const char* const kCaptions[] = {"Sub Total", "Discount (-)", "Freight Charges", "", "Octroi",
                                            "Sales Tax", "ST Surcharge", "Turnover Tax", "Misc Charges", "Round Off"};
    // SetUpGrids is public and may run again once the handlers are attached, hence the silent
    // writes.
    for (int r = 1; r <= 10; ++r) totals_.SetText(sitot::kDesc, r, kCaptions[r - 1], GridModel::Notify::No);
    totals_.SetColors(kGridAll, sitot::kPreTax, std::nullopt, 0xC0C0C0);
    totals_.SetBold(kGridAll, sitot::kSalesTax, true);
    totals_.SetColors(kGridAll, sitot::kSalesTax, 0xFFFF00, 0x000080);
    totals_.SetBold(sitot::kTotal, sitot::kRoundOff, true);
    totals_.SetColors(sitot::kTotal, sitot::kRoundOff, 0x0000FF, 0xFFFFE0);
    // Row 4 takes part in nothing; the surcharge is on the sales tax itself
    // and the turnover tax on the total before sales tax.
    const std::pair<std::pair<int, int>, const char*> formulas[] = {
        {{4, 1}, "C1"},        {{5, 1}, "D1"},         {{3, 2}, "E1"},         {{4, 2}, "B2*C2/100"},
        {{5, 2}, "E1-D2"},     {{3, 3}, "E2"},         {{5, 3}, "E2+D3"},      {{3, 5}, "E3"},
        {{4, 5}, "B5*C5/100"}, {{5, 5}, "E3+D5"},      {{3, 6}, "E5"},         {{4, 6}, "Round(C6*B6/100,2)"},
        {{5, 6}, "E5+D6"},     {{3, 7}, "D6"},         {{4, 7}, "C7*B7/100"},  {{5, 7}, "E6+D7"},
        {{3, 8}, "E5"},        {{4, 8}, "C8*B8/100"},  {{5, 8}, "E7+D8"},      {{5, 9}, "E8+D9"},
        {{3, 10}, "E9"},       {{5, 10}, "E9+D10"},
    };
    // Worked through: a sub-total of 1000 less 10% discount gives 900, and freight of 50 gives
    // 950. Octroi at 2% adds 19, giving 969. Sales tax at 10% adds 96.90, giving 1065.90.
    // Surcharge at 10% of that tax adds 9.69, giving 1075.59. Turnover tax at 1% of 969 adds 9.69,
    // giving 1085.28. Misc charges and round-off are then added to reach E10, the invoice total.
    for (const auto& [cell, text] : formulas) Formula(totals_, cell.first, cell.second, text);
    mAutoRoundOff = autoRoundOff;
    // The table above gives the round-off amount D10 no formula; whether it has one depends on
    // this switch.
    SetRoundOffFormula(totals_, autoRoundOff);
    // The clerk sees at a glance what he may fill: locked cells grey, the
    // others white; the tax row and the invoice total keep their own colours.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 5; ++c)
            if (r != sitot::kSalesTax && !(c == sitot::kTotal && r == sitot::kRoundOff))
                totals_.SetColors(c, r, std::nullopt,
                                  totals_.IsLocked(c, r) ? std::optional<std::uint32_t>(0xC0C0C0) : std::nullopt);
}

// Offers the stored units as one tab-separated list, with a tab after each item. A null unit
// becomes an empty item.
void ServicesRules::FillUnitList() {
    Recordset rs =
        CompanyDbOf(g_).Query("SELECT \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = 'UM'");
    std::string items;
    for (; !rs.Eof(); rs.MoveNext()) items += ReadTextOr(rs["AttributeValue"], "") + "\t";
    lines_.SetCellKind(svcol::kUOM, kGridAll, GridCellKind::ComboBox(items));
}

// The handlers form a chain: a changed line amount runs CalculateTotals, which writes the
// sub-total; the charges formulas follow, and a change of the last total cell refreshes
// header.totalAmt. They capture this, so the object must stay where it is while the grids live.
void ServicesRules::WireEvents() {
    // The last row is the entry row and does not count as a line. Text typed in row 1 of a one-row
    // grid makes it two rows, and LastLineRow() goes from 0 to 1.
    lines_.Events().change = [this](int col, int row) {
        // Particulars begun on the entry row open the next entry row.
        if (col == svcol::kParticulars && row == lines_.MaxRows() && !lines_.Text(col, row).empty())
            lines_.SetMaxRows(row + 1);
        if (col == svcol::kAmount) CalculateTotals();
    };
    totals_.Events().change = [this](int col, int row) {
        if (col == sitot::kTotal && row == sitot::kRoundOff) header.totalAmt = FormatNumber(InvoiceTotal(), "0.00");
    };
}

// Adds up quantity and amount over the real lines, leaving out the entry row. Writing the
// sub-total sets off the charges formulas, so the total may be read only after that.
void ServicesRules::CalculateTotals() {
    double qty = 0;
    double amount = 0;
    for (int r = 1; r <= LastLineRow(); ++r) {
        qty += Num(lines_, svcol::kQty, r);
        amount += Num(lines_, svcol::kAmount, r);
    }
    header.totalQty = FormatNumber(qty, "0.00");
    totals_.SetText(sitot::kQualifying, sitot::kSubTotal, FormatNumber(amount, "0.00"));
    // Read directly as well as through the change handler, so the header is right even if the
    // total cell reports no change.
    header.totalAmt = FormatNumber(InvoiceTotal(), "0.00");
}

// The figure after round-off, which is also what the save posts as the bill's value.
double ServicesRules::InvoiceTotal() const { return Num(totals_, sitot::kTotal, sitot::kRoundOff); }

void ServicesRules::ReduceByPercent() {
    if (Mode != FormMode::Inquiry && Mode != FormMode::New) return;
    // At 12% tax the divisor is 1.12, so a rate of 112.00 becomes 100.00. Each call divides the
    // rates as they then stand: a second one would turn 100.00 into 89.29. At 0% the divisor is 1.
    const double divisor = 1 + Num(totals_, sitot::kPercent, sitot::kSalesTax) / 100;
    for (int r = 1; r <= LastLineRow(); ++r) {
        // A rate that is not a number is left for the clerk to mend.
        const std::optional<double> rate = lines_.ShownNumber(svcol::kRate, r);
        if (!rate) continue;
        lines_.SetText(svcol::kRate, r, FormatNumber(*rate / divisor, "0.00"));
    }
}

void ServicesRules::InsertRowAt(int row) {
    // A row outside the grid means the entry row, so the new blank row goes in just before it.
    if (row < 1 || row > lines_.MaxRows()) row = lines_.MaxRows();
    // The grid grows first to make room for the row about to be inserted. The blank row then
    // counts as a line, and ValidateInvoice refuses the invoice until it is filled or deleted.
    lines_.SetMaxRows(lines_.MaxRows() + 1);
    lines_.InsertRows(row, 1);
    lines_.SetActiveCell(svcol::kParticulars, row);
}

void ServicesRules::DeleteRowAt(int row) {
    // The totals are worked out again only when a row was really removed.
    if (RemoveInvoiceLine(lines_, row, svcol::kParticulars)) CalculateTotals();
}

// ---- modes and clearing ----------------------------------------------------

void ServicesRules::SetMode(FormMode m) {
    Mode = m;
    ClearScreen();
    // A year already carried forward stays open for late entries; the save
    // says what carries them into the next year.
    okEnabled_ = m != FormMode::Inquiry;
    // ClearScreen does not touch the receipt lock, so a lock left by the previous mode's invoice
    // has to be lifted here.
    locked_ = false;
}

void ServicesRules::ClearScreen() {
    // Clearing() reports true from here until the last field is reset, so whoever listens to the
    // changes can tell them from the clerk's typing.
    clearing_ = true;
    header = ServicesHeader{};
    offered_.Clear();
    currentSInvID_ = "0";
    // Modify and Delete work on the invoice recorded here; with it gone, the cleared form no
    // longer names a stored document.
    shown_.reset();
    postedTaxAccount_.clear();
    generalOnly_ = false;
    // Going through zero rows throws away the old cell contents; the second call brings back one
    // blank entry row.
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(1);
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    header.invoiceDate = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, true), "dd/MM/yyyy HH:mm");
    const auto no = GridModel::Notify::No;
    // Calculation is off and the writes are silent, so half-cleared rows neither recalculate nor
    // reach the header. That is why the header totals are set by hand at the end.
    totals_.SetAutoCalc(false);
    for (int r = 1; r <= 10; ++r) {
        totals_.SetText(sitot::kAmount, r, "0.00", no);
        totals_.SetText(sitot::kTotal, r, "0.00", no);
        if (r <= sitot::kTurnover) totals_.SetText(sitot::kQualifying, r, "0.00", no);
    }
    totals_.SetText(sitot::kPercent, sitot::kDiscount, "0.00", no);
    for (int r = sitot::kOctroi; r <= sitot::kTurnover; ++r) totals_.SetText(sitot::kPercent, r, "0.00", no);
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, "Sales Tax", no);
    totals_.SetText(sitot::kDesc, sitot::kOther, "Forwarding Charges", no);
    // The loop above put 0.00 into this row as well; it takes part in no formula and is blanked
    // last.
    for (int c = 1; c <= 5; ++c) totals_.SetText(c, sitot::kPreTax, "", no);
    totals_.SetAutoCalc(true);
    // An account already chosen survives clearing and carries over to the next invoice; the
    // default fills in only when there is none.
    if (salesAccountCode_.empty()) salesAccountCode_ = OfferedSalesAccount(g_, defaultSalesAccount);
    // The installation's head, when it names one. The id and the head go
    // together: without a default (or with one that reads no head) the next
    // invoice has neither, and the checks on OK ask for one.
    taxHeads_->Clear();
    currentTaxID_.clear();
    currentTax_.reset();
    // Runs after calculation is back on, because the head's rates are meant to enter the charges
    // formulas.
    if (!TrimBlanks(defaultTaxId).empty()) ChooseTaxHead(defaultTaxId);
    header.totalAmt = "0.00";
    header.totalQty = "0.00";
    clearing_ = false;
}

void ServicesRules::LockForReceipts(bool locked) {
    locked_ = locked;
    // The lock turns OK off in Delete only. In Modify a locked invoice can still be saved, limited
    // to its header by generalOnly_.
    if (Mode == FormMode::Delete) okEnabled_ = !locked;
}

// ---- tax head and header fields --------------------------------------------

bool ServicesRules::ChooseTaxHead(std::string_view taxId) {
    if (TrimBlanks(taxId).empty()) return false;
    // taxHeads_ is just the reading list. The head in use is a separate object built from the
    // first entry, so clearing the list, even when the read then finds nothing, leaves the earlier
    // choice standing.
    taxHeads_->Clear();
    if (taxHeads_->ReadAll(taxId, 0) == 0 || taxHeads_->Count() == 0) return false;
    currentTax_ = std::make_unique<clsTax>(taxHeads_->Item(1));
    // The id is taken from the head that was read and not from the argument, so id and head cannot
    // disagree.
    currentTaxID_ = currentTax_->TaxID;
    ShowTaxHead();
    return true;
}

void ServicesRules::ShowTaxHead() {
    if (currentTaxID_.empty() || !currentTax_) return;
    // Description and rates are written with notification, so the tax amounts and the invoice
    // total follow the new head at once.
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, currentTax_->TaxDescription);
    totals_.SetValue(sitot::kPercent, sitot::kSalesTax, currentTax_->TaxRate);
    totals_.SetValue(sitot::kPercent, sitot::kSurcharge, currentTax_->Surcharge);
    totals_.SetValue(sitot::kPercent, sitot::kTurnover, currentTax_->TurnoverTax);
}

bool ServicesRules::PartyLeft() {
    // The party found is not kept; what stays is the name and balance text in the header.
    std::optional<InvoiceParty> party;
    return ShowInvoiceParty(g_, header.party, header.partyName, header.partyBalance, party);
}

void ServicesRules::CreditLeft() { ApplyCreditDays(header.credit, header.dueDate, header.invoiceDate); }

void ServicesRules::BrokerLeft() { ShowPartyOfType(g_, header.brokerCode, header.brokerName, "BR", false); }
void ServicesRules::SalesManLeft() { ShowPartyOfType(g_, header.salesManCode, header.salesManName, "SM", false); }
void ServicesRules::TransporterLeft() {
    ShowPartyOfType(g_, header.transporterCode, header.transporterName, "TR", true);
}

// Works out a number without storing it in the header. AddInvoice calls it once for the proposal
// and again inside the transaction, and the two results may differ if another desk saved in
// between.
std::string ServicesRules::GetAutoInvoiceNo() const {
    // One series with the item invoices.
    return NextInvoiceNo(g_, header.invoiceDate, header.invoiceNo);
}

void ServicesRules::DateLeft() { offered_.Offer(g_, Mode == FormMode::New, header.invoiceDate, header.invoiceNo); }

// ---- loading ---------------------------------------------------------------

bool ServicesRules::DisplayRecord(std::string_view invoiceNo) {
    focus_ = ServicesFocus::None;
    // A blank argument means the number already in the header is used.
    if (!TrimBlanks(invoiceNo).empty()) header.invoiceNo = std::string(invoiceNo);
    if (header.invoiceNo.empty()) return false;
    Connection& db = CompanyDbOf(g_);
    Recordset rs = ReadInvoiceToShow(g_, header.invoiceNo);
    if (!IsInvoiceOfKind(g_, rs, dnsInvoiceID_)) {
        // ClearScreen leaves focus_ alone, so LastFocus() still points at the invoice number after
        // the form is emptied.
        focus_ = ServicesFocus::InvoiceNo;
        ClearScreen();
        return false;
    }
    ServicesHeader& h = header;
    h.invoiceNo = ReadTextOr(rs["InvoiceNo"], "");
    h.invoiceDate = DateOf(rs["InvoiceDate"]);
    // Kept for a later Modify, which derives the line ids from it.
    currentSInvID_ = ReadTextOr(rs["SInvID"], "");
    // As the sales account box: a stored account that is no longer offered
    // leaves the earlier choice, so the box and the code saved agree.
    if (std::string offered = OfferedSalesAccount(g_, ReadTextOr(rs["SalesAccount"], "")); !offered.empty())
        salesAccountCode_ = std::move(offered);
    h.challanNo = ReadTextOr(rs["ChallanNo"], "");
    h.challanDate = DateOf(rs["ChallanDate"]);
    h.party = ReadTextOr(rs["PartyCode"], "");
    h.partyName = PartyNameWithAddress(ReadTextOr(rs["AccountTitle"], ""), rs);
    h.partyBalance = PartyBalanceText(rs["ClosingBal"].DoubleOr(0));
    h.credit = ReadTextOr(rs["Credit"], "");
    // Depends on the invoice date and credit days loaded above, so it cannot move ahead of them.
    h.dueDate = DueDateText(h.invoiceDate, Val(h.credit));
    h.orderNo = ReadTextOr(rs["OrderNo"], "");
    h.orderDate = DateOf(rs["OrderDate"]);
    h.brokerCode = ReadTextOr(rs["BrokerCode"], "");
    h.brokerName = ReadTextOr(rs["BrokerName"], "");
    h.salesManCode = ReadTextOr(rs["SalesManCode"], "");
    h.salesManName = ReadTextOr(rs["SalesManName"], "");
    h.remarks = ReadTextOr(rs["Remarks"], "");
    h.amountReceived = FormatNumber(rs["AmountReceived"].DoubleOr(0), "0.00");
    h.transporterCode = ReadTextOr(rs["Transporter"], "");
    h.transporterName = ReadTextOr(rs["TransporterName"], "");
    h.lrNo = ReadTextOr(rs["LRno"], "");
    h.lrDate = DateOf(rs["LRDate"]);
    h.freight = FormatNumber(rs["Freight"].DoubleOr(0), "0.00");
    // The change count as read now is what the save compares with the stored row; a null count is
    // taken as 0.
    shown_ = ShownInvoice{h.invoiceNo, static_cast<std::int64_t>(rs["ChangeCount"].DoubleOr(0))};

    generalOnly_ = false;
    const double received = Val(h.amountReceived);
    // No answer leaves the lock as it was. With a lock, any mode but Delete gets generalOnly_,
    // under which ModifyInvoice saves the header but neither lines nor posting; Delete has OK
    // switched off instead.
    if (const std::optional<bool> lock = ReceiptLockAtDisplay(Mode, received, rs["Total"].DoubleOr(0))) {
        generalOnly_ = *lock && Mode != FormMode::Delete;
        LockForReceipts(*lock);
    }

    const auto no = GridModel::Notify::No;
    // Stored percents and amounts go in silently and with calculation off, so a partly loaded grid
    // is never worked out.
    totals_.SetAutoCalc(false);
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, ReadTextOr(rs["SalesTaxName"], ""), no);
    totals_.SetText(sitot::kDesc, sitot::kOther, ReadTextOr(rs["OtherChargesDesc"], ""), no);
    totals_.SetText(sitot::kPercent, sitot::kDiscount, NumberText(rs["DiscPercent"].DoubleOr(0)), no);
    totals_.SetText(sitot::kPercent, sitot::kOctroi, NumberText(rs["OctroiPercent"].DoubleOr(0)), no);
    // The column names mislead: SalesTax holds the percent, while SalesTaxRate, read among the
    // amounts below, holds the tax amount.
    totals_.SetText(sitot::kPercent, sitot::kSalesTax, NumberText(rs["SalesTax"].DoubleOr(0)), no);
    totals_.SetText(sitot::kPercent, sitot::kSurcharge, NumberText(rs["SurchargePercent"].DoubleOr(0)), no);
    totals_.SetText(sitot::kPercent, sitot::kTurnover, NumberText(rs["TotaxPercent"].DoubleOr(0)), no);
    const std::pair<int, const char*> amounts[] = {
        {sitot::kSubTotal, "SubTotal"},     {sitot::kDiscount, "Discount"},      {sitot::kForward, "ForwardCharges"},
        {sitot::kOctroi, "Octroi"},         {sitot::kSalesTax, "SalesTaxRate"},  {sitot::kSurcharge, "SurchargeValue"},
        {sitot::kTurnover, "TotaxValue"},   {sitot::kOther, "OtherCharges"},     {sitot::kRoundOff, "RoundOff"}};
    for (auto [row, column] : amounts)
        totals_.SetText(sitot::kAmount, row, FormatNumber(rs[column].DoubleOr(0), "#0.00"), no);
    totals_.SetText(sitot::kQualifying, sitot::kSubTotal, FormatNumber(rs["SubTotal"].DoubleOr(0), "#0.00"), no);

    // The rates stay those saved with the invoice. A head gone from the
    // master leaves the invoice without one (the checks on OK then ask).
    postedTaxAccount_ = ReadTextOr(rs["TaxAccount"], "");
    // ChooseTaxHead is not used here because it would call ShowTaxHead and replace the invoice's
    // stored rates with the master's present ones.
    currentTaxID_.clear();
    currentTax_.reset();
    taxHeads_->Clear();
    const std::string taxId = ReadTextOr(rs["SalesTaxId"], "");
    if (!TrimBlanks(taxId).empty() && taxHeads_->ReadAll(taxId, 0) > 0 && taxHeads_->Count() > 0) {
        currentTax_ = std::make_unique<clsTax>(taxHeads_->Item(1));
        currentTaxID_ = currentTax_->TaxID;
    }
    rs.Close();

    // Line ids are built from the row number at saving, so ordering by them brings the rows back
    // in the order they were entered.
    Recordset ls = db.Query("SELECT * FROM \"InvoiceServices\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?"
                            " ORDER BY \"ServicesID\"",
                            {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
    lines_.SetAutoCalc(false);
    lines_.SetMaxRows(0);
    lines_.SetMaxRows(1);
    for (; !ls.Eof(); ls.MoveNext()) {
        // The current last row is filled after a new one has been added below it, so a blank entry
        // row remains at the end: three stored lines give four rows and LastLineRow() of 3.
        const int r = lines_.MaxRows();
        lines_.SetMaxRows(r + 1);
        lines_.SetText(svcol::kServicesID, r, ReadTextOr(ls["ServicesID"], ""), no);
        lines_.SetText(svcol::kParticulars, r, ReadTextOr(ls["Particulars"], ""), no);
        lines_.SetText(svcol::kQty, r, NumberText(ls["Quantity"].DoubleOr(0)), no);
        lines_.SetText(svcol::kUOM, r, ReadTextOr(ls["UOM"], ""), no);
        lines_.SetText(svcol::kRate, r, NumberText(ls["Rate"].DoubleOr(0)), no);
        lines_.SetText(svcol::kDiscPct, r, NumberText(ls["DiscPercent"].DoubleOr(0)), no);
    }
    // The amount column is not loaded but left to its formula, so calculation must be on again
    // before CalculateTotals adds it up.
    lines_.SetAutoCalc(true);
    totals_.SetAutoCalc(true);
    CalculateTotals();
    return true;
}

// ---- checks ----------------------------------------------------------------

bool ServicesRules::Refuse(const std::string& text, ServicesFocus focus, int row, int col) {
    // The cell is made active only when both row and column are given. The result is false in
    // every case, so a check can return this call directly.
    if (row > 0 && col > 0) lines_.SetActiveCell(col, row);
    ShowMessage(text, focus == ServicesFocus::None ? Icon::Exclamation : Icon::Information);
    focus_ = focus;
    return false;
}

// Stops at the first failure, which is the one message and focus the clerk gets. AddInvoice and
// ModifyInvoice run it before their transaction; DeleteInvoice does not.
bool ServicesRules::ValidateInvoice() {
    focus_ = ServicesFocus::None;
    if (g_.gUserLevel == 0 && Mode == FormMode::Modify)
        return Refuse("You are not authorised to change the transaction.", ServicesFocus::None);
    if (auto refused = CheckInvoiceNoAndDate(g_, header.invoiceNo, header.invoiceDate, Mode == FormMode::New))
        return Refuse(refused->text, refused->onNumber ? ServicesFocus::InvoiceNo : ServicesFocus::InvoiceDate);
    if (salesAccountCode_.empty()) return Refuse("Please select a valid invoice type.", ServicesFocus::SalesAccount);
    if (header.party.empty()) return Refuse("Please enter a valid Party Code.", ServicesFocus::Party);
    // With only the entry row present LastLineRow() is 0 and there is nothing to invoice.
    if (LastLineRow() < 1) return Refuse("Cannot Create Transaction Without An Services.", ServicesFocus::Lines);
    for (int r = 1; r <= LastLineRow(); ++r) {
        // The row number is written as a signed number would be: a blank
        // where the plus sign would stand.
        const std::string n = " " + std::to_string(r);
        if (lines_.Text(svcol::kParticulars, r).empty())
            return Refuse("Please enter valid services description in Row # " + n, ServicesFocus::Lines, r,
                          svcol::kParticulars);
        // Blank and non-numeric cells read as 0 and are refused here too.
        if (Num(lines_, svcol::kQty, r) == 0)
            return Refuse("Please enter quantity greater than zero in Row # " + n, ServicesFocus::Lines, r,
                          svcol::kQty);
        if (TrimBlanks(lines_.Text(svcol::kUOM, r)).empty())
            return Refuse("Please enter UOM in Row # " + n, ServicesFocus::Lines, r, svcol::kUOM);
        if (Num(lines_, svcol::kRate, r) == 0)
            return Refuse("Please enter Rate greater than zero in Row # " + n, ServicesFocus::Lines, r,
                          svcol::kRate);
    }
    // Both the id and the head object are required, since the saves dereference currentTax_ when
    // they post.
    if (TrimBlanks(currentTaxID_).empty() || !currentTax_)
        return Refuse("Please select a valid Sales / Service Tax", ServicesFocus::TaxHead);
    return true;
}

// ---- saves -----------------------------------------------------------------

bool ServicesRules::RunSave(const std::function<std::optional<std::string>(Connection&)>& body) {
    // The body returns nothing to commit, or a text that refuses the save and is shown to the
    // clerk. InTransaction() is true from the start of the body.
    const bool committed = voucher::RunSave(
        g_,
        [&](Connection& db) {
            inTransaction_ = true;
            return body(db);
        },
        [](const std::string& refused) { ShowMessage(refused, Icon::Information); },
        {ShowInvoiceSaveFailure, [&] { inTransaction_ = false; }});
    // Lowered here as well, so the flag is down whenever voucher::RunSave returns, whichever way
    // the save ended.
    inTransaction_ = false;
    return committed;
}

// Serves both insert and update. It needs an invoice date, which it dereferences, and leaves the
// tax figure for the posting in taxAmount_.
void ServicesRules::WriteHeader(bool adding) {
    daInvoiceHeader h;
    h.InvoiceNo = header.invoiceNo;
    h.Year = g_.gYearCode;
    if (!adding) ReadRecord(CompanyHolder(g_).get(), h);  // the columns this screen never writes stay
    // Kind, internal id and money received are set on insert only; on an update the values just
    // read from the row stay, so a receipt already recorded is not wiped out.
    if (adding) {
        h.InvoiceType = dnsInvoiceID_;
        h.SInvID = currentSInvID_;
        h.AmountReceived = 0;
    }
    h.InvoiceDate = ToIsoText(*header.invoiceDate);
    h.SalesAccount = salesAccountCode_;
    h.ChallanNo = header.challanNo;
    h.ChallanDate = DateText(header.challanDate);
    h.PartyCode = header.party;
    h.TaxAccount = currentTax_ ? currentTax_->PostTxnAccCode : std::string();
    h.Credit = ToInt32(Val(header.credit));
    h.OrderNo = header.orderNo;
    h.OrderDate = DateText(header.orderDate);
    h.BrokerCode = header.brokerCode;
    h.SalesManCode = header.salesManCode;
    h.Remarks = header.remarks;
    h.Transporter = header.transporterCode;
    h.LRno = header.lrNo;
    h.LRDate = DateText(header.lrDate);
    h.Freight = PlainNumber(header.freight).value_or(0);
    // Must come before BillTaxAmount below, which works on the charge figures held in h.
    TakeChargeFiguresWithDiscount(h, totals_);
    h.ForwardChargesDesc = totals_.Text(sitot::kDesc, sitot::kForward);
    h.DiscPercent1 = h.DiscPercent2 = h.DiscPercent3 = 0;
    h.DiscAmt1 = h.DiscAmt2 = h.DiscAmt3 = 0;
    h.PreTaxAmt1 = 0;
    h.SalesTaxId = currentTax_ ? currentTax_->TaxID : std::string();
    // As on loading, SalesTaxRate is the tax amount and not a percent. The result is kept for
    // PostReceivableBill, which runs later in the same save.
    taxAmount_ = ZRTRANS::BillTaxAmount(h.SalesTaxRate, h.surchargevalue, h.totaxvalue);
    WriteInvoiceHeaderRow(CompanyHolder(g_).get(), h, adding);
}

// Draws the internal id first, because both the header row and the line ids made by
// WriteServiceLines use it.
void ServicesRules::InsertInvoiceHeader() {
    currentSInvID_ =
        DocNoScheme::GetNewDocumentNo(g_, dnsInvoiceID_, "InvoiceHeader", "SInvID", *header.invoiceDate);
    WriteHeader(true);
}

void ServicesRules::UpdateInvoiceHeader() { WriteHeader(false); }

void ServicesRules::WriteServiceLines(Connection& db) {
    // The lines are written anew from the grid's order, so their ids follow
    // the rows as they now stand.
    db.Execute("DELETE FROM \"InvoiceServices\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
               {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
    auto holder = CompanyHolder(g_);
    // The entry row is left out. The line amount is not stored, as the grid formula gives it again
    // from quantity, rate and discount.
    for (int n = 1; n <= LastLineRow(); ++n) {
        daInvoiceServices line;
        line.InvoiceNo = header.invoiceNo;
        line.Year = g_.gYearCode;
        line.ServicesID = ChildId(currentSInvID_, n, "02");
        line.Particulars = lines_.Text(svcol::kParticulars, n);
        line.Quantity = Num(lines_, svcol::kQty, n);
        line.UOM = lines_.Text(svcol::kUOM, n);
        line.Rate = Num(lines_, svcol::kRate, n);
        line.DiscPercent = Num(lines_, svcol::kDiscPct, n);
        InsertRow(holder.get(), line);
    }
}

// The number comes from one of three sources: the one offered at New and left unchanged, a
// generated one the clerk accepted, or the one typed. Offered and generated numbers are drawn
// within the transaction.
bool ServicesRules::AddInvoice() {
    bool useGenerated = false;
    // The number offered at New, left as it was, is drawn inside the save.
    const bool offered = offered_.Begin(header.invoiceNo);
    const bool ready = PrepareInvoiceSave([&] {
        if (!ValidateInvoice()) return false;
        // An untouched offer needs no question about the number.
        if (offered) return true;
        // The question comes before the transaction; an accepted generated
        // number is drawn again inside it.
        const std::string typed(TrimBlanks(header.invoiceNo));
        const std::string proposal = GetAutoInvoiceNo();
        useGenerated = UseGeneratedInvoiceNo(header.invoiceNo, typed, proposal);
        // When the proposal is declined, the typed number goes back into the header without its
        // surrounding blanks.
        if (!useGenerated) header.invoiceNo = typed;
        // Tests the number that will actually be used, so a blank one is refused before a
        // transaction is opened.
        if (TrimBlanks(useGenerated ? proposal : typed).empty()) {
            ShowMessage("Voucher No. Cannot Be Blank. Use A Valid Voucher No.", Icon::Information);
            return false;
        }
        return true;
    });
    if (!ready) return false;
    const Date date = *header.invoiceDate;
    return RunSave([&](Connection& db) -> std::optional<std::string> {
        if (offered)
            header.invoiceNo = offered_.Draw(g_, header.invoiceDate);
        else if (useGenerated)
            header.invoiceNo = GetAutoInvoiceNo();
        // Checked again because the number may have been drawn anew just above. This one throws,
        // whereas the duplicate below is an ordinary refusal with a message.
        if (TrimBlanks(header.invoiceNo).empty())
            throw Error(kErrValueRequired, "Veltrano", "Voucher No. Cannot Be Blank. Use A Valid Voucher No.");
        // A change count found under this key means the year already has an invoice with this
        // number.
        if (ReadChangeCount(db, daInvoiceHeader::kTable, HeaderKey(header.invoiceNo, g_.gYearCode)))
            return std::string("Voucher Already Present. Use Another Voucher No.");
        // The order matters: this call sets the internal id that the lines need and the tax amount
        // that the posting needs.
        InsertInvoiceHeader();
        WriteServiceLines(db);
        savedNo_ = header.invoiceNo;
        PostReceivableBill(g_, savedNo_, date, header.party, salesAccountCode_, InvoiceTotal(), taxAmount_,
                           *currentTax_, false);
        ZRTRANS::WriteEventLog(g_, screenProgramId_, savedNo_, "1", "A", "", ZRTRANS::kRecordAdded);
        return std::nullopt;
    });
}

bool ServicesRules::ModifyInvoice() {
    // The invoice displayed must be the one now named in the header; shown_ is dereferenced below
    // on the strength of this.
    if (!PrepareInvoiceSave([&] { return ValidateInvoice() && ShownIsNamed(shown_, header.invoiceNo); }))
        return false;
    const Date date = *header.invoiceDate;
    const bool ok = RunSave([&](Connection& db) -> std::optional<std::string> {
        if (!StepShownInvoice(db, *shown_, g_.gYearCode)) throw InvoiceGone();
        // A vanished invoice is raised as an error, while a receipt that no longer allows this
        // change comes back as a refusal text.
        if (auto refused =
                RecheckReceipts(db, header.invoiceNo, g_.gYearCode, dnsInvoiceID_, false, generalOnly_)) {
            if (refused->invoiceGone) throw InvoiceGone();
            return refused->text;
        }
        UpdateInvoiceHeader();
        savedNo_ = header.invoiceNo;
        // With money received, lines and posting stay as they were and only the header row is
        // rewritten.
        if (!generalOnly_) {
            WriteServiceLines(db);
            PostReceivableBill(g_, savedNo_, date, header.party, salesAccountCode_, InvoiceTotal(), taxAmount_,
                               *currentTax_, true);
        }
        ZRTRANS::WriteEventLog(g_, screenProgramId_, savedNo_, "1", "M", "", ZRTRANS::kRecordModified);
        return std::nullopt;
    });
    // Done only after a commit. A refused save keeps the lock and the header-only restriction, so
    // a second OK is treated like the first.
    if (ok) {
        if (generalOnly_) LockForReceipts(false);
        generalOnly_ = false;
    }
    return ok;
}

bool ServicesRules::DeleteInvoice() {
    const std::optional<std::string> reason = AskInvoiceDeletion(g_, okEnabled_, shown_, header.invoiceNo);
    // No reason means the deletion does not go ahead, and nothing has been touched yet.
    if (!reason) return false;
    // ValidateInvoice does not run for Delete, so the date may be missing and a default one stands
    // in.
    const Date date = header.invoiceDate.value_or(Date());
    return RunSave([&](Connection& db) -> std::optional<std::string> {
        if (!StepShownInvoice(db, *shown_, g_.gYearCode)) return std::string(kInvoiceNotPresent);
        if (auto refused = RecheckReceipts(db, header.invoiceNo, g_.gYearCode, dnsInvoiceID_, true, false))
            return refused->text;
        db.Execute("DELETE FROM \"InvoiceServices\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                   {header.invoiceNo, static_cast<long long>(g_.gYearCode)});
        // Kept apart from the header because the messages in Ok and SavedInvoiceNo() still need it
        // after the form is cleared.
        savedNo_ = header.invoiceNo;
        DeleteReceivableInvoice(g_, savedNo_, date, screenProgramId_, *reason);
        return std::nullopt;
    });
}

// Dispatches by mode; Inquiry commits nothing. On a false result the form is not cleared here, so
// the clerk can correct the entry and press OK again.
bool ServicesRules::Ok() {
    bool committed = false;
    switch (Mode) {
        case FormMode::New:
            // Totals are taken afresh from the lines before saving, since the header write and the
            // posting read them from the charges grid.
            CalculateTotals();
            committed = AddInvoice();
            break;
        case FormMode::Modify:
            CalculateTotals();
            committed = ModifyInvoice();
            break;
        case FormMode::Delete: committed = DeleteInvoice(); break;
        default: break;
    }
    if (!committed) return false;
    // Committed: whatever fails from here on, the invoice is stored and the
    // screen moves on to the next one.
    std::string savedText, notice;
    // These texts use the header's number, date and order fields, so they are put together before
    // FinishCommittedSave gets to clear the form.
    if (Mode == FormMode::New) {
        notice = offered_.Notice(savedNo_);
        savedText = InvoiceCreatedText("Service Invoice", savedNo_, header.invoiceDate.value_or(Date()),
                                       header.orderNo, header.orderDate);
    } else if (Mode == FormMode::Modify)
        savedText = "Services Invoice # " + savedNo_ + " successfully updated";
    else
        savedText = "Sales Invoice # " + savedNo_ + " successfully deleted";
    const std::string done =
        "Services Invoice # " + savedNo_ + (Mode == FormMode::Delete ? " was deleted" : " was saved");
    std::function<bool()> print;
    // With no print routine installed, print stays an empty function.
    if (printAfterSave) print = [&] { return printAfterSave(savedNo_); };
    FinishCommittedSave(done, savedText, print, [&] { ClearScreen(); }, notice);
    return true;
}

}  // namespace veltrano
