// The rules of the ledger screen in its three modes (ledger 107, trial
// balance 110, schedule 121), without Qt: its captions and program id, the
// checks before a preparation, the preparation itself and the report step.
// Each screen instance holds one work-session key from NewWorkSessionKey:
// its preparations write only that session's rows of Ledger, LedgerOB and
// TrialBalanceWork, its outputs read only them, and closing it removes them.
// Read next: LedgerReports.h, TrialBalanceExtract.h, app/core/ZRGBL_LedgerWork.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ledger/LedgerReports.h"

namespace veltrano {

class ZRGBL;
struct ReportOutcome;

class LedgerRules {
public:
    // The mode is the context's gScreenMode at creation; a mode other than
    // 110 or 121 is the ledger.
    explicit LedgerRules(ZRGBL& g);
    ~LedgerRules();
    LedgerRules(const LedgerRules&) = delete;
    LedgerRules& operator=(const LedgerRules&) = delete;

    LedgerMode Mode() const { return mode_; }
    const std::string& SessionKey() const { return session_; }
    std::string ProgramId() const;      // "R0107", "R0110", "R0121"
    std::string Caption() const;        // "Ledger", "Trial Balance", "Schedule"
    std::string ButtonCaption() const;  // "&Ledger", "&Trial Bal.", "&Balances"

    // The message that stops a preparation, or "" when it may run.
    static std::string CheckPreparation(const std::vector<std::string>& chosenAccounts);

    // Builds the ledger tables (ledger mode) or extracts the trial balance
    // for the chosen accounts and period; shows a check's message and does
    // nothing when one fails. Returns whether it ran.
    bool Prepare(const std::vector<std::string>& chosenAccounts, const LedgerPeriod& period, bool consolidated,
                 const std::function<void(const std::string&)>& status = {});
    // Whether a preparation of this screen has run to its end. The work rows
    // are the session's own, so before one there is nothing to output but
    // empty or all-zero pages: the outputs prepare first.
    bool Prepared() const { return prepared_; }

    // The report request for the output choices (the session filled in).
    void PrepareReport(LedgerOutput output, ReportRequest& report) const;

private:
    ZRGBL& g_;
    LedgerMode mode_;
    std::string session_;
    bool prepared_ = false;
};

// The export formats of the file output, in list order, and the request
// setting each gives: the print-file types 0, 1, 2, 3, 4 and 6, then PDF.
std::vector<std::string> ExportFormatNames();
// Runs the request; false when it failed. A failure of the window or the
// printer shows its number, " : " and its description with the critical
// icon (error 20 shows nothing); one of a file its description with the
// information icon under the title "Error Number : " and the number.
bool RunReportShowingFailure(ReportRequest& report);
// The message of a failed outcome, as RunReportShowingFailure shows it.
void ShowReportFailure(const ReportOutcome& outcome, bool toFile);
void ApplyExportFormat(int index, ReportRequest& report);

}  // namespace veltrano
