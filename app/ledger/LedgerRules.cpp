/*
 * Runs the ledger screen's work for one mode and one session key, both fixed when the object is
 * created. Prepare fills the work tables under that key, PrepareReport points a report request at
 * the same key, and the destructor clears the rows. The free functions below serve the output
 * step: they map a list position to an export format, run a request and show its failure. A report
 * asked for before Prepare has succeeded finds no rows of this session.
 */
#include "app/ledger/LedgerRules.h"


#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "common/Prompt.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

// The mode is copied, so a later change of gScreenMode does not affect a screen that is already
// open.
LedgerRules::LedgerRules(ZRGBL& g)
    : g_(g),
      mode_(g.gScreenMode == 110 ? LedgerMode::TrialBalance
                                 : g.gScreenMode == 121 ? LedgerMode::Schedule : LedgerMode::Ledger),
      session_(NewWorkSessionKey(g.gUserId)) {}

LedgerRules::~LedgerRules() {
    // The screen's work rows go with it; a failure here (a lost connection)
    // leaves rows that the compaction's purge removes later.
    if (!g_.gCompanyDb) return;
    // An exception must not leave a destructor, as that would end the program. If the first clear
    // throws, the second is skipped.
    try {
        ClearLedgerTables(g_, session_);
        ClearTrialBalance(g_, session_);
    } catch (...) {
    }
}

std::string LedgerRules::ProgramId() const {
    // Spelled out, so that the check of the program list finds each id.
    switch (mode_) {
        case LedgerMode::Ledger: return "R0107";
        case LedgerMode::TrialBalance: return "R0110";
        case LedgerMode::Schedule: return "R0121";
    }
    return {};
}

std::string LedgerRules::Caption() const { return LedgerCaption(mode_); }

std::string LedgerRules::ButtonCaption() const {
    switch (mode_) {
        case LedgerMode::TrialBalance: return "&Trial Bal.";
        case LedgerMode::Schedule: return "&Balances";
        case LedgerMode::Ledger: break;
    }
    return "&Ledger";
}

std::string LedgerRules::CheckPreparation(const std::vector<std::string>& chosenAccounts) {
    return chosenAccounts.empty() ? "Please Select Accounts" : "";
}

bool LedgerRules::Prepare(const std::vector<std::string>& chosenAccounts, const LedgerPeriod& period,
                          bool consolidated, const std::function<void(const std::string&)>& status) {
    const std::string message = CheckPreparation(chosenAccounts);
    if (!message.empty()) {
        ShowMessage(message, Icon::None);
        return false;
    }
    // The trial balance and the schedule share one extraction and differ only in their report; the
    // consolidated flag has no effect on them.
    if (mode_ != LedgerMode::Ledger) {
        TrialBalanceExtraction e{session_, period, chosenAccounts};
        ExtractTrialBalance(g_, e, status);
        prepared_ = true;
        return true;
    }
    LedgerBuild build;
    build.sessionKey = session_;
    // For one day both ends are the same date: For 15/06/2007 builds from 15/06/2007 to
    // 15/06/2007. All takes the ends of the financial year.
    build.fromDate = period.option == PeriodOption::All ? g_.gFYFrom
                     : period.option == PeriodOption::For ? period.forDate : period.fromDate;
    build.toDate = period.option == PeriodOption::All ? g_.gFYTo
                   : period.option == PeriodOption::For ? period.forDate : period.toDate;
    build.consolidated = consolidated;
    // The build holds a pointer to the caller's list, not a copy, so the list must outlive the
    // call below.
    build.accountList = &chosenAccounts;
    BuildLedgerTables(g_, build, status);
    // Set after the build has returned, so an exception leaves the flag as it was. It is not
    // cleared again: after one success it stays true even if a later preparation fails.
    prepared_ = true;
    return true;
}

// The output is taken by value so that mode and session can be overwritten here; whatever the
// caller put in those two fields is ignored.
void LedgerRules::PrepareReport(LedgerOutput output, ReportRequest& report) const {
    output.mode = mode_;
    output.sessionKey = session_;
    PrepareLedgerReport(g_, output, report);
}

// The position in this list is the index that ApplyExportFormat expects, so a change of order or a
// new entry must be made in both.
std::vector<std::string> ExportFormatNames() {
    return {"Record",
            "Tab Separated",
            "Text",
            "Data Interchange Format",
            "Comma Separated Value",
            "Tab Separated Text",
            "Portable Document Format"};
}

void ShowReportFailure(const ReportOutcome& outcome, bool toFile) {
    // Number 20 is passed over in silence for files too, yet RunReportShowingFailure still returns
    // false for it.
    if (outcome.ok || outcome.number == 20) return;
    // A request its own checks refused carries no number: its text alone.
    const std::string number = outcome.number != 0 ? std::to_string(outcome.number) : std::string();
    if (toFile) {
        ShowMessage(outcome.message, Icon::Information, number.empty() ? kProductTitle : "Error Number : " + number);
        return;
    }
    ShowMessage(number.empty() ? outcome.message : number + " : " + outcome.message, Icon::Critical);
}

bool RunReportShowingFailure(ReportRequest& report) {
    const ReportOutcome outcome = report.Run();
    ShowReportFailure(outcome, report.Destination() == ReportDestination::File);
    return outcome.ok;
}

void ApplyExportFormat(int index, ReportRequest& report) {
    // PDF goes through the export format, not through a print-file type. The positions 0 to 4 are
    // passed on as their own type number.
    if (index == 6) {
        report.SetExportFormat(ExportFormat::Pdf);
        return;
    }
    // The sixth entry is print-file type 6, not 5.
    report.SetPrintFileType(index == 5 ? 6 : index);
}

}  // namespace veltrano
