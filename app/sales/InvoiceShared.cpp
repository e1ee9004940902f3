/*
 * Gives the invoice screens their common steps: showing the party, numbering, the checks before a
 * save, the receivable bill's postings and the messages. A number is first only offered on screen,
 * and OfferedInvoiceNo remembers it so that a save can draw afresh and report a difference. Money
 * received is looked at twice, at display through ReceiptLockAtDisplay and again in the database
 * through RecheckReceipts, because receipts can arrive in between. Posting and deleting a bill use
 * one voucher type and the date without its time, and must stay in step so that a deletion finds
 * what was posted. Most refusals are shown here, and the caller only gets a false or an empty
 * result.
 */
#include "app/sales/InvoiceShared.h"

#include <cmath>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/ExtLookup.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/sales/daInvoiceHeader.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/grid/GridFormula.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

namespace {

// The voucher type a receivable bill posts, and takes out, under.
constexpr const char* kReceivableType = "S";

}  // namespace

std::string PartyBalanceText(double closing) { return BalanceWithSide(closing); }

// The recordset must carry address1 to address4 under these names, as both queries below do. Empty
// parts keep their commas: a title X with only a first line A reads "X (A, , , )".
std::string PartyNameWithAddress(const std::string& title, const Recordset& rs) {
    return title + " (" + ReadTextOr(rs["address1"], "") + ", " + ReadTextOr(rs["address2"], "") + ", " +
           ReadTextOr(rs["address3"], "") + ", " + ReadTextOr(rs["address4"], "") + ")";
}

// An account is found only when it is open, its category and subcategory match a debtor or cash
// type, and it has a customer row, because the joins are inner. InvoicePartyLookup joins the same
// tables; a change to one filter calls for the same change in the other, or the look-up could
// offer a party that is refused when typed.
std::optional<InvoiceParty> ReadInvoiceParty(const ZRGBL& g, const std::string& code) {
    Recordset rs = CompanyDbOf(g).Query(
        "SELECT a.\"Accountcode\", a.\"Closingbal\", a.\"CreditDays\", a.\"Accounttitle\", cu.\"address1\","
        " cu.\"address2\", cu.\"address3\", cu.\"address4\""
        " FROM (\"AccountMaster\" a INNER JOIN \"CategoryMaster\" c ON a.\"Categorycode\" = c.\"Categorycode\""
        " AND a.\"Subcategorycode\" = c.\"Subcategorycode\")"
        " INNER JOIN \"CustomerMaster\" cu ON cu.\"accountcode\" = a.\"Accountcode\""
        " WHERE a.\"Accountcode\" = ? AND ((c.\"Accounttype\" = 3 AND c.\"Crdr\" <> 0) OR c.\"Accounttype\" = 4)"
        " AND a.\"Closed\" = ?",
        {code, false});
    if (rs.Eof()) return std::nullopt;
    InvoiceParty p;
    p.code = code;
    p.nameWithAddress = PartyNameWithAddress(ReadTextOr(rs["Accounttitle"], ""), rs);
    p.balance = PartyBalanceText(rs["Closingbal"].DoubleOr(0));
    // A NULL is kept apart from a stored 0: the member then keeps its default instead of being set
    // to no days.
    if (!rs["CreditDays"].IsNull()) p.creditDays = rs["CreditDays"].DoubleOr(0);
    return p;
}

ExtLookupRequest InvoicePartyLookup(bool withCreditDays) {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "AccountMaster";
    q.columns = {LookupColumn::Of("AccountMaster", "Accountcode"), LookupColumn::Of("AccountMaster", "Accounttitle"),
                 BalanceColumn(LookupColumn::Of("AccountMaster", "Closingbal")),
                 LookupColumn::Of("AccountMaster", "CreditDays")};
    q.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}},
               LookupJoin{"CustomerMaster", "accountcode", "AccountMaster", "Accountcode"}};
    q.where = OpenDebtorsAndCash();
    q.sortBy = {LookupField{"AccountMaster", "Accounttitle"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Number};
    // Columns and filter kinds go by position, one kind for each column, so both lists lose their
    // last entry together.
    if (!withCreditDays) {
        q.columns.pop_back();
        r.filterKinds.pop_back();
    }
    return r;
}

// An empty code is no error: name and balance are emptied and the result is true. False comes only
// after the message, with all three texts emptied.
bool ShowInvoiceParty(const ZRGBL& g, std::string& code, std::string& name, std::string& balance,
                      std::optional<InvoiceParty>& found) {
    // Cleared before anything else, so that neither an empty nor an unknown code leaves the former
    // party's credit days with the caller.
    found.reset();
    if (code.empty()) {
        name.clear();
        balance.clear();
        return true;
    }
    code = ToUpperAscii(code);
    found = ReadInvoiceParty(g, code);
    if (!found) {
        ShowMessage("Party Code Not Valid", Icon::None);
        code.clear();
        name.clear();
        balance.clear();
        return false;
    }
    name = found->nameWithAddress;
    balance = found->balance;
    return true;
}

// Gives the code back only if the sales account list would offer it now, otherwise an empty text.
// The comparison is exact, case included.
std::string OfferedSalesAccount(const ZRGBL& g, const std::string& code) {
    if (TrimBlanks(code).empty()) return {};
    ComboList offered;
    FillSalesAccounts(g, offered);
    for (const ComboEntry& e : offered.entries)
        if (AccountCodeOfEntry(e.text) == code) return code;
    return {};
}

// An unknown code empties both fields without a message. With `blankKeepsName` a blank code leaves
// code and name as they are, so a name without a code survives.
void ShowPartyOfType(const ZRGBL& g, std::string& code, std::string& name, const char* type, bool blankKeepsName) {
    if (TrimBlanks(code).empty()) {
        if (!blankKeepsName) {
            code.clear();
            name.clear();
        }
        return;
    }
    // The engine's own comparison decides the case, as the masters were
    // always searched.
    Recordset rs = CompanyDbOf(g).Query(
        "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE UPPER(\"PartyCode\") = UPPER(?)"
        " AND \"PartyType\" = ?",
        {code, std::string(type)});
    if (rs.Eof()) {
        code.clear();
        name.clear();
        return;
    }
    // The typed code is replaced by the master's own spelling, since the search above ignores
    // case.
    code = ReadTextOr(rs["PartyCode"], "");
    name = ReadTextOr(rs["PartyName"], "");
}

// The days are rounded before they are shown and before the due date is worked out, so the two
// agree: 30.5 becomes 31 in the field and 31 days in the date.
void ApplyCreditDays(std::string& credit, std::string& dueDate, const std::optional<Date>& invoiceDate) {
    const double days = RoundHalfAway(GridLeadingNumber(credit), 0);
    credit = FormatNumber(days, "#0");
    dueDate = DueDateText(invoiceDate, days);
}

// Outer joins keep the invoice readable when its party, tax head, broker or transporter is no
// longer in the masters; those columns are then NULL. The tax name has an alias because the header
// row has a SalesTax column of its own, which holds the rate. Number and year together pick the
// invoice.
Recordset ReadInvoiceToShow(const ZRGBL& g, const std::string& invoiceNo) {
    return CompanyDbOf(g).Query(
        "SELECT ih.*, a.\"Accounttitle\" AS \"AccountTitle\", a.\"Closingbal\" AS \"ClosingBal\", cu.\"address1\","
        " cu.\"address2\", cu.\"address3\", cu.\"address4\", st.\"SalesTax\" AS \"SalesTaxName\", st.\"Form\","
        " br.\"PartyName\" AS \"BrokerName\", sm.\"PartyName\" AS \"SalesManName\","
        " tr.\"PartyName\" AS \"TransporterName\""
        " FROM \"InvoiceHeader\" ih"
        " LEFT JOIN \"AccountMaster\" a ON ih.\"PartyCode\" = a.\"Accountcode\""
        " LEFT JOIN \"CustomerMaster\" cu ON cu.\"accountcode\" = a.\"Accountcode\""
        " LEFT JOIN \"SalesTaxMaster\" st ON ih.\"SalesTaxId\" = st.\"TaxID\""
        " LEFT JOIN \"PartyMaster\" br ON br.\"PartyCode\" = ih.\"BrokerCode\""
        " LEFT JOIN \"PartyMaster\" sm ON sm.\"PartyCode\" = ih.\"SalesManCode\""
        " LEFT JOIN \"PartyMaster\" tr ON tr.\"PartyCode\" = ih.\"Transporter\""
        " WHERE ih.\"InvoiceNo\" = ? AND ih.\"Year\" = ?",
        {invoiceNo, static_cast<long long>(g.gYearCode)});
}

// Tells the user which kind the invoice has when it belongs to another screen. A stored type
// outside the three named below returns false without a message.
bool IsInvoiceOfKind(const ZRGBL& g, const Recordset& rs, std::string_view kind) {
    if (rs.Eof()) {
        ShowMessage(kInvoiceNotPresent, Icon::Information);
        return false;
    }
    const std::string stored = ReadTextOr(rs["InvoiceType"], "");
    if (stored == kind) return true;
    if (stored == "41")
        ShowMessage("This invoice is of type: " + g.gMemoCaption, Icon::Information);
    else if (stored == "42")
        ShowMessage("This invoice is of type: Excise Invoice", Icon::Information);
    else if (stored == "43")
        ShowMessage("This invoice is of type: Challan cum Invoice", Icon::Information);
    return false;
}

// Three answers: true locks the screen after the notice, false says that it is free for a change
// or deletion, and no value means that the caller's present state stands, as in Inquiry.
std::optional<bool> ReceiptLockAtDisplay(FormMode mode, double received, double total) {
    if (HasReceivedMoney(received) && mode != FormMode::Inquiry) {
        ShowMessage(ReceiptNotice(total, received, mode == FormMode::Delete), Icon::Information);
        return true;
    }
    if (CompareAmounts(received, 0) == 0 && (mode == FormMode::Modify || mode == FormMode::Delete)) return false;
    return std::nullopt;
}

// Must use the same document type as ProposedInvoiceNo, or the number offered and the number given
// would come from different series. Here the typed number goes in as well; without a date the
// series gets an empty date text.
std::string NextInvoiceNo(ZRGBL& g, const std::optional<Date>& invoiceDate, const std::string& typed) {
    clsStock series(g);
    series.SetDocType("35");
    series.DocDate = invoiceDate ? FormatDate(*invoiceDate, kDatePattern) : std::string();
    series.DocNo = typed;
    return series.NewVoucherNo();
}

std::string ProposedInvoiceNo(ZRGBL& g, const std::optional<Date>& invoiceDate) {
    clsStock series(g);
    series.SetDocType("35");
    series.DocDate = invoiceDate ? FormatDate(*invoiceDate, kDatePattern) : std::string();
    return series.ProposedVoucherNo();
}

// A number already in the field is never overwritten, and outside of adding the field is left
// alone.
void OfferInvoiceNo(ZRGBL& g, bool adding, const std::optional<Date>& invoiceDate, std::string& invoiceNo) {
    if (adding && TrimBlanks(invoiceNo).empty()) invoiceNo = ProposedInvoiceNo(g, invoiceDate);
}

void OfferedInvoiceNo::Offer(ZRGBL& g, bool adding, const std::optional<Date>& invoiceDate, std::string& invoiceNo) {
    // Read before the call below, which fills the field; tested afterwards, it would no longer
    // show that the number was offered and not typed.
    const bool blank = TrimBlanks(invoiceNo).empty();
    OfferInvoiceNo(g, adding, invoiceDate, invoiceNo);
    if (blank && adding) offered_ = std::string(TrimBlanks(invoiceNo));
}

// True when the field still holds the offered number, which tells the caller that the user did not
// choose one. The flag is cleared here so that the notice of an earlier save can't appear with
// this one.
bool OfferedInvoiceNo::Begin(const std::string& invoiceNo) {
    taken_ = false;
    return !offered_.empty() && TrimBlanks(invoiceNo) == offered_;
}

// Proposes again at the time of the save. Example: 101 was offered, another desk saved it
// meanwhile, 102 is drawn; the two differ, and Notice then has something to tell.
std::string OfferedInvoiceNo::Draw(ZRGBL& g, const std::optional<Date>& invoiceDate) {
    std::string drawn = ProposedInvoiceNo(g, invoiceDate);
    taken_ = drawn != offered_;
    return drawn;
}

std::string OfferedInvoiceNo::Notice(const std::string& saved) const {
    if (!taken_) return {};
    return "No. " + offered_ + " was taken by another desk meanwhile: this invoice is No. " + saved + ".\r\n\r\n";
}

// Only the value -1 means a typed round-off. Without a system database the setting is not read at
// all and the round-off is computed.
bool ReadAutoRoundOff(const ZRGBL& g) {
    return !g.gSystemDb || Val(g.GetSetting("INVOICE", "INVOICEMANUALROUNDOFF")) != -1;
}

std::optional<InvoiceHeadRefusal> CheckInvoiceNoAndDate(const ZRGBL& g, const std::string& invoiceNo,
                                                        const std::optional<Date>& date, bool adding) {
    // An empty number passes while adding, since the save can still draw one. The flag in the
    // refusal is true for a fault of the number and false for one of the date.
    if (invoiceNo.empty() && !adding) return InvoiceHeadRefusal{"Please enter a valid Voucher No.", true};
    if (!date) return InvoiceHeadRefusal{"Please enter a valid Voucher Date", false};
    // Compared without the time, so an invoice at 15:30 on the last day of the financial year is
    // still inside it.
    const Date day = date->DateOnly();
    if (day < g.gFYFrom.DateOnly() || day > g.gFYTo.DateOnly())
        return InvoiceHeadRefusal{"The Financial Year is From " + FormatDate(g.gFYFrom, kDatePattern) + " To " +
                                      FormatDate(g.gFYTo, kDatePattern),
                                  false};
    return std::nullopt;
}

// Asks only when a number was typed that differs from the proposal. `typed` is what gets compared;
// `shown` appears only in the question. An answer other than Yes keeps the typed number.
bool UseGeneratedInvoiceNo(const std::string& shown, const std::string& typed, const std::string& proposal) {
    if (typed.empty() || typed == proposal) return true;
    return Ask("Number displayed/entered in Invoice Number field is different from Auto Generated Number. \r\n"
               "Displayed/Entered No.: " +
                   shown + "\r\nNew Document No.: " + proposal + "\r\nDo you want to use Auto Generated Number?",
               Buttons::YesNo, Answer::Yes, Icon::Question) == Answer::Yes;
}

std::string ReceiptNotice(double total, double received, bool deleting) {
    // Receipts add up in binary: 0.10 + 0.20 received against 0.30 is full.
    const bool full = AmountsEqual(total, received);
    std::string text = full ? "Full Receipt against this Invoice is made." : "Part Receipt against this Invoice is made.";
    text += deleting ? "\r\nYou cannot delete this Invoice." : std::string("\r\n") + kGeneralOnlyNotice;
    return text;
}

// Belongs inside the save's transaction: the row is read with the dialect's locking clause, and a
// lock ends with its transaction. No value means go ahead. The flag in the result is true when the
// invoice is gone or is now of another kind, and false when money received stands in the way.
std::optional<ReceiptRecheck> RecheckReceipts(Connection& db, const std::string& invoiceNo, int year,
                                             std::string_view kind, bool deleting, bool generalOnly) {
    Recordset rs = db.Query("SELECT \"AmountReceived\", \"InvoiceType\" FROM \"InvoiceHeader\" WHERE"
                            " \"InvoiceNo\" = ? AND \"Year\" = ?" +
                                std::string(Dialect(db).ForUpdate()),
                            {invoiceNo, static_cast<long long>(year)});
    if (rs.Eof() || ReadTextOr(rs["InvoiceType"], "") != kind) return ReceiptRecheck{true, kInvoiceNotPresent};
    const bool received = HasReceivedMoney(rs["AmountReceived"].DoubleOr(0));
    if (received && deleting) return ReceiptRecheck{false, kCannotDeleteInvoice};
    // Reached when a receipt came in after the display: the screen was open for a full change, but
    // only the general details may be altered now. A save already limited to those passes.
    if (received && !generalOnly) return ReceiptRecheck{false, kGeneralOnlyNotice};
    return std::nullopt;
}

Error InvoiceGone() { return Error(kErrDocumentNotPresent, kUnexpectedSource, kInvoiceNotPresent); }

// The date loses its time because DeleteReceivableBill looks for the postings under the bare date.
// `rewrite` is for an invoice that has been posted before.
void PostReceivableBill(const ZRGBL& g, const std::string& invoiceNo, const Date& date, const std::string& party,
                        const std::string& salesAccount, double total, double tax, const clsTax& head, bool rewrite) {
    ZRTRANS::BillEntries e;
    e.voucherNo = invoiceNo;
    e.voucherDate = date.DateOnly();
    e.voucherType = kReceivableType;
    e.partyAccount = party;
    e.againstAccount = salesAccount;
    e.total = total;
    e.tax = tax;
    e.taxPostedApart = head.PostTxn == "Y";
    e.taxAccount = head.PostTxnAccCode;
    if (rewrite)
        ZRTRANS::RewriteBillEntries(g, e);
    else
        ZRTRANS::PostBillEntries(g, e);
}

// Guards against a number changed after the display: with 101 shown and 102 in the field, the
// action would otherwise hit an invoice the user has not seen.
bool ShownIsNamed(const std::optional<ShownInvoice>& shown, const std::string& invoiceNo) {
    if (shown && shown->invoiceNo == invoiceNo) return true;
    ShowMessage(kInvoiceNotPresent, Icon::Information);
    return false;
}

// Hands over the change count read at display, so the step is measured against the row as the user
// saw it and not as it is now.
bool StepShownInvoice(Connection& db, const ShownInvoice& shown, int year) {
    return StepChangeCount(db, daInvoiceHeader::kTable,
                           {{"InvoiceNo", Value(shown.invoiceNo)}, {"Year", Value(static_cast<long long>(year))}},
                           shown.changeCount);
}

// The user level comes first, so nobody is asked for a reason in vain, and that refusal also
// disables OK. No value means that nothing may be deleted, be it for rights, a cancelled reason or
// a number other than the one shown.
std::optional<std::string> AskInvoiceDeletion(const ZRGBL& g, bool& okEnabled,
                                              const std::optional<ShownInvoice>& shown,
                                              const std::string& invoiceNo) {
    if (g.gUserLevel == 0) {
        ShowMessage("You are not authorised to change the transaction.", Icon::Exclamation);
        okEnabled = false;
        return std::nullopt;
    }
    std::optional<std::string> reason = AskDeletionReason();
    if (!reason || !ShownIsNamed(shown, invoiceNo)) return std::nullopt;
    return reason;
}

// Opens no transaction itself. The caller's must enclose all three steps, or a failure halfway
// could leave postings without their invoice or a deletion without its log row.
void DeleteReceivableInvoice(const ZRGBL& g, const std::string& invoiceNo, const Date& date,
                             std::string_view programId, const std::string& reason) {
    DeleteInvoiceHeaderRow(CompanyHolder(g).get(), invoiceNo, g.gYearCode);
    DeleteReceivableBill(g, invoiceNo, date);
    ZRTRANS::WriteEventLog(g, programId, invoiceNo, "1", "D", reason, ZRTRANS::kRecordDeleted);
}

// The last row is the empty entry row and is never removed. With 5 rows, 1 to 4 can go; for row 5
// the cursor is only put on the entry row.
bool RemoveInvoiceLine(GridModel& lines, int row, int focusCol) {
    if (row < 1 || row >= lines.MaxRows()) {
        lines.SetActiveCell(focusCol, lines.MaxRows());
        return false;
    }
    lines.DeleteRows(row, 1);
    lines.SetMaxRows(lines.MaxRows() - 1);
    // The line below has moved up into this row number, or the entry row if the last line was
    // removed, so the cursor stays in a row that exists.
    lines.SetActiveCell(focusCol, row);
    return true;
}

// Takes out entries 1 and 2 by number and then whatever follows entry 2, so a bill with further
// entries leaves none of them behind.
void DeleteReceivableBill(const ZRGBL& g, const std::string& invoiceNo, const Date& date) {
    ZRTRANS::DeleteVoucherPostings(g, invoiceNo, date.DateOnly(), 1, kReceivableType);
    ZRTRANS::DeleteVoucherPostings(g, invoiceNo, date.DateOnly(), 2, kReceivableType);
    ZRTRANS::DeletePostingsAfterEntry(g, invoiceNo, date.DateOnly(), 2, kReceivableType);
}

// The particular causes are tested before the general one: a number already used, a missing number
// and a change by another desk get their own wording; other failures show the error's text under
// the not-saved title.
void ShowInvoiceSaveFailure(const Error& e) {
    if (auto text = ConflictText(e, kInvoiceAlreadyPresent))
        ShowMessage(*text, Icon::Information);
    else if (e.Number() == kErrValueRequired)
        ShowMessage(kInvoiceNoBlank, Icon::Information);
    else if (e.Number() == kErrChangedSinceDisplay)
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
    else
        ShowMessage(FailureText(e), Icon::None, kInvoiceNotSavedTitle);
}

// For the reads ahead of a save. An Error becomes its message and false, so the caller has one
// result to test; a plain false from `reads` is passed on without a message, and exceptions of
// other types go through.
bool PrepareInvoiceSave(const std::function<bool()>& reads) {
    try {
        return reads();
    } catch (const Error& e) {
        ShowInvoiceSaveFailure(e);
        return false;
    }
}

// Ends in a line break so that more text can follow. The order line appears only with an order
// number, and a missing order date leaves the place after "dt" empty.
std::string InvoiceCreatedText(std::string_view noun, const std::string& invoiceNo, const Date& date,
                               const std::string& orderNo, const std::optional<Date>& orderDate) {
    std::string text = std::string(noun) + " # " + invoiceNo + " dt " + FormatDate(date, kDatePattern) +
                       " successfully created\r\n\r\n";
    if (!orderNo.empty())
        text += "Order No.: " + orderNo + " dt " + (orderDate ? FormatDate(*orderDate, kDatePattern) : std::string()) +
                "\r\n";
    return text;
}

// A blank status gives -1, no entry chosen, while an unknown one gives no value, so the caller can
// tell the two apart.
std::optional<int> InvoiceStatusEntry(std::string_view stored) {
    if (stored.empty()) return -1;
    if (stored == "P") return 0;
    if (stored == "A") return 1;
    return std::nullopt;
}

}  // namespace veltrano
