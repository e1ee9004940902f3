// The frame every save of the company's books runs in, whatever screen it
// belongs to: one transaction, committed or rolled back as a whole; after a
// roll-back the screen's memory goes back with the database; after a commit
// in a year that already has a next year, the clerk is told what carries
// the save there, or that nothing does. The voucher screens reach it through VoucherSaving.h,
// which adds their own way of telling a refusal and a failure.
// Read next: app/accounts/VoucherSaving.h.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "common/Error.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

class ZRGBL;

namespace voucher {

// Where a document's save tells its end otherwise than a voucher's does.
struct SaveFrame {
    SaveFrame(std::function<void(const Error&)> failure, std::function<void()> back = {}, bool carried = true)
        : showFailure(std::move(failure)), rolledBack(std::move(back)), carriedToNextYear(carried) {}

    // The frame of a document whose screen shows its own failures: the
    // failure is handed on once the save has rolled back and the screen's
    // memory is put back.
    static SaveFrame HandingOnFailures(std::function<void()> back, bool carried) {
        return SaveFrame([](const Error&) { throw; }, std::move(back), carried);
    }

    std::function<void(const Error&)> showFailure;
    // Runs after a roll-back, before anything is shown: what the body
    // changed in memory goes back with the database, so a retry starts
    // from what is stored.
    std::function<void()> rolledBack;
    // False for a document that moves nothing a next year carries (no
    // stock, balance or bill): its note says the next year takes nothing of
    // it, instead of sending the clerk to transfers with nothing to take.
    bool carriedToNextYear;
};

// Runs `body(db)` as one transaction on the company database: committed when
// it returns no refusal (an empty std::optional of any refusal type);
// otherwise rolled back, then `showRefusal` given the refusal. A failure
// rolls back and is shown by the frame's `showFailure`. True when committed.
// A save committed in a year that already has a next year is told what
// carries it there, whichever desk saved it and whenever that desk logged in.
template <typename Body, typename ShowRefusal>
bool RunSave(const ZRGBL& g, Body&& body, ShowRefusal&& showRefusal, const SaveFrame& frame) {
    decltype(body(std::declval<Connection&>())) refused;
    try {
        Connection& db = CompanyDbOf(g);
        TransactionGuard guard(db);
        refused = body(db);
        if (!refused) {
            guard.Commit();
            ZRTRANS::TellLateEntry(g, frame.carriedToNextYear);
            return true;
        }
    } catch (const Error& e) {
        if (frame.rolledBack) frame.rolledBack();
        frame.showFailure(e);
        return false;
    }
    if (frame.rolledBack) frame.rolledBack();
    showRefusal(*refused);
    return false;
}

}  // namespace voucher
}  // namespace veltrano
