// What the voucher screens share around a save: the refusal of a change to
// a user of level 0, the reason asked before a delete, and the two ways a
// failure is shown (inside a save's transaction, after its roll-back; and in
// OK's own handler, with the texts of a duplicate or a blank voucher number).
// Questions are asked before a transaction begins.
// Read next: CashBankRules.h, AdvanceRules.h.
#pragma once

#include <optional>
#include <string>

#include "app/core/CompanyDbAccess.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

class ZRGBL;

namespace voucher {

inline constexpr const char* kNotAuthorised = "You are not authorised to change the transaction.";

// Whether a user of this level may change or delete a voucher: any level
// but 0. Shows kNotAuthorised (exclamation icon) when not.
bool MayChange(const ZRGBL& g);

// The delete's questions: the level (MayChange), then the reason in an input
// box. The reason as typed, or nullopt after a refusal, a Cancel (nothing
// shown) or a blank reason ("Please Specify Reason to Delete the Record").
std::optional<std::string> AskDeleteReason(const ZRGBL& g);

// A failure inside a save, its transaction rolled back: "Error Number : ",
// the number, a line feed and the description, OK only and no icon. A
// document changed since it was displayed shows that text alone.
void ShowSaveFailure(const Error& e);

// OK's own handler: a duplicate key shows "Voucher Already Present. Use
// Another Voucher No.", a missing key value "Voucher No. Cannot Be Blank. Use
// A Valid Voucher No." (information icon); any other failure the screens'
// error box.
void ShowOkFailure(const Error& e);

// A save refused inside its transaction (a bill over-settled, the voucher
// gone): the text shown once the transaction has rolled back.
struct Refusal {
    std::string text;
    Icon icon = Icon::None;
};

// Runs `body(db)` as one transaction on the company database: committed when
// it returns no refusal; otherwise rolled back, then the refusal shown. A
// failure rolls back and is shown by `showFailure`. True when committed.
template <typename Body>
bool RunSave(const ZRGBL& g, Body&& body, void (*showFailure)(const Error&) = ShowSaveFailure) {
    std::optional<Refusal> refused;
    try {
        Connection& db = CompanyDbOf(g);
        TransactionGuard guard(db);
        refused = body(db);
        if (!refused) {
            guard.Commit();
            return true;
        }
    } catch (const Error& e) {
        showFailure(e);
        return false;
    }
    ShowMessage(refused->text, refused->icon);
    return false;
}

}  // namespace voucher
}  // namespace veltrano
