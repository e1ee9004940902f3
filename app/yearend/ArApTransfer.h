// The AR/AP tab's run: the receivables, the payables, then the advances and
// the notes that stand as bills, carried into the registered next year in
// one transaction (NextYearTransfer.h), so a failure in any step leaves no
// bill, advance or settlement of the run behind. SyncAdvances carries the
// cash and bank advances alone in the same frame.
// Read next: OpenBillsCarry.h, AdvancesCarry.h.
#pragma once

#include "app/yearend/NextYearTransfer.h"

namespace veltrano::yearend {

inline constexpr const char* kArApQuestion = "Start AR/AP Syncronisation?";

// The names of the steps as the frame's test hook sees them.
inline constexpr const char* kStepReceivables = "Receivables";
inline constexpr const char* kStepPayables = "Payables";
inline constexpr const char* kStepAdvances = "Advances";
inline constexpr const char* kStepNoteBills = "NoteBills";

TransferOutcome RunArApTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks);
TransferOutcome RunSyncAdvances(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks);

}  // namespace veltrano::yearend
