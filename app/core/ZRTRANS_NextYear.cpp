#include "app/core/ZRTRANS_NextYear.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/ClosingStock.h"
#include "app/core/CompanyUpgrade.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "data/core/DocumentIds.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "data/stock/DrawOrder.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockValue.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerLogin.h"
#include "data/stock/StockDocumentCaptions.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ZRTRANS {

namespace {

struct CopiedTable {
    const char* table;
    const char* column;
    bool prefixed;  // rows whose column begins with the id, else equals it
};

const std::vector<CopiedTable>& TablesOf(NextYearDocument kind) {
    static const std::vector<CopiedTable> receipt = {
        {"Stock", "StockID", false},          {"StockInward", "StockID", false},
        {"StockItem", "StockId", false},      {"StockItemLot", "StockItemId", true},
        {"StockItemMfgDoc", "StockItemId", true}, {"StockItemMfgDocLot", "StockMfgDocId", true},
        {"StockItemPOItem", "StockItemId", true},
    };
    static const std::vector<CopiedTable> issue = {
        {"Stock", "StockID", false},           {"StockOutward", "StockID", false},
        {"StockItem", "StockId", false},       {"StockItemSOItem", "StockItemId", true},
        {"StockOut2In", "StockItemOutId", true}, {"StockOutItemLot", "StockItemOutId", true},
        {"StockOutItemMfgDoc", "StockItemOutId", true}, {"StockOutItemComDtl", "StockItemId", true},
    };
    static const std::vector<CopiedTable> purchase = {
        {"PurchaseHeader", "PInvID", false},
        {"StockItemValue", "InvItemID", true},
    };
    switch (kind) {
        case NextYearDocument::StockReceipt: return receipt;
        case NextYearDocument::StockIssue: return issue;
        case NextYearDocument::PurchaseInvoice: return purchase;
    }
    return receipt;
}

// "<column> = ?" or a bound starts-with LIKE; the id matches itself only.
std::string Selection(const Dialect& dialect, const CopiedTable& t, std::string_view id, Value& bound) {
    std::string column = Dialect::QuoteIdentifier(t.column);
    if (!t.prefixed) {
        bound = Value(id);
        return column + " = ?";
    }
    Dialect::PrefixMatch under = dialect.StartsWith(column, ChildPrefix(id));
    bound = Value(under.pattern);
    return under.condition;
}

// The lines whose stored figures the copy changes in the next year: a
// receipt's own lines, or the receipt lines an issue's lines draw on.
std::vector<std::string> LinesWhoseFiguresMove(Connection& db, NextYearDocument kind, std::string_view id) {
    std::vector<std::string> lines;
    if (kind == NextYearDocument::PurchaseInvoice) return lines;
    Recordset rs =
        kind == NextYearDocument::StockReceipt
            ? db.Query("SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockId\" = ?", {Value(id)})
            : db.Query("SELECT o.\"StockItemInId\" FROM \"StockOut2In\" o JOIN \"StockItem\" si ON si.\"StockItemId\" ="
                       " o.\"StockItemOutId\" WHERE si.\"StockId\" = ?",
                       {Value(id)});
    for (; !rs.Eof(); rs.MoveNext()) lines.push_back(rs.Field(0).AsText());
    return lines;
}

// A purchase invoice's value rows whose rates the next year would work out
// otherwise than this year does: a row without a cost of its own (read here
// from its bill as booked) and a buyer's return (read here from his
// despatches, which the next year may not hold). Each copy takes the rates
// its line stands at here, as the new year's own build fixes its value rows,
// so the goods open there at what they stand at here.
struct FixedRates {
    std::string lineId;
    bool fromReturn = false;
    std::array<Value, 4> rates;  // cost, before tax, after tax, net
};

std::vector<FixedRates> RatesToFix(Connection& db, const Dialect& dialect, std::string_view pinvId) {
    const Dialect::PrefixMatch under = dialect.StartsWith("v.\"InvItemID\"", ChildPrefix(pinvId));
    std::vector<FixedRates> out;
    for (Recordset rs = db.Query("SELECT DISTINCT v.\"StockItemId\", st.\"DocType\" FROM \"StockItemValue\" v"
                                 " JOIN \"StockItem\" si ON si.\"StockItemId\" = v.\"StockItemId\""
                                 " JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
                                 " WHERE v.\"CostRate\" IS NULL AND " + under.condition,
                                 {Value(under.pattern)});
         !rs.Eof(); rs.MoveNext()) {
        const std::string type = rs.Field(1).TextOr("");
        out.push_back({rs.Field(0).AsText(), type == "12" || type == "16", {}});
    }
    for (FixedRates& f : out) f.rates = LineRates(db, f.lineId);
    return out;
}

// The rates of RatesToFix set on the copies in `table` (the next year's
// StockItemValue as `next` names it), on the rows still without a cost.
void FixRates(Connection& next, const std::string& table, const Dialect& dialect, std::string_view pinvId,
              const std::vector<FixedRates>& fixes) {
    for (const FixedRates& f : fixes) {
        if (f.rates[0].IsNull()) continue;
        Value bound;
        const std::string where = Selection(dialect, {"StockItemValue", "InvItemID", true}, pinvId, bound);
        const std::string rest = " WHERE \"StockItemId\" = ? AND \"CostRate\" IS NULL AND " + where;
        if (f.fromReturn)
            next.Execute("UPDATE " + table +
                             " SET \"CostRate\" = ?, \"BeforeTaxRate\" = ?, \"AfterTaxRate\" = ?, \"NetRate\" = ?" + rest,
                         {f.rates[0], f.rates[1], f.rates[2], f.rates[3], Value(f.lineId), bound});
        else
            next.Execute("UPDATE " + table + " SET \"CostRate\" = ?" + rest, {f.rates[0], Value(f.lineId), bound});
    }
}

// A despatch typed late drew, in its own year, on receipt lines that the
// next year may have drawn on itself since. Copied as it stands it would
// leave those lines over-drawn there (less than nothing left, valued at
// their rate) while later lines stay open, so the next year's stock would be
// valued at the wrong lots. What a copied draw over-draws there moves to the
// next year's oldest open lines of the item in the same godown that had come
// in by the despatch's day, in the order a despatch draws them
// (data/stock/DrawOrder.h); what the next year does not hold at all stays
// where it was drawn. A line drawn through lots or a manufacturer's document
// keeps its draws: those name the lots themselves. Each line's draws are
// taken in the order the despatch drew them. Runs on the next year
// (`schema` names where its tables lie) after the copy's figures moved, and
// moves the figures of every line it draws on.
void RedrawOverdrawnLines(Connection& next, const std::string& schema, const Dialect& dialect,
                          std::string_view issueId) {
    const auto T = [&](const char* table) { return schema + Dialect::QuoteIdentifier(table); };
    const Dialect::PrefixMatch under = dialect.StartsWith("o.\"StockItemOutId\"", ChildPrefix(issueId));
    struct Draw {
        std::string out, in, item, godown;
        double quantity = 0;
    };
    std::vector<Draw> draws;
    for (Recordset rs = next.Query(
             "SELECT o.\"StockItemOutId\", o.\"StockItemInId\", o.\"Quantity\", NULL, si.\"ItemCode\","
             " si.\"LeftGodown\" FROM " + T("StockOut2In") + " o JOIN " + T("StockItem") +
                 " si ON si.\"StockItemId\" = o.\"StockItemInId\" WHERE " + under.condition +
                 " AND si.\"QtyLeft\" < 0 AND NOT EXISTS (SELECT 1 FROM " + T("StockOutItemLot") +
                 " l WHERE l.\"StockItemOutId\" = o.\"StockItemOutId\") AND NOT EXISTS (SELECT 1 FROM " +
                 T("StockOutItemMfgDoc") + " m WHERE m.\"StockItemOutId\" = o.\"StockItemOutId\")"
                 " ORDER BY o.\"StockItemOutId\", si.\"LeftExcise\", si.\"LeftDate\", si.\"StockItemId\"",
             {Value(under.pattern)});
         !rs.Eof(); rs.MoveNext())
        draws.push_back({rs.Field(0).AsText(), rs.Field(1).AsText(), rs.Field(4).AsText(), rs.Field(5).AsText(),
                         rs.Field(2).DoubleOr(0)});
    if (draws.empty()) return;
    // The despatch takes, as it did when it was typed, only lines that had
    // come in by its day.
    const Date despatchDay =
        ReadDate(next.Scalar("SELECT \"DocDate\" FROM " + T("Stock") + " WHERE \"StockID\" = ?", {Value(issueId)}));
    for (const Draw& d : draws) {
        // The figure read before an earlier draw of this despatch moved it.
        double over = std::min(d.quantity, -next.Scalar("SELECT \"QtyLeft\" FROM " + T("StockItem") +
                                                            " WHERE \"StockItemId\" = ?",
                                                        {Value(d.in)})
                                                .DoubleOr(0));
        if (over <= kQuantityTolerance) continue;
        std::vector<std::string> moved{d.in};
        double taken = 0;
        const DrawOrderStatement order = OpenLinesInDrawOrder(d.item, d.godown, despatchDay, 0, schema);
        for (Recordset open = next.Query(order.sql, order.params); !open.Eof() && over - taken > kQuantityTolerance;
             open.MoveNext()) {
            const std::string line = open.Field(0).AsText();
            const double take = std::min(over - taken, open.Field(4).DoubleOr(0));
            const Params key{Value(d.out), Value(line)};
            const bool drawn = !next.Query("SELECT 1 FROM " + T("StockOut2In") +
                                               " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ?",
                                           key)
                                    .Eof();
            if (drawn)
                next.Execute("UPDATE " + T("StockOut2In") + " SET \"Quantity\" = \"Quantity\" + ?"
                                 " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ?",
                             {Value(take), Value(d.out), Value(line)});
            else
                next.Execute("INSERT INTO " + T("StockOut2In") +
                                 " (\"StockItemOutId\", \"StockItemInId\", \"Quantity\") VALUES (?, ?, ?)",
                             {Value(d.out), Value(line), Value(take)});
            taken += take;
            moved.push_back(line);
        }
        if (taken <= kQuantityTolerance) continue;
        const Params key{Value(d.out), Value(d.in)};
        if (d.quantity - taken <= kQuantityTolerance)
            next.Execute("DELETE FROM " + T("StockOut2In") + " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ?",
                         key);
        else
            next.Execute("UPDATE " + T("StockOut2In") + " SET \"Quantity\" = ? WHERE \"StockItemOutId\" = ? AND"
                                                         " \"StockItemInId\" = ?",
                         {Value(d.quantity - taken), Value(d.out), Value(d.in)});
        MoveStockFigures(next, moved, schema);
    }
}

// Whether the next year holds the stock document `id` already: a copy is
// all or nothing, so its header stands for its lines.
bool StockDocumentIsThere(Connection& next, const std::string& schema, std::string_view id) {
    return !next.Query("SELECT 1 FROM " + schema + "\"Stock\" WHERE \"StockID\" = ?", {Value(id)}).Eof();
}

// A despatch the next year already holds has its draws there, as copied
// and redrawn (RedrawOverdrawnLines): copying it again adds none of them
// back. A copy is all or nothing, so its header stands for its draws.
bool DrawsAreThere(Connection& next, const std::string& schema, NextYearDocument kind, std::string_view id) {
    return kind == NextYearDocument::StockIssue && StockDocumentIsThere(next, schema, id);
}

// A receipt's lines come over with the figures they stand at here, which no
// balance of the next year counts yet: moved from there, they would move
// nothing. Cleared on the copy that brings them, moving them counts each in
// full under its godown; lines the next year held already keep theirs.
void UncountBroughtLines(Connection& next, const std::string& schema, std::string_view receiptId) {
    next.Execute("UPDATE " + schema + "\"StockItem\" SET \"QtyLeft\" = NULL, \"LeftItem\" = NULL,"
                 " \"LeftGodown\" = NULL WHERE \"StockId\" = ?",
                 {Value(receiptId)});
}

// The file of the next year: a bare path, or the Data Source of a file
// connection string.
std::string NextYearFile(const std::string& nextFyDb) {
    const std::string key = "data source=";
    const std::string lower = ToLowerAscii(nextFyDb);
    auto at = lower.find(key);
    if (at == std::string::npos) return std::string(TrimBlanks(nextFyDb));
    std::string rest = nextFyDb.substr(at + key.size());
    return std::string(TrimBlanks(std::string_view(rest).substr(0, rest.find(';'))));
}

long CopyByAttach(Connection& db, const std::string& nextFyDb, NextYearDocument kind, std::string_view id) {
    long copied = 0;
    WithNextYearAttached(db, NextYearFile(nextFyDb), [&] {
        Dialect dialect(db);
        TransactionGuard guard(db);
        const bool drawsThere = DrawsAreThere(db, "\"nextfy\".", kind, id);
        const bool brings = kind == NextYearDocument::StockReceipt && !StockDocumentIsThere(db, "\"nextfy\".", id);
        for (const auto& t : TablesOf(kind)) {
            if (drawsThere && t.table == std::string_view("StockOut2In")) continue;
            Value bound;
            std::string where = Selection(dialect, t, id, bound);
            std::string table = Dialect::QuoteIdentifier(t.table);
            copied += static_cast<long>(db.Execute("INSERT OR IGNORE INTO \"nextfy\"." + table +
                                                       " SELECT * FROM \"main\"." + table + " WHERE " + where,
                                                   {bound}));
        }
        if (kind == NextYearDocument::PurchaseInvoice)
            FixRates(db, "\"nextfy\".\"StockItemValue\"", dialect, id, RatesToFix(db, dialect, id));
        if (brings) UncountBroughtLines(db, "\"nextfy\".", id);
        MoveStockFigures(db, LinesWhoseFiguresMove(db, kind, id), "\"nextfy\".");
        if (kind == NextYearDocument::StockIssue) RedrawOverdrawnLines(db, "\"nextfy\".", dialect, id);
        guard.Commit();
    });
    return copied;
}

// The next year's database of a server company, open. The company's record
// of its next year is the desks' to write: it names the database, this
// desk's configuration the server and the role, and the role signs in as
// the desk's company connection does, with the password the installation
// keeps for this desk's own role.
Connection OpenNextYearOnServer(const std::string& nextFyDb) {
    Connection next{CompanyConnectionString(TrimBlanks(nextFyDb))};
    UseInstallationPassword(next);
    next.Open();
    BringCompanyUpToDate(next);
    return next;
}

long CopyThroughSecondConnection(Connection& db, const std::string& nextFyDb, NextYearDocument kind,
                                 std::string_view id) {
    Connection next = OpenNextYearOnServer(nextFyDb);
    Dialect dialect(db);
    long copied = 0;
    {
        TransactionGuard guard(next);
        const bool drawsThere = DrawsAreThere(next, "", kind, id);
        const bool brings = kind == NextYearDocument::StockReceipt && !StockDocumentIsThere(next, "", id);
        for (const auto& t : TablesOf(kind)) {
            if (drawsThere && t.table == std::string_view("StockOut2In")) continue;
            Value bound;
            std::string where = Selection(dialect, t, id, bound);
            std::string table = Dialect::QuoteIdentifier(t.table);
            Recordset rows = db.OpenRecordset("SELECT * FROM " + table + " WHERE " + where, {bound},
                                              RecordsetType::Snapshot);
            std::string columns, marks;
            for (int i = 0; i < rows.FieldCount(); ++i) {
                columns += (i ? ", " : "") + Dialect::QuoteIdentifier(rows.FieldName(i));
                marks += i ? ", ?" : "?";
            }
            const std::string insert =
                "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ") ON CONFLICT DO NOTHING";
            for (; !rows.Eof(); rows.MoveNext()) {
                Params values;
                for (int i = 0; i < rows.FieldCount(); ++i) values.push_back(rows.Field(i));
                copied += static_cast<long>(next.Execute(insert, values));
            }
        }
        if (kind == NextYearDocument::PurchaseInvoice)
            FixRates(next, "\"StockItemValue\"", dialect, id, RatesToFix(db, dialect, id));
        if (brings) UncountBroughtLines(next, "", id);
        MoveStockFigures(next, LinesWhoseFiguresMove(db, kind, id));
        if (kind == NextYearDocument::StockIssue) RedrawOverdrawnLines(next, "", dialect, id);
        guard.Commit();
    }
    next.Close();
    return copied;
}

const char* KindCode(NextYearDocument kind) {
    switch (kind) {
        case NextYearDocument::StockReceipt: return "R";
        case NextYearDocument::StockIssue: return "I";
        case NextYearDocument::PurchaseInvoice: return "P";
    }
    return "R";
}

std::optional<NextYearDocument> KindOfCode(std::string_view code) {
    for (NextYearDocument k :
         {NextYearDocument::StockReceipt, NextYearDocument::StockIssue, NextYearDocument::PurchaseInvoice})
        if (code == KindCode(k)) return k;
    return std::nullopt;
}

// Nothing reaches a next year the register does not name for this company.
void RequireRegisteredNextYear(const ZRGBL& g, const std::string& nextFyDb) {
    if (!IsRegisteredNextYear(g, nextFyDb))
        throw Error(kErrNotRegisteredNextYear, "Veltrano", "The next year recorded is not this company's.");
}

long CopyOne(const ZRGBL& g, Connection& db, const std::string& nextFyDb, NextYearDocument kind,
             std::string_view id) {
    RequireRegisteredNextYear(g, nextFyDb);
    return db.Kind() == DbKind::File ? CopyByAttach(db, nextFyDb, kind, id)
                                     : CopyThroughSecondConnection(db, nextFyDb, kind, id);
}

// A document whose copy failed is remembered, so that it is not lost to the
// next year for good. Remembering is itself best effort: the copy's own
// failure is the one reported.
void RememberOwed(Connection& db, NextYearDocument kind, std::string_view id) {
    try {
        const Value code(KindCode(kind));
        db.Execute("INSERT INTO \"NextYearOwed\" (\"DocKind\", \"DocumentId\") SELECT ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM \"NextYearOwed\" WHERE \"DocKind\" = ? AND \"DocumentId\" = ?)",
                   {code, Value(id), code, Value(id)});
    } catch (const Error&) {
    }
}

struct OwedDocument {
    std::string code, id;
};

// The documents owed to the next year. Receipts before the purchase
// invoices that value them, despatches after the receipts they draw on;
// each kind in the order of its ids, which is the order of saving.
std::vector<OwedDocument> ReadOwed(Connection& db) {
    std::vector<OwedDocument> owed;
    for (Recordset rs = db.Query("SELECT \"DocKind\", \"DocumentId\" FROM \"NextYearOwed\"");
         !rs.Eof(); rs.MoveNext())
        owed.push_back({rs.Field(0).AsText(), rs.Field(1).AsText()});
    const auto rank = [](const std::string& code) { return code == "R" ? 0 : code == "P" ? 1 : 2; };
    std::sort(owed.begin(), owed.end(), [&](const OwedDocument& a, const OwedDocument& b) {
        return std::pair(rank(a.code), a.id) < std::pair(rank(b.code), b.id);
    });
    return owed;
}

// Why a copy failed, in the clerk's words (the engine's text never), by
// the number of the failure at the root of it.
std::string ReasonOf(long number) {
    switch (number) {
        case 3024:
        case kErrFileCannotOpen:
        case kErrServerUnreachable:
        case kErrSessionEnded:
        case kErrConnectionBroken:
        case kErrConnectionLost:
        case kErrServerInsecure:
        case kErrNotCompanyDatabase:
        case kErrServerLoginRefused:
            return "the next year's database could not be reached";
        case kErrNotRegisteredNextYear:
            return "the books name as the next year a database that is not this company's registered next year";
        case kErrServerPasswordNeeded:
        case kErrNotValidPassword:
            return "this desk could not sign in to the next year's database";
        case kErrStatementTimeout:
            return "the next year's database was busy";
        case kErrFileReadOnly:
        case kErrDiskFull:
            return "the next year's database cannot be written";
        default:
            return "the next year's database did not take the document";
    }
}

// The next year is reachable again: the documents owed to it are copied,
// each struck off once it is there. One that still fails stays owed; its
// reason goes to `failed` when given.
std::vector<OwedDocument> CatchUpOwed(const ZRGBL& g, Connection& db, const std::string& nextFyDb,
                                      std::vector<std::pair<OwedDocument, std::string>>* failed = nullptr) {
    std::vector<OwedDocument> carried;
    for (const OwedDocument& owed : ReadOwed(db)) {
        try {
            if (const std::optional<NextYearDocument> kind = KindOfCode(owed.code))
                CopyOne(g, db, nextFyDb, *kind, owed.id);
            db.Execute("DELETE FROM \"NextYearOwed\" WHERE \"DocKind\" = ? AND \"DocumentId\" = ?",
                       {Value(owed.code), Value(owed.id)});
            carried.push_back(owed);
        } catch (const Error& e) {
            if (failed) failed->emplace_back(owed, ReasonOf(e.CauseNumber()));
        }
    }
    return carried;
}

// The caption of a document's kind when the books no longer hold it.
const char* KindWords(NextYearDocument kind) {
    switch (kind) {
        case NextYearDocument::StockReceipt: return "stock receipt";
        case NextYearDocument::StockIssue: return "stock despatch";
        case NextYearDocument::PurchaseInvoice: return "Purchase Voucher";
    }
    return "document";
}

std::string DateWords(const Value& v) {
    if (v.IsNull()) return {};
    const SqlDate d = v.AsDate();
    const std::optional<Date> date = Date::FromParts(d.year, d.month, d.day);
    return date ? " of " + FormatDate(*date, kDatePattern) : std::string();
}

std::string NameOf(const ZRGBL& g, Connection& db, NextYearDocument kind, std::string_view id) {
    if (kind == NextYearDocument::PurchaseInvoice) {
        Recordset rs = db.Query("SELECT \"PNumber\", \"PNumberDate\" FROM \"PurchaseHeader\" WHERE \"PInvID\" = ?",
                                {Value(id)});
        if (rs.Eof()) return KindWords(kind);
        return std::string(KindWords(kind)) + " " + std::string(TrimBlanks(rs.Field(0).TextOr(""))) +
               DateWords(rs.Field(1));
    }
    Recordset rs =
        db.Query("SELECT \"DocType\", \"DocNo\", \"DocDate\" FROM \"Stock\" WHERE \"StockID\" = ?", {Value(id)});
    if (rs.Eof()) return KindWords(kind);
    const std::string type(TrimBlanks(rs.Field(0).TextOr("")));
    std::string caption = type == "34" && !TrimBlanks(g.gMemoCaption).empty() ? std::string(TrimBlanks(g.gMemoCaption))
                                                                               : StockDocumentCaption(type);
    if (caption.empty()) caption = KindWords(kind);
    return caption + " " + std::string(TrimBlanks(rs.Field(1).TextOr(""))) + DateWords(rs.Field(2));
}

// Runs `work` on the next year's database: the company connection with the
// next year's file attached (its tables under `schema` "\"nextfy\"."), or
// the next year's own server connection (schema "").
void OnNextYear(const ZRGBL& g, Connection& db, const std::string& nextFyDb,
                const std::function<void(Connection& next, const std::string& schema)>& work) {
    RequireRegisteredNextYear(g, nextFyDb);
    if (db.Kind() == DbKind::File) {
        WithNextYearAttached(db, NextYearFile(nextFyDb), [&] { work(db, "\"nextfy\"."); });
        return;
    }
    Connection next = OpenNextYearOnServer(nextFyDb);
    work(next, "");
    next.Close();
}

// Quantities by item and godown, both upper case.
using StockByPlace = std::map<std::pair<std::string, std::string>, double>;

void AddRows(StockByPlace& into, Recordset rs, double sign) {
    for (; !rs.Eof(); rs.MoveNext())
        into[{rs.Field(0).AsText(), rs.Field(1).AsText()}] += sign * rs.Field(2).DoubleOr(0);
}

}  // namespace

void WithNextYearAttached(Connection& db, const std::filesystem::path& file, const std::function<void()>& work) {
    if (!std::filesystem::exists(file)) {
        throw Error(3024, "Veltrano", "Could not find file '" + file.string() + "'.");
    }
    {
        // A next year made by an earlier build is brought up to date first.
        Connection next("Provider=Veltrano.File;Data Source=" + file.string());
        next.Open();
        BringCompanyUpToDate(next);
        next.Close();
    }
    db.Execute("ATTACH DATABASE ? AS \"nextfy\"", {Value(file.string())});
    try {
        work();
    } catch (...) {
        try {
            db.Execute("DETACH DATABASE \"nextfy\"");
        } catch (...) {
            // The work's own failure is the one to report.
        }
        throw;
    }
    db.Execute("DETACH DATABASE \"nextfy\"");
}

std::string NextYearOfBooks(const ZRGBL& g) {
    try {
        Recordset rs = CompanyDbOf(g).OpenRecordset("SELECT \"NextFYDB\" FROM \"Par\"", {}, RecordsetType::Snapshot);
        if (!rs.Eof()) {
            std::string recorded(TrimBlanks(rs.Field(0).TextOr("")));
            if (!recorded.empty()) return recorded;
        }
    } catch (const Error&) {
        // Books that cannot say fall back to what the desk read at login.
    }
    return std::string(TrimBlanks(g.gNextFYDB));
}

namespace {

// The place a record names, as the register's rows are compared with it:
// a file by its resolved path, a server database by its name (the server
// folds names to one case). Empty: it names none.
std::string PlaceOf(DbKind kind, std::string_view record) {
    std::string text(TrimBlanks(record));
    if (text.empty()) return {};
    std::string file;
    try {
        const DatabaseAddress at = AddressOf(text);
        if (at.kind != kind) return {};
        if (kind == DbKind::Server) return at.database.empty() ? std::string() : ToLowerAscii(at.database);
        file = at.file;
    } catch (const Error&) {
        // A bare path, as older records hold.
        if (kind != DbKind::File) return {};
        file = NextYearFile(text);
    }
    if (file.empty()) return {};
    std::error_code ec;
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(std::filesystem::path(file), ec), ec);
    return ec ? std::filesystem::path(file).lexically_normal().string() : resolved.string();
}

}  // namespace

bool IsRegisteredNextYear(const ZRGBL& g, std::string_view nextFyDb) {
    if (!g.gSystemDb || !g.gCompanyDb) return false;
    const std::string place = PlaceOf(g.gCompanyDb->Kind(), nextFyDb);
    if (place.empty()) return false;
    Connection& system = *g.gSystemDb;
    const std::string company =
        system.Scalar("SELECT \"CompanyId\" FROM \"Comp2FY\" WHERE \"Comp2FYId\" = ?", {Value(g.gComp2FYId)}).TextOr("");
    if (company.empty()) return false;
    for (Recordset rs = system.Query("SELECT c.\"ConnectionString\", f.\"FYFromDate\" FROM \"Comp2FY\" c"
                                     " LEFT JOIN \"MstFY\" f ON f.\"FYId\" = c.\"FYId\" WHERE c.\"CompanyId\" = ?",
                                     {Value(company)});
         !rs.Eof(); rs.MoveNext()) {
        if (PlaceOf(g.gCompanyDb->Kind(), rs.Field(0).TextOr("")) != place) continue;
        // The register's own days say which year the database holds; the
        // books' record of their own year is the desks' to write.
        if (rs.Field(1).IsNull()) continue;
        const SqlDate d = rs.Field(1).AsDate();
        const std::optional<Date> from = Date::FromParts(d.year, d.month, d.day);
        if (from && g.gFYTo.DateOnly() < from->DateOnly()) return true;
    }
    return false;
}

std::string LateEntryNote(const ZRGBL& g, bool carried) {
    if (NextYearOfBooks(g).empty()) return {};
    if (!carried)
        return "The document is saved in this year, which already has a next financial year. The next year takes "
               "nothing of it: where it belongs to the next year, enter it there.";
    // One note for every kind of document that moves anything, so it speaks
    // of stock only as far as a document moves any: a journal or a note is
    // told the same.
    std::string note =
        "The document is saved in this year, which already has a next financial year. Any stock it moves is "
        "copied into the next year at once; its balances and open bills reach the next year when a level 99 user "
        "runs 3 A/c Bal Trf and 4 AR/AP Trf again in Options > Next Financial Year.";
    // The document is saved: a failure to value the stock only leaves the
    // closing stock unmentioned, it never reads as a failed save.
    try {
        const std::string drift = ClosingStockDriftNote(CompanyDbOf(g), g.gFYTo);
        if (!drift.empty()) note += "\n\n" + drift;
    } catch (const std::exception&) {
    }
    return note;
}

void TellLateEntry(const ZRGBL& g, bool carried) {
    const std::string note = LateEntryNote(g, carried);
    if (!note.empty()) ShowMessage(note, Icon::Information);
}

NextYearCopyOutcome CopyToNextYear(const ZRGBL& g, NextYearDocument kind, std::string_view documentId) {
    NextYearCopyOutcome outcome;
    const std::string nextFyDb = NextYearOfBooks(g);
    if (nextFyDb.empty()) return outcome;
    outcome.attempted = true;
    try {
        Connection& db = CompanyDbOf(g);
        if (db.InTransaction()) {
            throw Error(kErrProgramFault, "Veltrano",
                        "The copy into the next year runs after the document's save has committed.");
        }
        try {
            outcome.rowsCopied = CopyOne(g, db, nextFyDb, kind, documentId);
        } catch (...) {
            RememberOwed(db, kind, documentId);
            throw;
        }
        CatchUpOwed(g, db, nextFyDb);
    } catch (const Error& e) {
        outcome.ok = false;
        outcome.message = ReasonOf(e.CauseNumber());
    } catch (const std::exception&) {
        outcome.ok = false;
        outcome.message = ReasonOf(kErrUnexpected);
    }
    return outcome;
}

bool CopyToNextYearAndReport(const ZRGBL& g, NextYearDocument kind, std::string_view documentId) {
    NextYearCopyOutcome outcome = CopyToNextYear(g, kind, documentId);
    if (outcome.ok) return true;
    ShowMessage(CopyFailureText(g, kind, documentId, outcome.message), Icon::Exclamation);
    return false;
}

void OweToNextYear(const ZRGBL& g, NextYearDocument kind, std::string_view documentId) {
    if (NextYearOfBooks(g).empty()) return;
    RememberOwed(CompanyDbOf(g), kind, documentId);
}

std::string NextYearDocumentName(const ZRGBL& g, NextYearDocument kind, std::string_view documentId) {
    try {
        return NameOf(g, CompanyDbOf(g), kind, documentId);
    } catch (const Error&) {
        return KindWords(kind);
    }
}

std::string NextYearText(const ZRGBL& g) {
    const Date from = g.gFYTo.AddDays(1);
    return std::to_string(from.Year()) + "-" + std::to_string(g.gFYTo.AddMonths(12).Year());
}

std::string CopyFailureText(const ZRGBL& g, NextYearDocument kind, std::string_view documentId,
                            const std::string& reason) {
    return "The " + NextYearDocumentName(g, kind, documentId) + " is saved, but it could not be carried into " +
           NextYearText(g) + " yet: " + reason +
           ". It is kept as owed to " + NextYearText(g) +
           " and listed in Options > Next Financial Year; a level 99 user carries it there by running 3 A/c Bal Trf "
           "once the next year's database can be reached.";
}

std::vector<std::string> DocumentsOwedToNextYear(const ZRGBL& g) {
    std::vector<std::string> names;
    if (NextYearOfBooks(g).empty()) return names;
    Connection& db = CompanyDbOf(g);
    for (const OwedDocument& owed : ReadOwed(db))
        if (const std::optional<NextYearDocument> kind = KindOfCode(owed.code))
            names.push_back(NextYearDocumentName(g, *kind, owed.id));
    return names;
}

OwedCarry CarryOwedToNextYear(const ZRGBL& g) {
    OwedCarry out;
    const std::string nextFyDb = NextYearOfBooks(g);
    if (nextFyDb.empty()) return out;
    Connection& db = CompanyDbOf(g);
    // The names are read before the copies: a document carried is named as
    // it was carried.
    std::map<std::pair<std::string, std::string>, std::string> names;
    for (const OwedDocument& owed : ReadOwed(db))
        if (const std::optional<NextYearDocument> kind = KindOfCode(owed.code))
            names[{owed.code, owed.id}] = NextYearDocumentName(g, *kind, owed.id);
    std::vector<std::pair<OwedDocument, std::string>> failed;
    for (const OwedDocument& carried : CatchUpOwed(g, db, nextFyDb, &failed))
        out.carried.push_back(names[{carried.code, carried.id}]);
    for (const auto& [owed, reason] : failed) out.stillOwed.push_back(names[{owed.code, owed.id}] + ": " + reason);
    return out;
}

std::vector<std::string> NextYearStockDifferences(const ZRGBL& g) {
    std::vector<std::string> out;
    const std::string nextFyDb = NextYearOfBooks(g);
    if (nextFyDb.empty()) return out;
    Connection& db = CompanyDbOf(g);
    const SqlDate firstDay = [&] {
        const Date d = g.gFYTo.AddDays(1);
        return SqlDate::Ymd(d.Year(), d.Month(), d.Day());
    }();
    // This year's closing: what its balances hold.
    StockByPlace closing, held, moved;
    AddRows(closing, db.Query("SELECT UPPER(\"ItemCode\"), UPPER(\"Consignee\"), \"QtyLeft\" FROM \"StockBalance\""),
            1);
    OnNextYear(g, db, nextFyDb, [&](Connection& next, const std::string& schema) {
        const auto T = [&](const char* table) { return schema + Dialect::QuoteIdentifier(table); };
        AddRows(held,
                next.Query("SELECT UPPER(\"ItemCode\"), UPPER(\"Consignee\"), \"QtyLeft\" FROM " + T("StockBalance")),
                1);
        // What the next year moved since its first day: the receipt lines
        // into a godown it dated there, less what its despatches of those
        // days drew from lines of that godown.
        AddRows(moved,
                next.Query("SELECT UPPER(si.\"ItemCode\"), UPPER(si.\"LeftGodown\"), SUM(si.\"Quantity\") FROM " +
                               T("StockItem") + " si JOIN " + T("Stock") +
                               " st ON st.\"StockID\" = si.\"StockId\" WHERE si.\"QtyLeft\" IS NOT NULL AND"
                               " st.\"DocDate\" >= ? GROUP BY UPPER(si.\"ItemCode\"), UPPER(si.\"LeftGodown\")",
                           {Value(firstDay)}),
                1);
        AddRows(moved,
                next.Query("SELECT UPPER(si.\"ItemCode\"), UPPER(si.\"LeftGodown\"), SUM(o.\"Quantity\") FROM " +
                               T("StockOut2In") + " o JOIN " + T("StockItem") +
                               " si ON si.\"StockItemId\" = o.\"StockItemInId\" JOIN " + T("StockItem") +
                               " so ON so.\"StockItemId\" = o.\"StockItemOutId\" JOIN " + T("Stock") +
                               " st ON st.\"StockID\" = so.\"StockId\" WHERE si.\"QtyLeft\" IS NOT NULL AND"
                               " st.\"DocDate\" >= ? GROUP BY UPPER(si.\"ItemCode\"), UPPER(si.\"LeftGodown\")",
                           {Value(firstDay)}),
                -1);
    });
    StockByPlace places = closing;
    for (const auto& [place, qty] : held) places[place];
    for (const auto& [place, qty] : moved) places[place];
    const auto Thousandths = [](double q) { return std::llround(q * 1000); };
    const auto Qty = [](double q) { return FormatNumber(q, "0.000"); };
    const std::string thisYear = std::to_string(g.gFYFrom.Year()) + "-" + std::to_string(g.gFYTo.Year());
    const std::string nextYear = NextYearText(g);
    // The godown by its name, as the stock check names a balance's.
    const auto GodownName = [&](const std::string& code) {
        Recordset rs =
            db.Query("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE UPPER(\"PartyCode\") = ?", {Value(code)});
        const std::string name = rs.Eof() ? std::string() : std::string(TrimBlanks(rs.Field(0).TextOr("")));
        return name.empty() ? code : name;
    };
    for (const auto& [place, unused] : places) {
        const double c = closing[place], h = held[place], m = moved[place];
        if (Thousandths(h) == Thousandths(c) + Thousandths(m)) continue;
        out.push_back("Item " + place.first + " in godown " + GodownName(place.second) + ": " + nextYear + " holds " +
                      Qty(h) + ", but " + thisYear + " closes at " + Qty(c) + " and " + nextYear + " moved " + Qty(m) +
                      " since.");
    }
    return out;
}

bool CopyStockReceiptToNextYear(const ZRGBL& g, std::string_view stockId) {
    return CopyToNextYearAndReport(g, NextYearDocument::StockReceipt, stockId);
}
bool CopyStockReceiptToNextYearSql(const ZRGBL& g, std::string_view stockId) {
    return CopyToNextYearAndReport(g, NextYearDocument::StockReceipt, stockId);
}
bool CopyStockIssueToNextYear(const ZRGBL& g, std::string_view stockId) {
    return CopyToNextYearAndReport(g, NextYearDocument::StockIssue, stockId);
}
bool CopyPurchaseInvoiceToNextYear(const ZRGBL& g, std::string_view purchaseInvoiceId) {
    return CopyToNextYearAndReport(g, NextYearDocument::PurchaseInvoice, purchaseInvoiceId);
}
bool CopyPurchaseInvoiceToNextYearSql(const ZRGBL& g, std::string_view purchaseInvoiceId) {
    return CopyToNextYearAndReport(g, NextYearDocument::PurchaseInvoice, purchaseInvoiceId);
}

std::string GetRunResult() {
    return {};
}

}  // namespace veltrano::ZRTRANS
