// The checks before a save and the three saves of the purchase voucher
// screens: each one transaction on the company database.
#include <map>
#include <span>
#include <vector>

#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/purchase/PurchaseBill.h"
#include "app/purchase/PurchaseRules.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/DocumentIds.h"
#include "data/core/daWriter.h"
#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/purchase/daPurchaseServices.h"
#include "data/stock/daStockItemValue.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridFormula.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// Shown in three cases: no voucher on screen matches the number, the change counter cannot be
// stepped, or the header row is gone when its paid amount is read again.
constexpr const char* kNotPresent = "Invoice No. Not Present";
// Every purchase voucher posts under the letter of its number series.
constexpr const char* kPostingType = "P";

// A voucher is found by number and year together; the change counter of a modify or delete is
// stepped on exactly this row.
std::vector<ColumnValue> HeaderKey(std::string_view number, int year) {
    return {{"PNumber", Value(number)}, {"Year", Value(year)}};
}

// No date becomes empty text. A plain Date is accepted too, since it converts to a filled
// optional, which is how the saves pass their time-free date.
std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, kDatePattern) : std::string(); }

BillHeaderFields BillFieldsOf(const PurchaseRules& p) {
    const PurchaseHeaderFields& h = p.header;
    // Filled by position, so the values must keep the order in which BillHeaderFields declares its
    // members. The tax head is passed as a pointer and is null when no head was read.
    return BillHeaderFields{p.Kind(),     p.Goods(),     p.PurchaseAccount(), h.party,   h.invoiceNo, h.invoiceDate,
                            h.receivedOn, h.credit,      h.amtToPay,          h.remarks, p.TaxHead()};
}

// Goods: the lines with their value rows; services: the service lines. The
// voucher's earlier lines go first.
void WriteVoucherLines(const PurchaseRules& p, const ZRGBL& g, Connection& db, const std::string& number,
                       const std::string& pinvId) {
    const PurchaseGrids& gr = p.Grids();
    if (p.Goods()) {
        std::vector<GoodsBillLine> lines;
        // Grid lines count from 1 and LastLine is included. Each line is filled by position, so
        // swapping two of the rate columns here would still compile and store the wrong rates.
        for (int n = 1; n <= gr.LastLine(); ++n)
            lines.push_back({gr.LineText(pcol::kStockItemId, n), gr.LineNumber(pcol::kQty, n),
                             gr.LineNumber(pcol::kPer, n), gr.LineNumber(pcol::kRate, n), gr.LineNumber(pcol::kDisc, n),
                             gr.LineNumber(pcol::kAfterDiscRate, n), gr.LineNumber(pcol::kBeforeTaxRate, n),
                             gr.LineNumber(pcol::kAfterTaxRate, n), gr.LineNumber(pcol::kNetRate, n)});
        // With no tax head read the lines get an empty tax id instead of a null pointer being
        // followed.
        WriteGoodsBillLines(g, db, number, pinvId, p.TaxHead() ? p.TaxHead()->TaxID : std::string(), lines);
        return;
    }
    const auto holder = CompanyHolder(g);
    DeleteRows(*holder, daPurchaseServices::kTable, {{"PNumber", Value(number)}, {"Year", Value(g.gYearCode)}});
    for (int n = 1; n <= gr.LastLine(); ++n) {
        daPurchaseServices s;
        s.PNumber = number;
        s.Year = g.gYearCode;
        // The id is built from the voucher's internal id and the line's present position, so after
        // a line is deleted in the grid the following ones are stored under new ids.
        s.ServicesID = ChildId(pinvId, n, "02");
        s.Particulars = gr.LineText(scol::kParticulars, n);
        s.Quantity = gr.LineNumber(scol::kQty, n);
        s.Rate = gr.LineNumber(scol::kRate, n);
        s.DiscPercent = gr.LineNumber(scol::kDisc, n);
        InsertRowAsGiven(holder.get(), s);
    }
}

// Goods, inside the save with the lines written: no received line may be
// billed beyond its quantity (the same challan picked twice, or two clerks
// billing one receipt). The line rows are read under their lock, so a second
// save of the same receipt waits for the first.
std::optional<voucher::Refusal> RefuseOverBilled(const PurchaseRules& p, Connection& db) {
    const PurchaseGrids& gr = p.Grids();
    const Dialect dialect(db);
    // Each received line once, with the last row that bills it.
    std::map<std::string, int> lastRow;
    // A later row overwrites an earlier one: when rows 1 and 3 bill line A and row 2 bills line B,
    // the map holds A=3 and B=2. A is then checked once and a refusal names row 3. The map also
    // runs in key order, so two saves sharing received lines ask for their locks in the same
    // order.
    for (int n = 1; n <= gr.LastLine(); ++n) lastRow[gr.LineText(pcol::kStockItemId, n)] = n;
    for (const auto& [line, row] : lastRow) {
        Recordset received = db.OpenRecordset(
            "SELECT \"Quantity\" FROM \"StockItem\" WHERE \"StockItemId\" = ?" + std::string(dialect.ForUpdate()),
            {line}, RecordsetType::Snapshot);
        // The sum covers the lines of every voucher, this one's included, so it must run after
        // WriteVoucherLines and after the lock above. With 10 received and 6 billed elsewhere, 4
        // more gives 10 and passes, while 5 gives 11 and is refused. No rows at all count as 0.
        const double billed =
            db.Scalar("SELECT SUM(\"Quantity\") FROM \"PurchaseDetail\" WHERE \"StockItemID\" = ?", {line}).DoubleOr(0);
        // A received line that cannot be found is refused with the same message. Both quantities
        // go through the same rounding before they are compared, and equal ones pass.
        if (received.Eof() || CompareAmounts(RoundPaiseHalfAway(billed), RoundPaiseHalfAway(received["Quantity"].DoubleOr(0))) > 0)
            return voucher::Refusal{"Quantity exceeds pending challan quantity in Row # " + SignedNumberText(row),
                                    Icon::Information};
    }
    return std::nullopt;
}

// Inside a modify or delete: the amount paid read again under the row's
// lock; a voucher paid since it was shown is refused.
std::optional<voucher::Refusal> RefusePaid(Connection& db, std::string_view number, int year) {
    Recordset rs = db.OpenRecordset("SELECT \"AmountPaid\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND"
                                    " \"Year\" = ?" + std::string(Dialect(db).ForUpdate()),
                                    {std::string(number), year}, RecordsetType::Snapshot);
    if (rs.Eof()) return voucher::Refusal{kNotPresent};
    // An empty paid amount counts as nothing paid. The refusal is returned, not shown here, so
    // that the save frame can end the transaction first.
    if (HasPaidMoney(rs["AmountPaid"].DoubleOr(0))) return voucher::Refusal{kCannotChangePaidBill, Icon::Information};
    return std::nullopt;
}

// Gathers what the posting routine needs for the bill's entries, for a new voucher and a changed
// one alike. Total and tax come from the grids as last computed, so ComputeTotals must have run
// before; Ok sees to that.
ZRTRANS::BillEntries EntriesOf(const PurchaseRules& p, const std::string& number, const Date& date) {
    ZRTRANS::BillEntries e;
    e.voucherNo = number;
    e.voucherDate = date;
    e.voucherType = kPostingType;
    e.partyCredit = true;
    e.partyAccount = p.header.party;
    e.againstAccount = p.PurchaseAccount();
    e.total = p.Grids().GrandTotal();
    e.tax = p.Grids().TaxAmount();
    // Without a tax head the flag is false and the account empty. The account is handed over even
    // when PostTxn is not "Y", so the flag, not a filled account, carries the choice.
    e.taxPostedApart = p.TaxHead() && p.TaxHead()->PostTxn == "Y";
    e.taxAccount = p.TaxHead() ? p.TaxHead()->PostTxnAccCode : std::string();
    return e;
}

}  // namespace

// Returns false in every case, so a check can show its message, note the focus and leave
// ValidateVoucher in one statement. The screen reads the focus later through LastFocus.
bool PurchaseRules::Refuse(const std::string& text, PurchaseFocus focus) {
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    return false;
}

// True means refused, the reverse of Refuse. If voucher 12 is shown and the number field now holds
// 13, the save stops here. Both callers rely on a false result before they dereference shown_.
bool PurchaseRules::RefuseNotShown() const {
    if (shown_ && shown_->voucherNo == header.voucherNo) return false;
    ShowMessage(kNotPresent, Icon::None);
    return true;
}

// Reads the party's invoice number and date from the header, so the text must be built before the
// screen is cleared. The argument starts with a blank because it follows a number or date
// directly.
std::string PurchaseRules::DoneText(const char* what) const {
    return std::string(what) + "\nParty Invoice No. " + header.invoiceNo + " dated " + DateText(header.invoiceDate);
}

// Stops at the first failed check, so the order below decides which message the clerk sees. The
// amount to pay is compared with the grand total, which must be up to date when this is called.
bool PurchaseRules::ValidateVoucher() {
    focus_ = PurchaseFocus::None;
    if (mode == FormMode::Modify && !voucher::MayChange(g_)) return false;
    // A new voucher passes without a number because SaveNewVoucher draws the final one itself.
    if (mode != FormMode::New && header.voucherNo.empty())
        return Refuse("Please enter a valid Voucher No.", PurchaseFocus::Number);
    // Must stay ahead of the year check and the invoice date comparison, which both dereference
    // the date.
    if (!header.date) return Refuse("Please enter a valid Voucher Date", PurchaseFocus::Date);
    const std::string year = "The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText();
    auto inYear = [&](const Date& d) {
        // Both ends belong to the year, and times are cut off, so a voucher dated on the last day
        // in the afternoon still lies inside.
        return d.DateOnly() >= g_.gFYFrom.DateOnly() && d.DateOnly() <= g_.gFYTo.DateOnly();
    };
    if (!inYear(*header.date)) return Refuse(year, PurchaseFocus::Date);
    if (purchaseAccount_.empty()) return Refuse("Please select a valid purchase type.", PurchaseFocus::PurchaseAccount);
    if (header.party.empty()) return Refuse("Please enter a valid Party Code.", PurchaseFocus::Party);
    if (header.invoiceNo.empty()) return Refuse("Please enter a valid Invoice No.", PurchaseFocus::InvoiceNo);
    if (!header.invoiceDate) return Refuse("Please enter a valid Invoice date", PurchaseFocus::InvoiceDate);
    // The kinds differ here: a goods invoice may come from an earlier year but not be later than
    // the voucher, while a services invoice must lie in the open year and is not compared with the
    // voucher date.
    if (Goods()) {
        if (header.invoiceDate->DateOnly() > header.date->DateOnly())
            return Refuse("Consignor's Invoice Date cannot be greater than Purchase Voucher Date",
                          PurchaseFocus::InvoiceDate);
    } else if (!inYear(*header.invoiceDate)) {
        return Refuse(year, PurchaseFocus::InvoiceDate);
    }
    if (AmountToPayRefused(header.amtToPay, grids_.GrandTotal()))
        return Refuse("Please Enter Valid Amt To Pay", PurchaseFocus::AmtToPay);
    if (grids_.LastLine() < 1) return Refuse("Cannot Create Transaction Without An Item.", PurchaseFocus::Grid);
    struct Check {
        int col;
        bool number;
        const char* message;
    };
    // Table order is message order within a row. The challan stands before the item because the
    // item is picked from the challan's lines.
    static const Check goods[] = {{pcol::kChallanNo, false, "Please enter valid Challan Number in Row # "},
                                  {pcol::kItemCode, false, "Please enter valid item in Row # "},
                                  {pcol::kQty, true, "Please enter item quantity greater than zero in Row # "},
                                  {pcol::kPer, true, "Please enter Per Unit greater than zero in Row # "},
                                  {pcol::kRate, true, "Please enter Rate greater than zero in Row # "}};
    static const Check services[] = {{scol::kParticulars, false, "Please enter valid particulars in Row # "},
                                     {scol::kQty, true, "Please enter item quantity greater than zero in Row # "},
                                     {scol::kRate, true, "Please enter Rate greater than zero in Row # "}};
    // Rows are the outer loop: with no rate in row 1 and no challan in row 2, the rate of row 1 is
    // reported first.
    for (int row = 1; row <= grids_.LastLine(); ++row) {
        for (const Check& c : Goods() ? std::span<const Check>(goods) : std::span<const Check>(services)) {
            const bool bad = c.number ? grids_.LineNumber(c.col, row) == 0 : grids_.LineText(c.col, row).empty();
            if (bad) {
                // The cell is made active before the refusal, so when the screen moves the focus
                // to the grid the clerk lands on the field to correct.
                grids_.Lines().SetActiveCell(c.col, row);
                return Refuse(c.message + SignedNumberText(row), PurchaseFocus::Grid);
            }
        }
    }
    if (TrimBlanks(salesTaxId_).empty()) return Refuse("Please select a valid Sales Tax", PurchaseFocus::TaxHead);
    return true;
}

bool PurchaseRules::Ok() {
    // Cleared here as well as in ValidateVoucher, because a delete does not validate and would
    // otherwise leave the focus of an earlier refusal standing.
    focus_ = PurchaseFocus::None;
    return voucher::RunOk(mode,
                          {[&] {
                               // Computed before the save because the check of the amount to pay
                               // and the postings use the grand total, and the goods lines store
                               // the valuation rates.
                               grids_.ComputeTotals();
                               grids_.ComputeValuationRates();
                               return SaveNewVoucher();
                           },
                           [&] {
                               grids_.ComputeTotals();
                               grids_.ComputeValuationRates();
                               return SaveVoucherChanges();
                           },
                           [&] { return DeleteVoucher(); }, [&] { return savedNo_; }, [&] { ClearVoucherScreen(); }},
                          [&](const std::string&) {});
}

bool PurchaseRules::SaveNewVoucher() {
    if (!ValidateVoucher()) return false;
    const Date date = header.date->DateOnly();
    std::string pinvId;
    // Returning nullopt from the function lets the save go through; returning a refusal makes it
    // fail, and everything written inside belongs to the one transaction.
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<voucher::Refusal> {
            const std::string number = ZRTRANS::GetNewVoucherNo(g_, date, kPostingType, false);
            // Replaces the number that was only proposed when the date was left; another clerk may
            // have taken that one meanwhile.
            header.voucherNo = number;
            pinvId = DocNoScheme::GetNewDocumentNo(g_, kind_, "PurchaseHeader", "PInvID", date);
            WritePurchaseHeaderRow(CompanyHolder(g_).get(),
                                   NewBillHeaderRow(BillFieldsOf(*this), grids_, number, g_.gYearCode, pinvId,
                                                    DateText(header.date)),
                                   true);
            // The lines go in before the quantity check, which sums the stored lines and would
            // miss this voucher's own ones otherwise.
            WriteVoucherLines(*this, g_, db, number, pinvId);
            if (Goods())
                if (auto refused = RefuseOverBilled(*this, db)) return refused;
            ZRTRANS::PostBillEntries(g_, EntriesOf(*this, number, date));
            ZRTRANS::WriteEventLog(g_, ProgramId(), number, "1", "A", "", ZRTRANS::kRecordAdded);
            return std::nullopt;
        },
        voucher::ShowOkFailure);
    if (!saved) return false;
    // The internal id is kept in a local until the save has succeeded, so a refused save leaves
    // the id of the member untouched.
    pinvId_ = pinvId;
    savedNo_ = header.voucherNo;
    ShowMessage("Purchase Voucher No. " + savedNo_ + " dated " + DateText(date) + DoneText(" successfully created."),
                Icon::Information);
    // After the commit: the bill is saved whatever becomes of its copy.
    if (Goods()) ZRTRANS::CopyToNextYearAndReport(g_, ZRTRANS::NextYearDocument::PurchaseInvoice, pinvId);
    return true;
}

bool PurchaseRules::SaveVoucherChanges() {
    if (!ValidateVoucher() || RefuseNotShown()) return false;
    // A corrected date, checked to lie in the year, moves the header and,
    // through the posting routine, every posting of the bill: ledger and
    // bill keep one date.
    const Date date = header.date->DateOnly();
    // The number stays as it is even when the corrected date falls in another month; only a new
    // voucher draws one.
    const std::string number = header.voucherNo;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<voucher::Refusal> {
            // Steps the counter against the value read when the voucher was shown. If another
            // clerk has saved in between, the values differ and this save is refused instead of
            // overwriting that work.
            if (!StepChangeCount(db, daPurchaseHeader::kTable, HeaderKey(number, g_.gYearCode), shown_->changeCount))
                return voucher::Refusal{kNotPresent};
            if (auto refused = RefusePaid(db, number, g_.gYearCode)) return refused;
            const auto holder = CompanyHolder(g_);
            daPurchaseHeader row = ChangedBillHeaderRow(holder.get(), BillFieldsOf(*this), grids_, number, g_.gYearCode);
            // BillFieldsOf carries no voucher date, so the corrected one is put into the row here.
            row.PNumberDate = DateText(date);
            WritePurchaseHeaderRow(holder.get(), row, false);
            // The lines are written again under the internal id the voucher already has, not a new
            // one.
            WriteVoucherLines(*this, g_, db, number, pinvId_);
            if (Goods())
                if (auto refused = RefuseOverBilled(*this, db)) return refused;
            ZRTRANS::RewriteBillEntries(g_, EntriesOf(*this, number, date));
            ZRTRANS::WriteEventLog(g_, ProgramId(), number, "1", "M", "", ZRTRANS::kRecordModified);
            return std::nullopt;
        },
        voucher::ShowOkFailure);
    if (!saved) return false;
    savedNo_ = number;
    ShowMessage("Purchase Voucher No. " + number + DoneText(" successfully updated."), Icon::Information);
    return true;
}

bool PurchaseRules::DeleteVoucher() {
    const std::optional<std::string> reason = voucher::AskDeleteReason(g_);
    // No reason means the clerk gave up the delete, and nothing is shown for it. The second test
    // makes sure that the number still names the voucher on screen.
    if (!reason || RefuseNotShown()) return false;
    const std::string number = header.voucherNo;
    // Taken from the voucher as it was shown, not from the date field, because the postings to
    // remove are looked up by this date.
    const Date date = shown_->date;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<voucher::Refusal> {
            if (!StepChangeCount(db, daPurchaseHeader::kTable, HeaderKey(number, g_.gYearCode), shown_->changeCount))
                return voucher::Refusal{kNotPresent};
            if (auto refused = RefusePaid(db, number, g_.gYearCode)) return refused;
            const auto holder = CompanyHolder(g_);
            const std::initializer_list<ColumnValue> key = {{"PNumber", Value(number)}, {"Year", Value(g_.gYearCode)}};
            DeleteRows(*holder, daPurchaseHeader::kTable, key);
            DeleteRows(*holder, Goods() ? daPurchaseDetail::kTable : daPurchaseServices::kTable, key);
            // Must use the internal id of the voucher shown: the value rows are found by it and
            // not by number and year.
            if (Goods()) DeleteBillValueRows(db, pinvId_);
            // Entry 3 is taken out when the voucher has one, whatever its
            // stored tax account says.
            ZRTRANS::DeleteVoucherPostings(g_, number, date, 1, kPostingType);
            // The call above removes from entry 1 on by the given arguments; this one clears what
            // is numbered after entry 1, so a separate tax posting does not stay in the ledger.
            ZRTRANS::DeletePostingsAfterEntry(g_, number, date, 1, kPostingType);
            // The clerk's reason is kept in the log row. As the row belongs to the same
            // transaction, a delete that fails leaves no log entry behind.
            ZRTRANS::WriteEventLog(g_, ProgramId(), number, "1", "D", *reason, ZRTRANS::kRecordDeleted);
            return std::nullopt;
        },
        voucher::ShowOkFailure);
    if (!saved) return false;
    savedNo_ = number;
    ShowMessage("Purchase Voucher No. " + number + DoneText(" successfully deleted."), Icon::Information);
    return true;
}

}  // namespace veltrano
