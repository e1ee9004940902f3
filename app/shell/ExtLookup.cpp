/*
 * Runs a lookup request against the database, fills a read-only grid with the result and hands the
 * chosen row back as texts. The constructor fixes the columns and headings; Load and Filter both
 * end in Run, which rebuilds the grid from a fresh query. Run keeps two versions of the rows, the
 * texts in the grid and the plain values in stored_, and Pick reads the second by row number. The
 * two must therefore grow together, row for row, with rowCount_ as their common length.
 */
#include "app/shell/ExtLookup.h"

#include <utility>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

// The type list alone would let in type 3 accounts of either side, so a second condition asks for
// type 4 or a nonzero Crdr. Type 3 with Crdr 0 fails it, while type 4 with Crdr 0 passes.
std::vector<LookupCondition> OpenDebtorsAndCash() {
    LookupCondition typeIs{"CategoryMaster", "Accounttype", LookupOp::In, Value()};
    typeIs.values = {Value(3LL), Value(4LL)};
    LookupCondition cashOrDebit;
    cashOrDebit.anyOf = {LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(4LL)},
                         LookupCondition{"CategoryMaster", "Crdr", LookupOp::Ne, Value(0LL)}};
    return {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}, typeIs, cashOrDebit};
}

namespace {

// A column without a caption of its own comes under its stored name
// ("accountcode", "sUserID", "InvoiceNo"); a clerk reads it in words: the
// usual columns by their captions, any other with its words spaced out
// ("Invoice No", "User ID").
std::string ClerksHeading(const LookupColumn& c) {
    const std::string& key = c.caption.empty() ? c.Key() : c.caption;
    static const std::pair<const char*, const char*> kHeadings[] = {
        {"accountcode", "Account Code"}, {"accounttitle", "Account Title"}, {"closingbal", "Closing Balance"},
        {"creditlimit", "Credit Limit"}, {"creditdays", "Credit Days"},     {"susername", "User Name"}};
    // The key is lowered before the comparison, so the stored names in the table must be written
    // in small letters or they never match.
    for (const auto& [stored, heading] : kHeadings)
        if (ToLowerAscii(key) == stored) return heading;
    return WordsOfColumnName(key);
}

// Gives an empty text for one made only of blanks and any other text unchanged: "  " becomes "",
// but " ab" keeps its leading blank.
std::string Blankless(std::string_view text) {
    size_t b = text.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(text);
}

// The text of a value as Pick returns it. Null gives an empty text, so a picked row cannot tell
// null from an empty string.
std::string ShownText(const Value& v) {
    switch (v.GetType()) {
        case Value::Type::Null: return {};
        case Value::Type::Double: return NumberText(v.AsDouble());
        case Value::Type::Date: {
            SqlDate d = v.AsDate();
            // Parts that form no valid date fall back to the value's own text rather than failing
            // the whole list. The time is shown only when the date carries one.
            auto date = Date::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second);
            if (!date) return v.AsText();
            return FormatDate(*date, date->HasTime() ? kDateTimePattern : kDatePattern);
        }
        default: return v.AsText();
    }
}

}  // namespace

// Spaces are put in only before capitals: "PInvID" gives "P Inv ID" and "GSTNo" gives "GST No",
// but "Tax2Rate" stays whole because a digit before the capital starts no word. The leading "s"
// goes only before a capital followed by a small letter, so "sID" becomes "s ID".
std::string WordsOfColumnName(std::string_view name) {
    const auto lower = [](char ch) { return ch >= 'a' && ch <= 'z'; };
    const auto upper = [](char ch) { return ch >= 'A' && ch <= 'Z'; };
    // A caption written with its words apart is the screen's own.
    if (name.find(' ') != std::string_view::npos) return std::string(name);
    // The "s" that marks a stored text ("sUserID") is no word of it.
    if (name.size() > 2 && name[0] == 's' && upper(name[1]) && lower(name[2])) name.remove_prefix(1);
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (i > 0 && upper(ch)) {
            const char before = name[i - 1];
            const bool after = i + 1 < name.size() && lower(name[i + 1]);
            // "UserID": a capital after a small letter starts a word, and in
            // a run of capitals ("PInvID") the last one before small letters
            // starts the next word.
            if (lower(before) || (upper(before) && after)) words += ' ';
        }
        words += ch;
    }
    return words;
}

// The grid takes its column count from request_, not from the moved parameter. This relies on
// request_ being declared before sheet_ in the class, since members are initialised in that order.
ExtLookup::ExtLookup(ExtLookupRequest request, Connection& db)
    : request_(std::move(request)), db_(db), sheet_(static_cast<int>(request_.query.columns.size()), 0) {
    // Pick writes one slot per column without a check of its own, so this limit is what keeps it
    // inside the result array.
    if (request_.query.columns.size() > static_cast<size_t>(kExtLookupSlots))
        throw Error(kErrInvalidArgument, "frmExtLookup", "Invalid procedure call or argument: more than 11 columns");
    const std::vector<std::string> names = ColumnNames();
    for (size_t i = 0; i < names.size(); ++i) sheet_.SetHeading(static_cast<int>(i) + 1, names[i]);
    sheet_.SetMode(GridMode::ReadOnlyRowSelect);
}

std::vector<std::string> ExtLookup::ColumnNames() const {
    std::vector<std::string> out;
    for (const LookupColumn& c : request_.query.columns) out.push_back(ClerksHeading(c));
    return out;
}

// An index outside filterKinds, a negative one included, counts as Text, so a caller need list
// kinds only up to the last column that differs.
ExtFilterKind ExtLookup::KindOf(int column) const {
    if (column < 0 || column >= static_cast<int>(request_.filterKinds.size())) return ExtFilterKind::Text;
    return request_.filterKinds[static_cast<size_t>(column)];
}

void ExtLookup::Load() { Run(nullptr); }

void ExtLookup::Run(const LookupCondition* filter) {
    // The filter goes into a copy, so request_ keeps the caller's conditions and a second filter
    // replaces the first instead of adding to it.
    LookupRequest r = request_.query;
    if (filter) {
        // A total exists only once the rows are grouped, so its condition must go to HAVING; every
        // other filter goes to WHERE.
        const bool onTotal = filter->column >= 0 &&
                             r.columns[static_cast<size_t>(filter->column)].aggregate != LookupAggregate::None;
        (onTotal ? r.having : r.where).push_back(*filter);
    }
    // Without an order of the caller's, the rows come by the first column.
    LookupQuery q = BuildLookupQuery(r, db_.Kind(), 0, {});
    // The query runs before the grid is emptied, so one that fails here leaves the previous rows
    // and stored_ as they were.
    Recordset rs = db_.Query(q.sql, q.params);
    const bool redraw = sheet_.Redraw();
    sheet_.SetRedraw(false);
    sheet_.SetMaxRows(0);
    rowCount_ = 0;
    stored_.clear();
    const int cols = sheet_.MaxCols();
    for (; !rs.Eof(); rs.MoveNext()) {
        ++rowCount_;
        sheet_.SetMaxRows(rowCount_);
        std::vector<std::string>& stored = stored_.emplace_back();
        for (int c = 0; c < cols; ++c) {
            const Value v = rs.Field(c);
            stored.push_back(ShownText(v));
            // The side is added to the grid's text only, and stored_ keeps the bare number. A null
            // balance stays blank instead of showing as zero.
            const bool withSide = request_.query.columns[static_cast<size_t>(c)].withSide && !v.IsNull();
            sheet_.SetText(c + 1, rowCount_, withSide ? BalanceWithSide(ReadDouble(v)) : stored.back(),
                           GridModel::Notify::No);
        }
    }
    sheet_.SetRedraw(redraw);
}

std::string ExtLookup::Filter(std::string_view findWhat) {
    std::string box(findWhat);
    try {
        if (Blankless(findWhat).empty()) {
            Run(nullptr);
            return box;
        }
        // An index that fits no column falls back to the first one, and findIndex itself is
        // changed, so the caller sees the column really searched.
        if (findIndex < 0 || findIndex >= static_cast<int>(request_.query.columns.size())) findIndex = 0;
        const LookupColumn& column = request_.query.columns[static_cast<size_t>(findIndex)];
        LookupCondition condition{column.table, column.field, LookupOp::Eq, {}};
        // A total or a built column has no field of its own to compare: the
        // condition names the column, and a total goes to the groups.
        if (!column.IsPlain()) condition = LookupCondition{"", "", LookupOp::Eq, {}, LookupAggregate::None, findIndex};
        switch (KindOf(findIndex)) {
            case ExtFilterKind::Text:
                // The text is bound as typed, leading blanks included.
                condition.op = LookupOp::StartsWith;
                condition.value = box;
                break;
            // The leading number decides, so "1" and "-1" look for true, while "0" and a word such
            // as "yes" look for false.
            case ExtFilterKind::Boolean: condition.value = Val(box) != 0; break;
            case ExtFilterKind::Number: {
                const double n = Val(box);
                condition.value = n;
                box = NumberText(n);
                break;
            }
            case ExtFilterKind::Date: {
                auto date = ParseDate(Blankless(box), kDatePattern);
                if (!date) {
                    ShowMessage("Please enter date in a valid date format", Icon::Information);
                    Run(nullptr);
                    return box;
                }
                condition.value = SqlDate::Ymd(date->Year(), date->Month(), date->Day());
                break;
            }
            case ExtFilterKind::None: Run(nullptr); return box;
        }
        Run(&condition);
    } catch (const Error& e) {
        // Error 20 is passed over without a message. The box text is returned either way, already
        // rewritten if a number was read.
        if (e.Number() != 20) ShowMessage(FailureText(e), Icon::Critical);
    }
    return box;
}

// Grid rows count from 1 and stored_ from 0, so row 1 reads stored_[0]. Slots past the last column
// are not touched: three columns fill slots 0 to 2 and the rest keep what they held.
bool ExtLookup::Pick(int row, std::array<std::string, kExtLookupSlots>& result) const {
    if (row < 1 || row > rowCount_) return false;
    const std::vector<std::string>& stored = stored_[static_cast<size_t>(row - 1)];
    for (size_t c = 0; c < stored.size(); ++c) result[c] = stored[c];
    return true;
}

// gExtLookupFindIndex is not reset here. Call this only after the result slots have been read, as
// they are emptied too.
void ClearExtLookupGlobals(ZRGBL& g) {
    g.gExtLookupFields = {};
    g.gExtLookupResult = {};
    g.gExtLookupDistinct = false;
    g.gExtLookupFrom.clear();
    g.gExtLookupWhere.clear();
    g.gExtLookupGroupBy.clear();
    g.gExtLookupHaving.clear();
    g.gExtLookupOrderBy.clear();
}

}  // namespace veltrano
