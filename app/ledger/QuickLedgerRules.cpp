/*
 * Keeps one account's ledger on screen: it rebuilds the rows filed under this object's session
 * key, reads them back with an optional narration filter, and adds them up. Refresh takes the
 * opening balance first, then has the rows rebuilt, and only then selects them, so the lines
 * belong to the account and period just asked for. PrepareReport hands the same session key to the
 * report, so a print shows what the last Refresh left and needs one to have run. The destructor
 * clears the session's rows.
 */
#include "app/ledger/QuickLedgerRules.h"

#include <cstdint>
#include <cmath>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

QuickLedgerRules::QuickLedgerRules(ZRGBL& g) : g_(g), session_(NewWorkSessionKey(g.gUserId)) {}

// Without a company database there is nothing to clear. An exception leaving a destructor would
// end the program, so a failed clearing is swallowed.
QuickLedgerRules::~QuickLedgerRules() {
    if (!g_.gCompanyDb) return;
    try {
        ClearLedgerTables(g_, session_);
    } catch (...) {
        // Left for the compaction's purge.
    }
}

// The inner join means that an account whose category and subcategory pair has no CategoryMaster
// row is not found, even when it is open. The values follow the order of the question marks:
// Closed first, then the code.
std::optional<std::string> QuickLedgerRules::AccountTitle(const std::string& code) const {
    Recordset rs = CompanyDbOf(g_).OpenRecordset(
        R"(SELECT a."Accounttitle" FROM "AccountMaster" a
             JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode"
            WHERE a."Closed" = ? AND a."Accountcode" = ?)",
        {Value(false), Value(ToUpperAscii(code))}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    // An account found without a title gives an empty text, which callers can tell from the
    // nullopt of an account not found.
    return rs["Accounttitle"].TextOr("");
}

// Uses the same join and Closed condition as AccountTitle. Change both together, or the lookup
// will offer accounts that the typed check refuses.
CodeNameRequest QuickLedgerRules::AccountLookup() {
    CodeNameRequest r;
    r.table = "AccountMaster";
    r.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}}};
    r.code = {"AccountMaster", "Accountcode"};
    r.name = {"AccountMaster", "Accounttitle"};
    r.criteria = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    return r;
}

QuickLedgerView QuickLedgerRules::Refresh(const std::string& account, const Date& from, const Date& to,
                                          bool consolidated, NarrationMatch match, const std::string& text,
                                          const std::function<void(const std::string&)>& status) {
    QuickLedgerView view;
    // DateOnly leaves the time of day out of the comparison on both sides.
    const bool yearStart = from.DateOnly() == g_.gFYFrom.DateOnly();
    view.opening = GetOpeningBalance(g_, account, yearStart ? std::nullopt : std::optional<Date>(from));

    LedgerBuild build;
    build.sessionKey = session_;
    build.fromDate = from;
    build.toDate = to;
    build.consolidated = consolidated;
    build.accountCode = account;
    BuildLedgerTables(g_, build, status);

    Connection& db = CompanyDbOf(g_);
    std::string sql = R"(SELECT "date", "voucherno", "vouchertype", "narration", "amount", "crdr" FROM "Ledger")"
                      R"( WHERE "SessionKey" = ?)";
    // Bound by position: the session key belongs to the first question mark, and the narration
    // pattern, when there is one, to the second.
    Params params{Value(session_)};
    // The engine's own wildcards typed into the text act as wildcards: '*'
    // and '?' on the file kind, '%' and '_' on the server kind.
    if (!TrimBlanks(text).empty()) {
        const Dialect dialect(db);
        const bool server = dialect.Kind() == DbKind::Server;
        std::string typed;
        if (server) {
            // Only the escape character of the condition is made to match itself.
            for (char c : text) {
                // On the server a typed a\b becomes a\\b, so the backslash is searched for as
                // itself.
                if (c == '\\') typed += '\\';
                typed += c;
            }
        } else {
            typed = text;
        }
        const std::string any = server ? "%" : "*";
        // With "rent" typed, BeginsWith gives rent% on the server and rent* on the file kind;
        // EndsWith gives %rent, and Contains %rent%.
        const std::string pattern = match == NarrationMatch::BeginsWith ? typed + any
                                    : match == NarrationMatch::EndsWith ? any + typed
                                                                        : any + typed + any;
        sql += " AND " + dialect.LikeCondition(Dialect::QuoteIdentifier("narration"));
        params.emplace_back(server ? pattern : Dialect::LikePattern(pattern));
    }
    sql += R"( ORDER BY "date", "voucherno")";
    Recordset rs = db.OpenRecordset(sql, params, RecordsetType::ForwardOnly);
    // In whole paise: a long ledger's lines add exactly only as integers.
    const std::int64_t balancePaise = ToPaise(view.opening);
    std::int64_t debitPaise = 0, creditPaise = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        QuickLedgerLine line;
        // The date may arrive as a date value or as ISO text. A null or unreadable one leaves
        // line.date empty, which keeps the line in the list but out of the totals below.
        const Value when = rs["date"];
        if (when.GetType() == Value::Type::Date) {
            const SqlDate d = when.AsDate();
            if (auto day = Date::FromParts(d.year, d.month, d.day)) line.date = FormatDate(*day, "dd/MM/yyyy");
        } else if (!when.IsNull()) {
            if (auto day = ParseIsoText(when.AsText())) line.date = FormatDate(*day, "dd/MM/yyyy");
        }
        line.voucher = rs["voucherno"].TextOr("");
        line.voucherType = rs["vouchertype"].TextOr("");
        line.narration = rs["narration"].TextOr("");
        const double amount = rs["amount"].DoubleOr(0.0);
        (rs["crdr"].BoolOr(false) ? line.credit : line.debit) = amount;
        // A placeholder (an account without lines in the period) adds nothing.
        if (!line.date.empty()) {
            // Tests whether the credit side is set, not its amount, so a credit of 0.00 still
            // counts as a credit.
            const std::int64_t paise = ToPaise(amount);
            (line.credit ? creditPaise : debitPaise) += paise;
        }
        view.lines.push_back(std::move(line));
    }
    view.debitTotal = FromPaise(debitPaise);
    view.creditTotal = FromPaise(creditPaise);
    // Credit is positive. An opening of 1000.00 with 100.00 credit and 250.50 debit is 100000 +
    // 10000 - 25050 = 84950 paise, a closing of 849.50 on the credit side.
    view.closing = FromPaise(balancePaise + creditPaise - debitPaise);
    return view;
}

void QuickLedgerRules::PrepareReport(const QuickLedgerPrint& print, ReportRequest& report) const {
    report.Reset();
    report.SetReportFolder(g_.gReportPath);
    report.SetReportFileName(print.tFormat ? "ledgerTFormat.rpt" : print.summary ? "LedgerSummary.rpt" : "ledger.rpt");
    report.SetFormula(0, "title='Ledger'");
    report.SetWindowTitle("Quick Ledger");
    BindReportControl(g_, 3, report);
    if (g_.gCompanyDb) report.BindConnection(*g_.gCompanyDb);
    report.SetFormula(1, FormulaAssignment("header", Value(g_.gCompanyNameSpaced)));
    report.SetFormula(2, print.printDate ? "printdate='Date : ' + ToText(PrintDate)" : "printdate=''");
    report.SetFormula(3, print.printPage ? "printpage='Page : ' + ToText(PageNumber,0)" : "printpage=''");
    // These dates are only printed and select no rows, so the caller must pass the period of the
    // last Refresh.
    report.SetFormula(4, FormulaAssignment("criteria", Value("From " + FormatDate(print.from, "dd/MM/yyyy") + " To " +
                                                             FormatDate(print.to, "dd/MM/yyyy"))));
    report.SetStoredProcParam(0, Value(session_));
}

// Takes the sign used in QuickLedgerView, so -1500 reads "1500.00 Dr".
std::string QuickLedgerRules::BalanceText(double signedBalance) { return BalanceWithSide(signedBalance); }

}  // namespace veltrano
