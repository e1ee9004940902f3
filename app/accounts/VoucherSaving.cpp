#include "app/accounts/VoucherSaving.h"

#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano::voucher {

bool MayChange(const ZRGBL& g) {
    if (g.gUserLevel != 0) return true;
    ShowMessage(kNotAuthorised, Icon::Exclamation);
    return false;
}

std::optional<std::string> AskDeleteReason(const ZRGBL& g) {
    if (!MayChange(g)) return std::nullopt;
    InputAnswer reason =
        CurrentPrompt().Input("You are About to Delete Record !!!\r\n Please Give Reason For Deletion!", "", "");
    if (reason.cancelled) return std::nullopt;
    if (TrimBlanks(reason.text).empty()) {
        ShowMessage("Please Specify Reason to Delete the Record", Icon::Critical);
        return std::nullopt;
    }
    return reason.text;
}

void ShowSaveFailure(const Error& e) {
    if (e.Number() == kErrChangedSinceDisplay) {
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
        return;
    }
    ShowMessage("Error Number : " + std::to_string(e.Number()) + "\n" + e.Description(), Icon::None);
}

void ShowOkFailure(const Error& e) {
    if (e.Number() == kErrDuplicateKey)
        ShowMessage("Voucher Already Present. Use Another Voucher No.", Icon::Information);
    else if (e.Number() == kErrValueRequired)
        ShowMessage("Voucher No. Cannot Be Blank. Use A Valid Voucher No.", Icon::Information);
    else if (e.Number() == kErrChangedSinceDisplay)
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
    else
        ShowHandlerError(e);
}

}  // namespace veltrano::voucher
