/*
 * Carries receivables, payables and advances, or the cash and bank advances alone, through the
 * frame that RunTransfer supplies. Each entry point turns the frame's run into a CarryRun, which
 * the carry steps use to reach both years and to report back.
 */
#include "app/yearend/ArApTransfer.h"

#include "app/yearend/AdvancesCarry.h"
#include "app/yearend/OpenBillsCarry.h"

namespace veltrano::yearend {

namespace {

const char* StepName(CarryStep step) {
    switch (step) {
        case CarryStep::Receivables:
            return kStepReceivables;
        case CarryStep::Payables:
            return kStepPayables;
        case CarryStep::Advances:
            return kStepAdvances;
        case CarryStep::NoteBills:
            return kStepNoteBills;
    }
    return "";
}

// The two callbacks keep a reference to t, so the result must not outlive it; both entry points
// use it up inside their RunTransfer callback.
CarryRun CarryOf(const TransferRun& t) {
    return CarryRun{t.sides.source,
                    t.sides.target,
                    t.currentYearCode,
                    t.nextYearCode,
                    [&t](const std::string& line) { t.Status(line); },
                    [&t](CarryStep step) { t.AtStep(StepName(step)); }};
}

}  // namespace

TransferOutcome RunArApTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks) {
    return RunTransfer(g, request, hooks, [](TransferRun& t) {
        const CarryRun run = CarryOf(t);
        TransferReceivables(run);
        TransferPayables(run);
        TransferAdvances(run);
    });
}

TransferOutcome RunSyncAdvances(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks) {
    return RunTransfer(g, request, hooks, [](TransferRun& t) { SyncAdvances(CarryOf(t)); });
}

}  // namespace veltrano::yearend
