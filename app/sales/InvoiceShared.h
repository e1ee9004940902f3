// What the receivable invoice screens (item invoices and services invoices)
// do alike: the party check and how a party and its balance are shown, the
// round-off setting of the charges grid, the number question before a new
// invoice's transaction, the receipt notice at display and its second look
// inside a save, the three "S" postings of the bill, and the messages a
// failed save shows. One place, so the kinds cannot drift apart.
// Read next: SalesInvoiceRules.h, ServicesRules.h, app/core/ZRTRANS_BillEntries.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "common/FormMode.h"
#include "common/Prompt.h"

namespace veltrano {

class Error;

class Connection;
class GridModel;
class Recordset;
class ZRGBL;
class clsTax;
class daInvoiceHeader;
struct ExtLookupRequest;

// Balances are stored credit-positive and shown as their size with the side.
std::string PartyBalanceText(double closing);
// The title followed by the customer's four address lines in brackets.
std::string PartyNameWithAddress(const std::string& title, const Recordset& rs);

// A party a sales invoice may bill: an open sundry debtor or cash account
// with a customer profile.
struct InvoiceParty {
    std::string code;
    std::string nameWithAddress;
    std::string balance;
    std::optional<double> creditDays;
};
std::optional<InvoiceParty> ReadInvoiceParty(const ZRGBL& g, const std::string& code);
// The party lookup lists only the accounts that check accepts (Accountcode,
// Accounttitle, Closingbal and, where the screen shows them, CreditDays), so
// a pick is never refused after.
ExtLookupRequest InvoicePartyLookup(bool withCreditDays = true);

// Leaving a party code: a blank one empties the name and balance shown;
// another is upper-cased and read, its name and balance shown, or after
// "Party Code Not Valid" the code emptied as well. False only then; `found`
// holds the party read.
bool ShowInvoiceParty(const ZRGBL& g, std::string& code, std::string& name, std::string& balance,
                      std::optional<InvoiceParty>& found);
// A remembered sales account, while the sales accounts offered carry it;
// else empty (a code no entry carries would be posted to unseen).
std::string OfferedSalesAccount(const ZRGBL& g, const std::string& code);

// Leaving a broker, salesman or transporter code: the stored code and name
// of the party of that type, or both emptied (silently) when none is; a
// blank code empties both unless `blankKeepsName`.
void ShowPartyOfType(const ZRGBL& g, std::string& code, std::string& name, const char* type, bool blankKeepsName);
// Leaving the credit days: read as a whole number (text or a number too
// large reads as 0), the due date from them.
void ApplyCreditDays(std::string& credit, std::string& dueDate, const std::optional<Date>& invoiceDate);

// The header row of invoice `invoiceNo` of the open year as a display reads
// it, item or services invoice alike: every stored column, and beside them
// the party's AccountTitle, ClosingBal and address1 to address4, the tax
// head's SalesTaxName and Form, and BrokerName, SalesManName and
// TransporterName. Outer joins: an invoice whose party has no customer
// profile, or whose tax head, broker, salesman or transporter is gone, is
// still found. No row when there is no such invoice (IsInvoiceOfKind tells).
Recordset ReadInvoiceToShow(const ZRGBL& g, const std::string& invoiceNo);

// Whether the header row read for display is an invoice of this screen's
// kind: false after "Invoice No. Not Present" when there is no row, or
// after the other kind's notice.
bool IsInvoiceOfKind(const ZRGBL& g, const Recordset& rs, std::string_view kind);

// The status list's entry for an invoice's stored status: none (-1) when it
// is empty, 0 for "P", 1 for "A"; any other text leaves the choice as it is.
std::optional<int> InvoiceStatusEntry(std::string_view stored);

// The receipt lock a displayed invoice takes from the money received
// against it: true after the receipt notice (received money, outside
// Inquiry), false with nothing received in Modify or Delete, else nothing.
std::optional<bool> ReceiptLockAtDisplay(FormMode mode, double received, double total);

// The next number of the series item and services invoices share, for the
// date shown (the typed number when the series is not numbered by itself).
std::string NextInvoiceNo(ZRGBL& g, const std::optional<Date>& invoiceDate, const std::string& typed);
// The number offered when a new invoice's date is left with no number typed:
// the series' next, also where the series is numbered by hand (a new
// company's is), so an invoice is offered its number as a note is.
std::string ProposedInvoiceNo(ZRGBL& g, const std::optional<Date>& invoiceDate);
// Leaving a new invoice's date: an empty number box takes that number.
void OfferInvoiceNo(ZRGBL& g, bool adding, const std::optional<Date>& invoiceDate, std::string& invoiceNo);
// The number a new invoice was offered when its date was left. Left as it
// was, it is the series' next rather than the clerk's: the save draws it
// again under the series' lock, so a desk whose offered number another desk
// took meanwhile gets the next free one, and is told so, instead of a
// refusal. A number the clerk typed over it is his own.
class OfferedInvoiceNo {
public:
    void Clear() {
        offered_.clear();
        taken_ = false;
    }
    // Leaving a new invoice's date (OfferInvoiceNo): the number offered, if
    // any, is remembered.
    void Offer(ZRGBL& g, bool adding, const std::optional<Date>& invoiceDate, std::string& invoiceNo);
    // A save begins: whether the number box still holds the number offered
    // (then Draw it inside the save).
    bool Begin(const std::string& invoiceNo);
    // Inside the save: the series' next for the date, under its lock.
    std::string Draw(ZRGBL& g, const std::optional<Date>& invoiceDate);
    // The clerk's word, put before the success text, when the save drew
    // another number than the one offered; "" otherwise.
    std::string Notice(const std::string& saved) const;

private:
    std::string offered_;
    bool taken_ = false;
};

// Automatic round-off unless INVOICE/INVOICEMANUALROUNDOFF is -1 (no
// system database counts as automatic).
bool ReadAutoRoundOff(const ZRGBL& g);
// The round-off cell itself: SetRoundOffFormula (InvoiceChargeGrids.h).

// The first header check an invoice of any kind makes before a save: a
// number outside New, a date, a date inside the open year. The refusal,
// and whether it is the number's (else the date's), or nothing.
struct InvoiceHeadRefusal {
    std::string text;
    bool onNumber = false;
};
std::optional<InvoiceHeadRefusal> CheckInvoiceNoAndDate(const ZRGBL& g, const std::string& invoiceNo,
                                                        const std::optional<Date>& date, bool adding);

// The question when the typed number is not the next of the series; true
// when the generated number is to be used.
bool UseGeneratedInvoiceNo(const std::string& shown, const std::string& typed, const std::string& proposal);

// The notice of money received against a displayed invoice: "Full" when
// the received amount is the total at paise, else "Part", then what the
// mode still allows.
std::string ReceiptNotice(double total, double received, bool deleting);
inline constexpr const char* kGeneralOnlyNotice = "You can edit only 'General' information in this Invoice.";

// What stops a change or delete once the header row is read again.
struct ReceiptRecheck {
    // The header is gone or now of another kind (the text is then
    // kInvoiceNotPresent); otherwise money was received against it.
    bool invoiceGone = false;
    std::string text;
};
// The lock decided at display, decided again under the header row's lock
// inside a change or delete: what stops the save, or nothing when it may go
// on.
std::optional<ReceiptRecheck> RecheckReceipts(Connection& db, const std::string& invoiceNo, int year,
                                              std::string_view kind, bool deleting, bool generalOnly);

// The failure of a change whose invoice is no longer stored as it was shown
// (deleted, or its number now another kind's, since the display):
// kErrDocumentNotPresent with kInvoiceNotPresent, so the change fails as a
// save does (ShowInvoiceSaveFailure) and nothing is written. A delete is
// refused with the same words instead, the clerk back at the number.
Error InvoiceGone();

// The three postings of a receivable bill of voucher type "S"; `rewrite`
// rewrites a stored invoice's entries in place.
void PostReceivableBill(const ZRGBL& g, const std::string& invoiceNo, const Date& date, const std::string& party,
                        const std::string& salesAccount, double total, double tax, const clsTax& head, bool rewrite);


// What a display remembers of the stored invoice it showed, so a change or
// delete later touches that invoice as it was seen.
struct ShownInvoice {
    std::string invoiceNo;
    std::int64_t changeCount = 0;
};
// True when the invoice shown is the one now named; else "Invoice No. Not
// Present" and false.
bool ShownIsNamed(const std::optional<ShownInvoice>& shown, const std::string& invoiceNo);
// Steps the header's change counter as it was shown, inside the save; false
// when the row is gone or was changed since.
bool StepShownInvoice(Connection& db, const ShownInvoice& shown, int year);
// The questions before a receivable invoice is deleted, in their order: the
// clerk's rights (refused, OK goes off), the reason, then whether the
// invoice shown is still the one named. The reason, or nothing.
std::optional<std::string> AskInvoiceDeletion(const ZRGBL& g, bool& okEnabled,
                                              const std::optional<ShownInvoice>& shown,
                                              const std::string& invoiceNo);
// The end of a receivable invoice's deletion once its lines are gone: the
// header row, the bill's postings and the event-log row of the screen.
void DeleteReceivableInvoice(const ZRGBL& g, const std::string& invoiceNo, const Date& date,
                             std::string_view programId, const std::string& reason);
// Takes out the postings of a receivable bill: entries 1 and 2 and whatever
// the posting table holds after them of type "S", never guessed from the
// header.
void DeleteReceivableBill(const ZRGBL& g, const std::string& invoiceNo, const Date& date);

// Removes line `row` of a grid whose last row is the entry row, the cursor
// left on `focusCol` there; on the entry row (or outside the grid) only the
// cursor goes to the entry row. True when a row went.
bool RemoveInvoiceLine(GridModel& lines, int row, int focusCol);

// A sales or services invoice the clerk named, or displayed, is not stored
// (in the open year, of the screen's kind).
inline constexpr const char* kInvoiceNotPresent = "Invoice No. Not Present";
inline constexpr const char* kInvoiceAlreadyPresent = "Voucher Already Present. Use Another Voucher No.";
inline constexpr const char* kInvoiceNotSavedTitle = "Invoice Not Saved";
inline constexpr const char* kInvoiceNoBlank = "Voucher No. Cannot Be Blank. Use A Valid Voucher No.";

// The message of a failed save by its error number: kInvoiceAlreadyPresent
// for a number another invoice holds (also at the root of a chain),
// kTextRecordInUse for a lock, kInvoiceNoBlank for a missing key value, the
// changed-since-display text, or else the description under kInvoiceNotSavedTitle
// (a clerk reads what happened to his invoice, not an error number).
void ShowInvoiceSaveFailure(const Error& e);

// Runs the reads and questions that prepare a save, before its transaction;
// a failed read is shown as a failed save is (ShowInvoiceSaveFailure) and
// gives false, so OK never throws. Otherwise what `reads` returns.
bool PrepareInvoiceSave(const std::function<bool()>& reads);

// "<noun> # <no> dt <date> successfully created", two line breaks, and the
// order line when there is an order number.
std::string InvoiceCreatedText(std::string_view noun, const std::string& invoiceNo, const Date& date,
                               const std::string& orderNo, const std::optional<Date>& orderDate);

}  // namespace veltrano
