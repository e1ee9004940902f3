/*
 * Carries the bank lines still outstanding at the year's end into the next year and settles which
 * year keeps a clearing recorded in both. Lines of the two years are matched by voucher number,
 * year and entry number. A first pass reads both years and asks the user about each line cleared
 * in both; the second reads them again, moves clearings to the year their date belongs to, drops
 * outdated copies, then writes headers and lines. The steps share two maps that are kept level
 * with the tables, so each step depends on the ones before it.
 */
#include "app/yearend/BankRecoTransfer.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "platform/db/Dialect.h"

namespace veltrano::yearend {

namespace {

constexpr const char* kSource = "Veltrano";

// The line's columns in the order they are copied; the clearing pair last.
constexpr const char* kLineColumns[] = {
    "VoucherNo", "Year",      "EntryNo",          "VoucherDate", "AccountNo",    "Narration", "TransType",
    "Amount",    "om",        "InstrumentNo",     "pendingvoucherno", "CrDr",    "PVoucherYear", "pamount",
    "ChqDate",   "Bank",      "Branch",           "Cleared",     "ClearingDate",
};
// These four are positions in kLineColumns: 0 to 2 are the key, 3 to 16 the data an update
// rewrites, 17 and 18 the clearing pair. Reordering or adding a column means changing them too, as
// well as KeyOf.
constexpr int kLineCopied = 17;
constexpr int kCleared = 17;
constexpr int kClearingDate = 18;
constexpr int kInstrumentNo = 9;

// The key pair must stay first: CopyHeaders matches on positions 0 and 1 and updates from position
// 2 on.
constexpr const char* kHeaderColumns[] = {"VoucherNo", "Year",      "VoucherDate", "AccountCode",
                                          "Amount",    "CrDr",      "Narration",   "ClearingNo"};

using LineKey = std::tuple<std::string, std::int64_t, std::int64_t>;

// One CashDetail row, its values in the order of kLineColumns. A null Cleared counts as not
// cleared, and a cleared line may have no date.
struct Line {
    std::vector<Value> values;
    bool Cleared() const { return values[kCleared].BoolOr(false); }
    std::optional<Date> ClearingDate() const {
        const Value& v = values[kClearingDate];
        if (v.IsNull()) return std::nullopt;
        const SqlDate d = v.AsDate();
        return Date::FromParts(d.year, d.month, d.day);
    }
};

LineKey KeyOf(const std::vector<Value>& v) { return {v[0].TextOr(""), v[1].IntOr(0), v[2].IntOr(0)}; }

std::string List(const char* const* columns, std::size_t count, const char* alias = nullptr) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        if (alias) out += std::string(alias) + ".";
        out += Dialect::QuoteIdentifier(columns[i]);
    }
    return out;
}

// The argument only chooses between two lists built once. The aliased one is prefixed with d
// whatever text is passed, so a query using it must name the table d.
const std::string& LineList(const char* alias = nullptr) {
    static const std::string plain = List(kLineColumns, std::size(kLineColumns));
    static const std::string aliased = List(kLineColumns, std::size(kLineColumns), "d");
    return alias ? aliased : plain;
}

// Its three marks are filled in the order KeyParams gives. In an UPDATE the SET values come first,
// so the key goes at the end of the parameters.
constexpr const char* kKeyWhere = " WHERE \"VoucherNo\" = ? AND \"Year\" = ? AND \"EntryNo\" = ?";

Params KeyParams(const LineKey& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }

// Both years' lines as the run sees them.
struct Lines {
    // The open year: every line of every bank voucher, of any year.
    std::map<LineKey, Line> current;
    // The next year: the lines carried from earlier years (not its own).
    std::map<LineKey, Line> carried;
};

Lines ReadLines(const TransferRun& run) {
    Lines out;
    const Side& cur = run.sides.source;
    // Bank vouchers that have lines; the open year's lines of them.
    const std::string cashheader11 = "SELECT DISTINCT h.\"VoucherNo\", h.\"Year\" FROM " + cur.Table("CashHeader") +
                                     " h INNER JOIN " + cur.Table("CashDetail") +
                                     " l ON h.\"Year\" = l.\"Year\" AND h.\"VoucherNo\" = l.\"VoucherNo\" WHERE NOT (" +
                                     Dialect(*cur.db).LikeCondition("h.\"AccountCode\"") + ")";
    // The subquery yields each bank voucher once, through DISTINCT; without it a voucher of three
    // lines would join to nine rows. Vouchers whose account code begins with CA are left out.
    Recordset rs = cur.db->OpenRecordset("SELECT " + LineList("d") + " FROM " + cur.Table("CashDetail") +
                                             " d INNER JOIN (" + cashheader11 +
                                             ") cashheader11 ON cashheader11.\"VoucherNo\" = d.\"VoucherNo\""
                                             " AND cashheader11.\"Year\" = d.\"Year\"",
                                         {Dialect::LikeStartsWith("CA")}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        Line line;
        for (int i = 0; i < rs.FieldCount(); ++i) line.values.push_back(rs.Field(i));
        // KeyOf reads the values before emplace moves the line, since std::move by itself moves
        // nothing. If a key comes twice, the first row is kept.
        out.current.emplace(KeyOf(line.values), std::move(line));
    }
    const Side& next = run.sides.target;
    // The year code alone decides what counts as carried here; the account is not looked at.
    Recordset nx = next.db->OpenRecordset("SELECT " + LineList() + " FROM " + next.Table("CashDetail") +
                                              " WHERE \"Year\" <> ?",
                                          {run.nextYearCode}, RecordsetType::Snapshot);
    for (; !nx.Eof(); nx.MoveNext()) {
        Line line;
        for (int i = 0; i < nx.FieldCount(); ++i) line.values.push_back(nx.Field(i));
        out.carried.emplace(KeyOf(line.values), std::move(line));
    }
    return out;
}

// An undated clearing is not after the year, and neither is one on its last day: with a year
// ending 31/03, 31/03 gives false and 01/04 gives true. Times of day are ignored.
bool AfterYear(const TransferRun& run, const std::optional<Date>& d) {
    return d && run.g.gFYTo.DateOnly() < d->DateOnly();
}

// Lines whose clearings the date rules leave standing in both years: the
// open year's on or before its end (or undated), the next year's after it
// (or undated).
std::vector<LineKey> ClearedInBoth(const TransferRun& run, const Lines& lines) {
    // These are the pairs still cleared on both sides once MoveClearings has run, so its date
    // rules and the ones here must change together. Otherwise CopyLines meets a pair without an
    // answer and stops the run.
    std::vector<LineKey> out;
    for (const auto& [key, line] : lines.current) {
        if (!line.Cleared() || AfterYear(run, line.ClearingDate())) continue;
        auto at = lines.carried.find(key);
        if (at == lines.carried.end() || !at->second.Cleared()) continue;
        const std::optional<Date> there = at->second.ClearingDate();
        if (there && !AfterYear(run, there)) continue;
        out.push_back(key);
    }
    return out;
}

std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, "dd/MM/yyyy") : std::string(); }

std::string QuestionFor(const Line& current, const Line& next) {
    return "Cheque No= '" + current.values[kInstrumentNo].TextOr("") + "' cleared in both Financial Year. \r\n" +
           "With date '" + DateText(current.ClearingDate()) + "' in current Financial Year \r\n" + "and date '" +
           DateText(next.ClearingDate()) + "' in next Financial year \r\n" +
           "Which date you want to keep for clearing? \r\n" +
           "Select 'Yes' for current Financial Year clearing or 'No' for next Financial Year clearing. \r\n";
}

// Ask must come before Carry, which looks up the answers it stored. The object refers to the run
// and its two sides without owning them, so the run has to outlive it.
class BankReco {
public:
    explicit BankReco(TransferRun& run) : run_(run), cur_(run.sides.source), next_(run.sides.target) {}

    // Before the transaction: the user settles each line cleared in both.
    void Ask() {
        // Only the answers are kept. The lines may change while the user is deciding, so Carry
        // reads them afresh.
        const Lines lines = ReadLines(run_);
        for (const LineKey& key : ClearedInBoth(run_, lines)) {
            answers_[key] = run_.Ask(QuestionFor(lines.current.at(key), lines.carried.at(key)));
        }
    }

    void Carry() {
        lines_ = ReadLines(run_);
        run_.Status("Check clearing date is within Financial year...");
        // Clearings move first because both RemoveStale and the query in CopyHeaders go by the
        // cleared state this step leaves. Headers without lines are looked for last, when the
        // deletions are done.
        MoveClearings();
        run_.Status("Remove previously transfered entries...");
        RemoveStale();
        run_.Status("Copying uncleared entries...");
        CopyHeaders();
        if (run_.kind == DbKind::File) run_.Status("Creating definition file...");
        CopyLines();
        RemoveBareHeaders();
        if (run_.kind == DbKind::Server) run_.Status("Closing the connections...");
    }

private:
    // Writes the row and the line in memory together, as the later steps decide from the map and
    // not from the table.
    void SetClearing(const Side& side, const LineKey& key, Line& line, bool cleared, const Value& date) {
        side.db->Execute("UPDATE " + side.Table("CashDetail") + " SET \"Cleared\" = ?, \"ClearingDate\" = ?" + kKeyWhere,
                         {cleared, date, std::get<0>(key), std::get<1>(key), std::get<2>(key)});
        line.values[kCleared] = Value(cleared);
        line.values[kClearingDate] = date;
    }

    // Erasing invalidates iterators to the entry, which is why MoveClearings and RemoveStale
    // collect their keys before calling this.
    void DeleteNextLine(const LineKey& key) {
        next_.db->Execute("DELETE FROM " + next_.Table("CashDetail") + kKeyWhere, KeyParams(key));
        lines_.carried.erase(key);
    }

    void MoveClearings() {
        // Cleared after the year's end: outstanding at the end, so carried,
        // and the clearing goes with the copy.
        for (auto& [key, line] : lines_.current) {
            if (!line.Cleared() || !AfterYear(run_, line.ClearingDate())) continue;
            // With a year ending 31/03, a line cleared on 05/04 becomes uncleared here, and its
            // date waits in handed_ until CopyLines inserts the copy as cleared on 05/04.
            handed_[key] = line.values[kClearingDate];
            SetClearing(cur_, key, line, false, Value());
        }
        // Cleared in the next year with a date of the open year: the
        // clearing belongs to the open year's line.
        std::vector<LineKey> back;
        for (const auto& [key, line] : lines_.carried) {
            // Undated clearings are not sent back, because nothing shows which year they belong
            // to; they are put to the user if the open year's line is cleared too.
            if (line.Cleared() && line.ClearingDate() && !AfterYear(run_, line.ClearingDate())) back.push_back(key);
        }
        for (const LineKey& key : back) {
            auto at = lines_.current.find(key);
            // A line the open year already holds as cleared keeps its own date, and just the copy
            // goes. The first loop has run by now, so a line it uncleared can take the earlier
            // date here.
            if (at != lines_.current.end() && !at->second.Cleared()) {
                SetClearing(cur_, key, at->second, true, lines_.carried.at(key).values[kClearingDate]);
                // The line is cleared in the open year again, so there is no clearing left to hand
                // over.
                handed_.erase(key);
            }
            DeleteNextLine(key);
        }
    }

    // What earlier runs carried and the open year no longer holds, and
    // every carried line still outstanding there (copied afresh below).
    void RemoveStale() {
        // What stays in carried is cleared and has a match in the open year. A copy still
        // uncleared goes even if the open year has since cleared its line; CopyLines then finds no
        // copy and adds none.
        std::vector<LineKey> gone;
        for (const auto& [key, line] : lines_.carried) {
            if (!lines_.current.count(key) || !line.Cleared()) gone.push_back(key);
        }
        for (const LineKey& key : gone) DeleteNextLine(key);
    }

    void CopyHeaders() {
        const std::string columns = List(kHeaderColumns, std::size(kHeaderColumns));
        std::string marks, sets;
        for (std::size_t i = 0; i < std::size(kHeaderColumns); ++i) {
            marks += i ? ", ?" : "?";
            // The key columns are left out of the SET list, so the commas start after position 2.
            if (i >= 2) sets += std::string(i > 2 ? ", " : "") + Dialect::QuoteIdentifier(kHeaderColumns[i]) + " = ?";
        }
        const std::string insert =
            "INSERT INTO " + next_.Table("CashHeader") + " (" + columns + ") VALUES (" + marks + ")";
        const std::string update =
            "UPDATE " + next_.Table("CashHeader") + " SET " + sets + " WHERE \"VoucherNo\" = ? AND \"Year\" = ?";
        const std::string exists =
            "SELECT COUNT(*) FROM " + next_.Table("CashHeader") + " WHERE \"VoucherNo\" = ? AND \"Year\" = ?";
        // One uncleared line is enough to bring a voucher's header over. The query reads the
        // table, so it also finds lines that MoveClearings has just uncleared.
        Recordset rs = cur_.db->OpenRecordset(
            "SELECT " + List(kHeaderColumns, std::size(kHeaderColumns), "h") + " FROM " + cur_.Table("CashHeader") +
                " h WHERE NOT (" + Dialect(*cur_.db).LikeCondition("h.\"AccountCode\"") + ") AND EXISTS (SELECT 1 FROM " +
                cur_.Table("CashDetail") +
                " d WHERE d.\"VoucherNo\" = h.\"VoucherNo\" AND d.\"Year\" = h.\"Year\" AND (d.\"Cleared\" IS NULL OR"
                " d.\"Cleared\" = ?))",
            {Dialect::LikeStartsWith("CA"), false}, RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            Params all;
            for (int i = 0; i < rs.FieldCount(); ++i) all.push_back(rs.Field(i));
            const Params key{all[0], all[1]};
            // A header carried by an earlier run is rewritten from the open year, so a repeated
            // run neither doubles it nor leaves old amounts in it.
            if (next_.db->Scalar(exists, key).AsInt() > 0) {
                Params params(all.begin() + 2, all.end());
                // The update names its six data columns before the key, so the key moves from the
                // front of the row to the end of the parameters.
                params.insert(params.end(), key.begin(), key.end());
                next_.db->Execute(update, params);
            } else {
                next_.db->Execute(insert, all);
            }
        }
    }

    void CopyLines() {
        std::string marks, sets;
        for (std::size_t i = 0; i < std::size(kLineColumns); ++i) marks += i ? ", ?" : "?";
        // Covers positions 3 to 16; the key is matched in the WHERE clause, and the clearing pair
        // is kept apart so that a clearing made in the next year is not overwritten.
        for (int i = 3; i < kLineCopied; ++i)
            sets += std::string(i > 3 ? ", " : "") + Dialect::QuoteIdentifier(kLineColumns[i]) + " = ?";
        const std::string insert =
            "INSERT INTO " + next_.Table("CashDetail") + " (" + LineList() + ") VALUES (" + marks + ")";
        const std::string update = "UPDATE " + next_.Table("CashDetail") + " SET " + sets;
        const std::string clearing = ", \"Cleared\" = ?, \"ClearingDate\" = ?";

        for (auto& [key, line] : lines_.current) {
            auto there = lines_.carried.find(key);
            const bool found = there != lines_.carried.end();
            if (!line.Cleared()) {
                Params params(line.values.begin(), line.values.end());
                auto handed = handed_.find(key);
                // The open year's line now reads as uncleared, so the clearing taken off it has to
                // be put back into the copy's values.
                if (handed != handed_.end()) {
                    params[kCleared] = Value(true);
                    params[kClearingDate] = handed->second;
                }
                if (!found) {
                    next_.db->Execute(insert, params);
                    continue;
                }
                // A clearing made in the next year stands; the rest follows
                // the open year.
                Params set(params.begin() + 3, params.begin() + kLineCopied);
                std::string sql = update;
                if (!there->second.Cleared()) {
                    sql += clearing;
                    set.push_back(params[kCleared]);
                    set.push_back(params[kClearingDate]);
                }
                sql += kKeyWhere;
                set.insert(set.end(), params.begin(), params.begin() + 3);
                next_.db->Execute(sql, set);
                continue;
            }
            // Settled in the open year and not present in the next one, so there is nothing to
            // carry.
            if (!found) continue;
            // Cleared in both years (what is carried and uncleared went above).
            auto answer = answers_.find(key);
            // The pair came about after Ask had read the lines. The run stops here, as choosing a
            // date without the user could discard the right clearing.
            if (answer == answers_.end()) {
                throw Error(kErrCannotProceed, kSource,
                            "Cheque No= '" + line.values[kInstrumentNo].TextOr("") +
                                "' was cleared in both financial years while the questions were asked. Run again.");
            }
            // Yes keeps the open year's clearing and removes the copy. No unclears the open year's
            // line, which leaves the copy's clearing as the one that stands. The loop walks
            // current, so erasing from carried does not disturb it.
            if (answer->second) {
                DeleteNextLine(key);
            } else {
                SetClearing(cur_, key, line, false, Value());
            }
        }
    }

    // A carried header whose last line went goes too.
    void RemoveBareHeaders() {
        // The year condition spares the next year's own headers, which may stand without lines.
        next_.db->Execute("DELETE FROM " + next_.Table("CashHeader") +
                              " AS h WHERE h.\"Year\" <> ? AND NOT EXISTS (SELECT 1 FROM " + next_.Table("CashDetail") +
                              " d WHERE d.\"VoucherNo\" = h.\"VoucherNo\" AND d.\"Year\" = h.\"Year\")",
                          {run_.nextYearCode});
    }

    TransferRun& run_;
    const Side& cur_;
    const Side& next_;
    Lines lines_;
    std::map<LineKey, bool> answers_;      // true: the open year's clearing stands
    std::map<LineKey, Value> handed_;      // clearings the copies take along
};

}  // namespace

TransferOutcome RunBankRecoTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks) {
    if (hooks.status) hooks.status("Bank Reconciliation Transfer Started!");
    // Filled by the second callback, which asks the questions, and used by the first, which does
    // the work. It lives out here so that the answers last from one to the other.
    std::optional<BankReco> reco;
    TransferOutcome out = RunTransfer(
        g, request, hooks, [&](TransferRun&) { reco->Carry(); },
        [&](TransferRun& run) {
            reco.emplace(run);
            reco->Ask();
        });
    if (out.ok && hooks.status) hooks.status("Bank Reconciliation Transfer Completed!");
    return out;
}

}  // namespace veltrano::yearend
