#include "app/ledger/TrialBalanceExtract.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/schema/AccountRollUp.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

SqlDate DayOf(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

// In whole paise: the postings of a large year add exactly only as integers.
struct Figures {
    std::int64_t opening = 0;  // signed, credit positive
    std::int64_t credit = 0;
    std::int64_t debit = 0;
    bool inStatement = true;
};

void Say(const std::function<void(const std::string&)>& status, const char* text) {
    if (status) status(text);
}

}  // namespace

std::string TrialBalanceTurnoverSql(const Dialect& dialect, bool period) {
    const std::string postings = Dialect::QuoteIdentifier(dialect.PostingTable());
    // A posting without a side counts as a debit.
    const auto side = [](bool credit, const char* when) {
        const std::string amount =
            credit ? R"(CASE WHEN "Crdr" THEN "Amount" ELSE 0 END)" : R"(CASE WHEN "Crdr" THEN 0 ELSE "Amount" END)";
        return *when ? std::string("CASE WHEN ") + when + " THEN " + amount + " ELSE 0 END" : amount;
    };
    if (!period)
        return R"(SELECT "Accountno" AS "Account", 0 AS "CreditBefore", 0 AS "DebitBefore", )" +
               dialect.SumPaise(side(true, "")) + R"( AS "CreditWithin", )" + dialect.SumPaise(side(false, "")) +
               R"( AS "DebitWithin"
                   FROM )" + postings + R"(
                  GROUP BY "Accountno")";
    return R"(SELECT "Accountno" AS "Account", )" + dialect.SumPaise(side(true, R"("Date" < ?)")) +
           R"( AS "CreditBefore", )" + dialect.SumPaise(side(false, R"("Date" < ?)")) + R"( AS "DebitBefore", )" +
           dialect.SumPaise(side(true, R"("Date" >= ?)")) + R"( AS "CreditWithin", )" +
           dialect.SumPaise(side(false, R"("Date" >= ?)")) + R"( AS "DebitWithin"
                   FROM )" + postings + R"(
                  WHERE "Date" < ?
                  GROUP BY "Accountno")";
}

void ExtractTrialBalance(const ZRGBL& g, const TrialBalanceExtraction& extraction,
                         const std::function<void(const std::string&)>& status) {
    Connection& db = CompanyDbOf(g);
    const Value session(extraction.sessionKey);
    const std::optional<Date> first = extraction.period.FirstDay();
    const std::optional<Date> end = extraction.period.EndDay();
    std::vector<std::string> improper;

    // The figures live only as long as the connection: a report that only
    // reads writes nothing the disk must keep.
    schema::UseConnectionWorkTable(db, "TrialBalanceWork");
    TransactionGuard guard(db);
    db.Execute(R"(DELETE FROM "TrialBalanceWork" WHERE "SessionKey" = ?)", {session});

    std::set<std::string> chosen;
    for (const auto& entry : extraction.accounts) chosen.insert(entry.substr(0, entry.find('\t')));

    // The year's openings of the chosen accounts that exist.
    // Keyed without case: a posting's code may differ in case from its
    // account's (the stock receipt posts the code in capitals), and the
    // engines group both under one code.
    std::map<std::string, Figures, NoCaseLess> figures;
    std::vector<std::string> order;  // list order, for the roll-up's messages
    {
        Recordset rs = db.OpenRecordset(R"(SELECT "Accountcode", "Openingbal", "Obcrdr" FROM "AccountMaster")", {},
                                        RecordsetType::ForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string code = rs["Accountcode"].TextOr("");
            if (!chosen.count(code)) continue;
            const std::int64_t amount = ToPaise(rs["Openingbal"].DoubleOr(0.0));
            figures[code].opening = rs["Obcrdr"].BoolOr(false) ? amount : -amount;
        }
    }
    std::set<std::string> listed;
    for (const auto& entry : extraction.accounts) {
        std::string code = entry.substr(0, entry.find('\t'));
        if (status) status("Generating Opening Balance For Account " + code);
        if (figures.count(code) && listed.insert(code).second) order.push_back(code);
    }

    // One grouped pass over all the postings: movement before the period adds
    // to the opening, movement inside it makes the turnovers. The chosen
    // accounts are picked out of the groups here: joining every posting with
    // the session's rows first (a hash join on case-blind codes) cost the
    // server more than the grouping itself. The groups are the accounts
    // alone, each side summed apart: the account index holds the side and
    // the amount, so the file engine reads that index in its order and
    // nothing else, where grouping by account and side sorted every posting
    // again and fetched each one's row from the table, a cost that grew
    // faster than the books. Each posting is still rounded to paise alone.
    Say(status, "Extracting Turnover ...");
    const std::string sql = TrialBalanceTurnoverSql(Dialect(db), first.has_value());
    Params params;
    if (first) {
        const Value day(DayOf(*first));
        params = {day, day, day, day, Value(DayOf(*end))};
    }
    {
        Recordset rs = db.OpenRecordset(sql, params, RecordsetType::ForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto it = figures.find(rs["Account"].TextOr(""));
            if (it == figures.end()) continue;
            if (status) status("Updating Turnover For Account = " + it->first);
            it->second.opening += rs["CreditBefore"].IntOr(0) - rs["DebitBefore"].IntOr(0);
            it->second.credit += rs["CreditWithin"].IntOr(0);
            it->second.debit += rs["DebitWithin"].IntOr(0);
        }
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
    // The rows go in a batch to a statement: one round trip per account made
    // the server's extraction wait on the network more than on the postings.
    // The server takes them all in one statement, a column to an array: it
    // parses and plans a VALUES list of hundreds of parameters at every run.
    static constexpr const char* kColumns = R"("SessionKey", "AccountCode", "TrialBalance",
                                "TBOpeningBal", "TBOBCrDr", "turnovercr", "turnoverdr")";
    if (db.Kind() == DbKind::Server) {
        std::vector<std::string> codes, inStatement, opening, openingCredit, credit, debit;
        auto text = [](const Value& v) { return v.AsText(); };
        for (const auto& code : order) {
            const Figures& f = figures[code];
            codes.push_back(code);
            inStatement.push_back(f.inStatement ? "t" : "f");
            opening.push_back(text(Value(FromPaise(std::abs(f.opening)))));
            openingCredit.push_back(f.opening >= 0 ? "t" : "f");
            credit.push_back(text(Value(FromPaise(f.credit))));
            debit.push_back(text(Value(FromPaise(f.debit))));
        }
        if (!order.empty())
            db.Execute(std::string(R"(INSERT INTO "TrialBalanceWork" ()") + kColumns + R"()
                          SELECT ?, r.a, r.t, r.o, r.oc, r.c, r.d
                            FROM unnest(CAST(? AS text[]), CAST(? AS boolean[]), CAST(? AS float8[]),
                                        CAST(? AS boolean[]), CAST(? AS float8[]), CAST(? AS float8[]))
                                 AS r(a, t, o, oc, c, d))",
                       {session, Value(Dialect::ArrayLiteral(codes)), Value(Dialect::ArrayLiteral(inStatement)),
                        Value(Dialect::ArrayLiteral(opening)), Value(Dialect::ArrayLiteral(openingCredit)),
                        Value(Dialect::ArrayLiteral(credit)), Value(Dialect::ArrayLiteral(debit))});
    } else {
        constexpr size_t kRowsPerStatement = 100;  // 700 values, well inside the engine's limit
        for (size_t from = 0; from < order.size(); from += kRowsPerStatement) {
            const size_t to = std::min(order.size(), from + kRowsPerStatement);
            std::string insert = std::string(R"(INSERT INTO "TrialBalanceWork" ()") + kColumns + ") VALUES ";
            Params values;
            values.reserve((to - from) * 7);
            for (size_t i = from; i < to; ++i) {
                const Figures& f = figures[order[i]];
                insert += i == from ? "(?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?)";
                for (Value v : {session, Value(order[i]), Value(f.inStatement), Value(FromPaise(std::abs(f.opening))),
                                Value(f.opening >= 0), Value(FromPaise(f.credit)), Value(FromPaise(f.debit))})
                    values.push_back(std::move(v));
            }
            db.Execute(insert, values);
        }
    }
    guard.Commit();
    // Messages wait for the user: they come after the commit, so that nobody
    // waits for this extraction's locks meanwhile.
    for (const auto& text : improper) ShowMessage(text, Icon::None);
    Say(status, "Ready");
}

void ClearTrialBalance(const ZRGBL& g, const std::string& sessionKey) {
    Connection& db = CompanyDbOf(g);
    schema::UseConnectionWorkTable(db, "TrialBalanceWork");
    TransactionGuard guard(db);
    db.Execute(R"(DELETE FROM "TrialBalanceWork" WHERE "SessionKey" = ?)", {Value(sessionKey)});
    guard.Commit();
}

}  // namespace veltrano
