// The Master Sync tab's run: lists, in the tab's list, the masters of the
// open year that the next year lacks or names differently (categories,
// accounts, parties, item classes, items, general attributes, excise and
// sales tax). It writes neither year; rows only the next year holds are not
// mentioned. Names compare exactly (case and blanks count; a missing name
// never equals anything); keys compare as the next year's engine compares
// them.
// Read next: NextYearTransfer.h (how the next year is reached).
#pragma once

#include "app/yearend/NextYearTransfer.h"

namespace veltrano::yearend {

inline constexpr const char* kMasterSyncQuestion = "Start Master Syncronisation?";

TransferOutcome RunMasterSync(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks);

}  // namespace veltrano::yearend
