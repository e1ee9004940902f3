// The report step of the ledger screen in its three modes: which definition
// it runs, its numbered formulas (title, header, print date, page number,
// criteria and the mode's own), the record and group selections, the
// binding to the company database and the screen's session key, which every
// definition takes as the one bound value of its data. Values typed by the
// user reach formulas only through the report literal helper.
// Read next: TrialBalanceExtract.h, platform/report/ReportRequest.h.
#pragma once

#include <string>

#include "app/ledger/LedgerPeriod.h"
#include "platform/db/Connection.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

enum class LedgerMode { Ledger = 107, TrialBalance = 110, Schedule = 121 };

enum class ScheduleSide { CreditOnly = 0, DebitOnly = 1, Both = 2 };

struct LedgerOutput {
    LedgerMode mode = LedgerMode::Ledger;
    std::string sessionKey;
    LedgerPeriod period;
    bool printDate = true;
    bool printPage = true;
    // Ledger mode.
    bool eachOnNewPage = true;
    bool narration = true;
    bool tFormat = false;
    bool summary = false;
    // Schedule mode.
    std::string title = "Account Balances";
    std::string schedule;
    ScheduleSide side = ScheduleSide::CreditOnly;
};

// "LedgerSummary.rpt" (Summary wins), "ledgerTFormat.rpt", "ledger.rpt"
// (Narration), "led1.rpt"; "trialbal.rpt"; "sch.rpt".
std::string LedgerReportFile(const LedgerOutput& output);

// The criteria line: "From <from> To <to>" (All: the year's dates; From-To:
// the chosen ones), "For <day>" (ledger), "Upto <day>" (trial balance), and
// on the schedule always "Accounting Year 2007-08". Dates as "dd/MM/yyyy".
std::string LedgerCriteria(const ZRGBL& g, const LedgerOutput& output);

// Fills the request for the mode (folder, file, formulas, selections, window
// title, binding of 3 tables for the ledger and 2 for the others, session);
// the caller sets the destination and runs it.
void PrepareLedgerReport(const ZRGBL& g, const LedgerOutput& output, ReportRequest& report);

// The screen's caption and the report window's title for the mode.
std::string LedgerCaption(LedgerMode mode);

}  // namespace veltrano
