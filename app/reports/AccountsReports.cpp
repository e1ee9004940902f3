/*
 * Gathers the report families into one registry and derives the list of their numbers from that
 * same registration, so the two cannot drift apart.
 */
#include "app/reports/AccountsReports.h"

#include "app/reports/ReportSteps.h"

namespace veltrano {

void RegisterAccountsReports(ReportSteps& steps) {
    RegisterCashBankBooks(steps);
    RegisterJournalAndPayIn(steps);
    RegisterBookDebtAndBalanceSheet(steps);
    RegisterLoans(steps);
    RegisterBillsReceivable(steps);
    RegisterNoteRegisters(steps);
    RegisterSundryOverAmount(steps);
    RegisterPaymentReminder(steps);
    RegisterOnAccountEntries(steps);
    RegisterBillsPayable(steps);
    RegisterTaxSummaries(steps);
    RegisterVatReports(steps);
    RegisterTdsAndServiceTax(steps);
    RegisterExciseRegister(steps);
    RegisterExciseReturns(steps);
}

// Runs the registration once, on a scratch registry, and keeps only the numbers. The vector is
// static, so the returned reference stays valid between calls.
const std::vector<int>& AccountsReportNumbers() {
    static const std::vector<int> numbers = [] {
        ReportSteps steps;
        RegisterAccountsReports(steps);
        std::vector<int> out;
        for (const auto& [no, step] : steps.All()) out.push_back(no);
        return out;
    }();
    return numbers;
}

}  // namespace veltrano
