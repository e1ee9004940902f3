// Opening a voucher by its number: the first posting of the number in the
// open year (of the voucher type, when the caller knows it: a typed number
// may be two kinds' at once) tells the kind of voucher, and for notes, purchases and sales the
// document's own header tells the exact screen and document kind. The entry
// screens are not known to this library: each registers a factory for its
// screen, and the registry keeps one instance per document kind, made on
// first use and made afresh after the person closed it.
// Read next: ZRGBL.h (gScreenMode, gSecurityActive), ZRTRANS.h (postings).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class ZRGBL;

namespace DocNoScheme {

enum class VoucherScreen {
    CrDrNote,          // debit and credit notes
    CashBank,          // cash and bank vouchers
    Journal,
    Purchase,          // purchase invoice
    PurchaseServices,  // purchase services kinds "22", "23"
    StockInward,       // purchase invoice cum challan, sales return with value
    StockOutward,      // despatches behind sales kinds "41", "42", "43", "47"
    Sales,             // sales invoice "44"
    Services,          // services kinds "45", "46"
};

enum class DisplayCall { DisplayHeader, DisplayRecord, DisplayRecordThruQL };

// Everything the screen is told before and when it displays the document.
struct VoucherTarget {
    VoucherScreen screen = VoucherScreen::Journal;
    std::string kind;               // the document kind of the instance ("" when the screen has one)
    std::optional<bool> creditNote;  // notes: gScreenMode true/false
    std::optional<bool> inward;     // notes: Inward
    int txnType = 0;                // cash and bank: 2 payment, 1 receipt
    std::string docType;            // stock receipts: mDocType
    DisplayCall display = DisplayCall::DisplayHeader;
    std::string argument;           // the voucher number, or the stock document id
    bool pauseGridCalculation = false;  // purchase: ssTotal/ssDiscount off during the call

    std::string InstanceKey() const;
};

// One instance of an entry screen.
class VoucherScreenInstance {
public:
    virtual ~VoucherScreenInstance() = default;
    // False once the person closed it; the next use makes a fresh one.
    virtual bool IsOpen() const = 0;
    // Whether the Inquiry command is enabled (a freshly loaded screen enables
    // it only for a user with the Inquiry right).
    virtual bool InquiryEnabled() = 0;
    // Takes the target's settings, shows itself without waiting, comes to the
    // front in normal state and runs the display call.
    virtual void ShowDocument(const VoucherTarget& target) = 0;
};

using VoucherScreenFactory = std::function<std::unique_ptr<VoucherScreenInstance>(const VoucherTarget&)>;

class VoucherOpenerRegistry {
public:
    void Register(VoucherScreen screen, VoucherScreenFactory factory);
    bool Has(VoucherScreen screen) const;
    // The kept instance of the target's kind, made when there is none or it
    // was closed; nullptr when no factory is registered for the screen.
    VoucherScreenInstance* InstanceFor(const VoucherTarget& target);

private:
    std::map<VoucherScreen, VoucherScreenFactory> factories_;
    std::map<std::string, std::unique_ptr<VoucherScreenInstance>> instances_;
};

enum class VoucherLookup {
    Found,
    Missing,  // "Record does not exist"
    Ignored,  // a posting type or invoice type that opens nothing
};

// Where the number leads, without showing anything; `type`, when given, is
// the voucher type of the postings to follow.
VoucherLookup ResolveVoucher(const ZRGBL& g, std::string_view voucherNo, VoucherTarget& target,
                             std::string_view type = {});

enum class OpenOutcome { Shown, Missing, Ignored, NoRight, NoScreen, Failed };

// Finds and shows the voucher. "Record does not exist" and, for a user
// without the Inquiry right on the voucher's screen, the refusal in words
// are its messages of its own; an engine error is shown as a message and
// never leaves the routine.
OpenOutcome OpenVoucherByNumber(ZRGBL& g, VoucherOpenerRegistry& registry, std::string_view voucherNo,
                                std::string_view type = {});

}  // namespace DocNoScheme
}  // namespace veltrano
