#include "app/ledger/TrialBalanceExtract.h"

#include <cmath>
#include <map>
#include <set>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/schema/AccountRollUp.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

SqlDate DayOf(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

struct Figures {
    double opening = 0;  // signed, credit positive
    double credit = 0;
    double debit = 0;
    bool inStatement = true;
};

void Say(const std::function<void(const std::string&)>& status, const char* text) {
    if (status) status(text);
}

}  // namespace

void ExtractTrialBalance(const ZRGBL& g, const TrialBalanceExtraction& extraction,
                         const std::function<void(const std::string&)>& status) {
    Connection& db = CompanyDbOf(g);
    const Value session(extraction.sessionKey);
    const std::optional<Date> first = extraction.period.FirstDay();
    const std::optional<Date> end = extraction.period.EndDay();
    std::vector<std::string> improper;

    TransactionGuard guard(db);
    db.Execute(R"(DELETE FROM "TrialBalanceWork" WHERE "SessionKey" = ?)", {session});

    std::set<std::string> chosen;
    for (const auto& entry : extraction.accounts) chosen.insert(entry.substr(0, entry.find('\t')));

    // The year's openings of the chosen accounts that exist; their rows go in
    // at once so that the turnover pass can join on them.
    std::map<std::string, Figures> figures;
    std::vector<std::string> order;  // list order, for the roll-up's messages
    {
        Recordset rs = db.OpenRecordset(R"(SELECT "Accountcode", "Openingbal", "Obcrdr" FROM "AccountMaster")", {},
                                        RecordsetType::ForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string code = rs["Accountcode"].TextOr("");
            if (!chosen.count(code)) continue;
            const double amount = rs["Openingbal"].DoubleOr(0.0);
            figures[code].opening = rs["Obcrdr"].BoolOr(false) ? amount : -amount;
        }
    }
    std::set<std::string> listed;
    for (const auto& entry : extraction.accounts) {
        std::string code = entry.substr(0, entry.find('\t'));
        if (figures.count(code) && listed.insert(code).second) order.push_back(code);
    }
    for (const auto& code : order)
        db.Execute(R"(INSERT INTO "TrialBalanceWork" ("SessionKey", "AccountCode", "TrialBalance") VALUES (?, ?, ?))",
                   {session, Value(code), Value(true)});

    // One grouped pass over the postings: movement before the period adds to
    // the opening, movement inside it makes the turnovers.
    Say(status, "Extracting Turnover ...");
    const std::string postings = Dialect::QuoteIdentifier(Dialect(db).PostingTable());
    std::string sql;
    Params params;
    if (!first) {
        sql = R"(SELECT t."Accountno" AS "Account", t."Crdr" AS "Credit", 0 AS "Before", SUM(t."Amount") AS "Within"
                   FROM )" + postings + R"( t
                   JOIN "TrialBalanceWork" w ON w."SessionKey" = ? AND w."AccountCode" = t."Accountno"
                  GROUP BY t."Accountno", t."Crdr")";
        params = {session};
    } else {
        sql = R"(SELECT t."Accountno" AS "Account", t."Crdr" AS "Credit",
                        SUM(CASE WHEN t."Date" < ? THEN t."Amount" ELSE 0 END) AS "Before",
                        SUM(CASE WHEN t."Date" >= ? THEN t."Amount" ELSE 0 END) AS "Within"
                   FROM )" + postings + R"( t
                   JOIN "TrialBalanceWork" w ON w."SessionKey" = ? AND w."AccountCode" = t."Accountno"
                  WHERE t."Date" < ?
                  GROUP BY t."Accountno", t."Crdr")";
        params = {Value(DayOf(*first)), Value(DayOf(*first)), session, Value(DayOf(*end))};
    }
    {
        Recordset rs = db.OpenRecordset(sql, params, RecordsetType::ForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto it = figures.find(rs["Account"].TextOr(""));
            if (it == figures.end()) continue;
            // A posting without a side counts as a debit.
            const bool credit = rs["Credit"].BoolOr(false);
            const double before = rs["Before"].DoubleOr(0.0), within = rs["Within"].DoubleOr(0.0);
            it->second.opening += credit ? before : -before;
            (credit ? it->second.credit : it->second.debit) += within;
        }
    }
    for (auto& [code, f] : figures) {
        f.opening = RoundPaiseHalfAway(f.opening);
        f.credit = RoundPaiseHalfAway(f.credit);
        f.debit = RoundPaiseHalfAway(f.debit);
    }

    // Roll-up: every mapped account leaves the statement; its figures join
    // the end of its chain when that account is in the statement.
    for (const auto& r : schema::ResolveRollUps(db, order)) {
        Figures& from = figures[r.account];
        from.inStatement = false;
        auto target = figures.find(r.target);
        if (r.cycle || target == figures.end()) {
            improper.push_back("Improper Mapping For " + r.target + " And  " + r.account);
            continue;
        }
        target->second.opening += from.opening;
        target->second.credit += from.credit;
        target->second.debit += from.debit;
    }
    // The rows the turnover pass joined on give way to the finished ones.
    db.Execute(R"(DELETE FROM "TrialBalanceWork" WHERE "SessionKey" = ?)", {session});
    for (const auto& code : order) {
        const Figures& f = figures[code];
        const double opening = RoundPaiseHalfAway(f.opening);
        db.Execute(R"(INSERT INTO "TrialBalanceWork" ("SessionKey", "AccountCode", "TrialBalance", "TBOpeningBal",
                          "TBOBCrDr", "turnovercr", "turnoverdr") VALUES (?, ?, ?, ?, ?, ?, ?))",
                   {session, Value(code), Value(f.inStatement), Value(std::fabs(opening)), Value(opening >= 0),
                    Value(RoundPaiseHalfAway(f.credit)), Value(RoundPaiseHalfAway(f.debit))});
    }
    guard.Commit();
    // Messages wait for the user: they come after the commit, so that nobody
    // waits for this extraction's locks meanwhile.
    for (const auto& text : improper) ShowMessage(text, Icon::None);
    Say(status, "Ready");
}

void ClearTrialBalance(const ZRGBL& g, const std::string& sessionKey) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    db.Execute(R"(DELETE FROM "TrialBalanceWork" WHERE "SessionKey" = ?)", {Value(sessionKey)});
    guard.Commit();
}

}  // namespace veltrano
