// The quick ledger of one account, without Qt: the account's check, its
// lookup, the refresh that rebuilds this screen's own ledger rows and reads
// them back with a narration filter, the running totals, and the print.
// Read next: app/core/ZRGBL_LedgerWork.h, LedgerReports.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/CodeNameLookup.h"
#include "common/Date.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

enum class NarrationMatch { Contains = 0, BeginsWith = 1, EndsWith = 2 };

struct QuickLedgerLine {
    std::string date;  // "dd/MM/yyyy", empty for a placeholder
    std::string voucher;
    std::string voucherType;  // its posting's type: which kind of voucher it opens
    std::string narration;
    std::optional<double> debit;
    std::optional<double> credit;
};

struct QuickLedgerView {
    double opening = 0;  // signed, credit positive
    std::vector<QuickLedgerLine> lines;
    double debitTotal = 0;
    double creditTotal = 0;
    double closing = 0;
};

struct QuickLedgerPrint {
    Date from;
    Date to;
    bool printDate = true;
    bool printPage = true;
    bool tFormat = false;
    bool summary = false;
};

class QuickLedgerRules {
public:
    explicit QuickLedgerRules(ZRGBL& g);
    ~QuickLedgerRules();
    QuickLedgerRules(const QuickLedgerRules&) = delete;
    QuickLedgerRules& operator=(const QuickLedgerRules&) = delete;

    const std::string& SessionKey() const { return session_; }

    // The title of an open account (code compared as typed, upper-cased),
    // or nothing.
    std::optional<std::string> AccountTitle(const std::string& code) const;
    // The lookup over the open accounts.
    static CodeNameRequest AccountLookup();

    // Rebuilds the session's rows for the account and period and reads them
    // back, filtered by the narration when `text` is not blank; totals and
    // closing cover the lines read. The opening is the master's when From is
    // the year's first day, else the balance brought forward to From. The
    // rebuild tells its steps to `status`.
    QuickLedgerView Refresh(const std::string& account, const Date& from, const Date& to, bool consolidated,
                            NarrationMatch match, const std::string& text,
                            const std::function<void(const std::string&)>& status = {});

    // The ledger report of the session for a preview window: T Format over
    // Summary over the plain ledger; an unticked print date or page number
    // gives an empty formula.
    void PrepareReport(const QuickLedgerPrint& print, ReportRequest& report) const;

    // "1500.00 Dr", "0.00 Cr".
    static std::string BalanceText(double signedBalance);

private:
    ZRGBL& g_;
    std::string session_;
};

}  // namespace veltrano
