/*
 * Turns a lookup request into one SELECT and the list of values its placeholders take. Builder
 * makes a Fragment, text plus values, out of each column and condition, and BuildLookupQuery
 * appends them in the order their clauses stand in the statement. That order is the central rule:
 * values are matched to the "?" marks from left to right, so text and values must be added
 * together. A request that breaks a rule ends in Invalid, which throws, so no partly built query
 * is returned.
 */
#include "controls/LookupRequest.h"

#include <algorithm>

#include "common/Error.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// Being noreturn, it can stand as a plain guard: the code after a failed check is not reached.
[[noreturn]] void Invalid(const std::string& what) {
    throw Error(kErrInvalidArgument, "Veltrano.Lookup", "Invalid procedure call or argument: " + what);
}

// An empty table gives the bare quoted field, which the subselect of a joined total relies on. An
// empty field is refused here, so callers need not check it first.
std::string Qualified(const std::string& table, const std::string& field) {
    if (field.empty()) Invalid("a lookup field without a name");
    std::string out;
    if (!table.empty()) out = Dialect::QuoteIdentifier(table) + ".";
    return out + Dialect::QuoteIdentifier(field);
}

// A piece of statement text with the values its placeholders take, in order;
// a built column used twice (listed and searched) carries its values twice.
struct Fragment {
    std::string sql;
    Params params;
};

// COUNT(*) needs both names empty; a count with a table but no field goes on to Qualified and is
// refused, as is a sum without a field. MAX is what remains after the other tests, so callers must
// rule out None before calling.
std::string AggregateText(LookupAggregate aggregate, const std::string& table, const std::string& field) {
    const char* name = aggregate == LookupAggregate::Sum     ? "SUM"
                       : aggregate == LookupAggregate::Count ? "COUNT"
                       : aggregate == LookupAggregate::Min   ? "MIN"
                                                             : "MAX";
    if (aggregate == LookupAggregate::Count && table.empty() && field.empty()) return "COUNT(*)";
    return std::string(name) + "(" + Qualified(table, field) + ")";
}

// Names are compared letter for letter, so a column with its table named does not match a grouping
// field that leaves the table empty.
bool SameField(const LookupField& f, const std::string& table, const std::string& field) {
    return f.table == table && f.field == field;
}

// Its methods return fragments and leave the query alone, so the caller decides in which clause
// each one lands. It keeps a reference to the request, which must outlive it.
class Builder {
public:
    Builder(const LookupRequest& request, DbKind kind) : r_(request), dialect_(kind) {}

    // The kinds are tried in a fixed order: total, difference, named values, plain field, built
    // text. The alias is required for all but the plain field but not written here, because
    // conditions and the search reuse this expression where an AS would not be valid.
    Fragment Column(const LookupColumn& c) const {
        if (c.aggregate != LookupAggregate::None) {
            if (!c.parts.empty()) Invalid("a total over built text");
            if (c.alias.empty()) Invalid("a total without an alias");
            return {AggregateText(c.aggregate, c.table, c.field), {}};
        }
        if (c.less) {
            if (!c.parts.empty() || !c.namedValues.empty()) Invalid("a difference that is also built or named");
            if (c.alias.empty()) Invalid("a difference without an alias");
            // The parentheses keep the difference one operand when a comparison is put behind it.
            // Null on either side makes the result Null.
            return {"(" + Qualified(c.table, c.field) + " - " + Qualified(c.less->table, c.less->field) + ")", {}};
        }
        if (!c.namedValues.empty()) {
            if (c.alias.empty()) Invalid("a named-value column without an alias");
            // Two names give CASE field WHEN 0 THEN CAST(? AS text) WHEN 1 THEN CAST(? AS text)
            // END, with the names bound in list order. There is no ELSE, so a position of 2 yields
            // Null.
            Fragment out{"CASE " + Qualified(c.table, c.field), {}};
            for (std::size_t i = 0; i < c.namedValues.size(); ++i) {
                out.sql += " WHEN " + std::to_string(i) + " THEN CAST(? AS text)";
                out.params.push_back(c.namedValues[i]);
            }
            out.sql += " END";
            return out;
        }
        if (c.parts.empty()) return {Qualified(c.table, c.field), {}};
        if (!c.table.empty() || !c.field.empty()) Invalid("a built column that also names a field");
        if (c.alias.empty()) Invalid("a built column without an alias");
        Fragment out;
        // Pieces are joined pairwise from the left: the first two are concatenated, then that
        // result with the third. Fixed texts are bound in the same order as their pieces.
        for (const LookupPart& p : c.parts) {
            std::string piece;
            if (p.field.empty()) {
                if (!p.table.empty()) Invalid("a lookup field without a name");
                // Typed so the server does not have to guess what the value is.
                piece = "CAST(? AS text)";
                out.params.push_back(p.text);
            } else {
                // Null joined to text would make the whole text Null, hence the empty string in
                // its place: "A", " - " and a Null field give "A - ". The cast lets number and
                // date fields be joined too.
                piece = "COALESCE(CAST(" + Qualified(p.table, p.field) + " AS text), '')";
            }
            out.sql = out.sql.empty() ? piece : dialect_.Concat({out.sql, piece});
        }
        return out;
    }

    const LookupColumn& ColumnAt(int index) const {
        // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
        if (index < 0 || index >= static_cast<int>(r_.columns.size()))
            Invalid("a column index that is not a column of the lookup");
        return r_.columns[static_cast<size_t>(index)];
    }

    // Builds one condition for WHERE, or for HAVING when onGroups is true. The operand comes first
    // with any values of its own, and the compared values follow, so a built column holding " - "
    // compared with "X" binds " - " and then "X".
    Fragment Condition(const LookupCondition& c, bool onGroups) const {
        if (!c.anyOf.empty()) {
            Fragment out;
            for (const LookupCondition& one : c.anyOf) {
                Fragment f = Condition(one, onGroups);
                // The brackets matter because the caller joins conditions with AND, which binds
                // tighter than OR: without them, a AND b OR c would let rows through on c alone.
                out.sql += out.sql.empty() ? "(" : " OR ";
                out.sql += f.sql;
                out.params.insert(out.params.end(), f.params.begin(), f.params.end());
            }
            out.sql += ")";
            return out;
        }
        Fragment operand;
        bool total = false;
        if (c.column >= 0) {
            if (!c.table.empty() || !c.field.empty() || c.aggregate != LookupAggregate::None)
                Invalid("a condition on a column that also names a field");
            const LookupColumn& column = ColumnAt(c.column);
            total = column.aggregate != LookupAggregate::None;
            operand = Column(column);
        } else if (c.aggregate != LookupAggregate::None) {
            total = true;
            operand.sql = AggregateText(c.aggregate, c.table, c.field);
        } else {
            operand.sql = Qualified(c.table, c.field);
        }
        // WHERE is applied before rows are grouped, when no total exists yet, so a total belongs
        // in HAVING. The opposite check keeps row conditions out of HAVING.
        if (total && !onGroups) Invalid("a total in the row conditions");
        if (!total && onGroups) Invalid("a group condition without a total");
        // Three values give IN (?, ?, ?). An empty list is refused rather than written as IN (),
        // which standard SQL does not accept.
        if (c.op == LookupOp::In) {
            if (c.values.empty()) Invalid("a list condition without values");
            operand.sql += " IN (";
            for (size_t i = 0; i < c.values.size(); ++i) {
                operand.sql += i ? ", ?" : "?";
                operand.params.push_back(c.values[i]);
            }
            operand.sql += ")";
            return operand;
        }
        if (!c.against.field.empty()) {
            // Both sides are columns here, so no value is bound and c.value is ignored. Operators
            // outside these six leave the sign null and are refused.
            const char* sign = c.op == LookupOp::Eq   ? " = "
                               : c.op == LookupOp::Ne ? " <> "
                               : c.op == LookupOp::Lt ? " < "
                               : c.op == LookupOp::Le ? " <= "
                               : c.op == LookupOp::Gt ? " > "
                               : c.op == LookupOp::Ge ? " >= "
                                                      : nullptr;
            if (!sign) Invalid("a column comparison that is not an order");
            operand.sql += sign + Qualified(c.against.table, c.against.field);
            return operand;
        }
        return Compare(std::move(operand), c.op, c.value);
    }

    // Extends an operand with its comparison. Operators that need no value return early; the
    // others add theirs behind the values the operand already carries.
    Fragment Compare(Fragment f, LookupOp op, const Value& value) const {
        const char* sign = nullptr;
        switch (op) {
            case LookupOp::Eq: sign = " = ?"; break;
            case LookupOp::Ne: sign = " <> ?"; break;
            case LookupOp::Lt: sign = " < ?"; break;
            case LookupOp::Le: sign = " <= ?"; break;
            case LookupOp::Gt: sign = " > ?"; break;
            case LookupOp::Ge: sign = " >= ?"; break;
            case LookupOp::IsNull: f.sql += " IS NULL"; return f;
            case LookupOp::IsNotNull: f.sql += " IS NOT NULL"; return f;
            case LookupOp::IsNotZero: f.sql += " <> 0"; return f;
            // For an operand x this gives (x IS NULL OR TRIM(x) = ''). The outer brackets keep the
            // OR whole among conditions joined by AND.
            case LookupOp::IsBlank: return Twice(std::move(f), " IS NULL OR TRIM(", ") = '')");
            case LookupOp::IsNotBlank: return Twice(std::move(f), " IS NOT NULL AND TRIM(", ") <> '')");
            case LookupOp::In: Invalid("a list comparison outside the conditions");
            case LookupOp::Contains:
            case LookupOp::StartsWith:
            case LookupOp::Like: {
                const std::string text = value.TextOr("");
                // No text to find keeps every value but Null, as the pattern
                // "%" does. Said so, the server knows how many rows that is
                // also in a plan it keeps for any pattern (for a bound
                // pattern it guesses one row in two hundred), and a lookup
                // listed whole reads them in its index's order instead of
                // sorting them all.
                if (text.empty() && op != LookupOp::Like) {
                    // The operand's own values stay bound, since its text with their placeholders
                    // is still in the clause.
                    f.sql = "(" + f.sql + ") IS NOT NULL";
                    return f;
                }
                // The condition reads a number or date column as text on the server.
                f.sql = dialect_.LikeCondition(f.sql);
                // The three operators share one condition and differ only in how the pattern is
                // made from the text.
                f.params.push_back(op == LookupOp::Contains     ? Dialect::LikeContains(text)
                                   : op == LookupOp::StartsWith ? Dialect::LikeStartsWith(text)
                                                                : Dialect::LikePattern(text));
                return f;
            }
        }
        // Only the six order operators get this far, so the sign is set. In SQL a comparison with
        // Null is never true; rows without a value have to be asked for with IsNull.
        f.sql += sign;
        f.params.push_back(value);
        return f;
    }

    // "(" operand middle operand tail: the operand written twice, its values
    // bound twice.
    static Fragment Twice(Fragment f, const char* middle, const char* tail) {
        Fragment out;
        out.sql = "(" + f.sql + middle + f.sql + tail;
        out.params = f.params;
        out.params.insert(out.params.end(), f.params.begin(), f.params.end());
        return out;
    }

    // Every listed column that is not a total must be grouped: the server
    // refuses a loose column and the file kind would pick an arbitrary row.
    void CheckGrouping() const {
        // Conditions on groups count as grouping even when no total is listed and groupBy is
        // empty.
        const bool grouped = !r_.groupBy.empty() || !r_.having.empty() ||
                             std::any_of(r_.columns.begin(), r_.columns.end(), [](const LookupColumn& c) {
                                 return c.aggregate != LookupAggregate::None;
                             });
        if (!grouped) return;
        auto isGrouped = [this](const std::string& table, const std::string& field) {
            return std::any_of(r_.groupBy.begin(), r_.groupBy.end(),
                               [&](const LookupField& g) { return SameField(g, table, field); });
        };
        for (const LookupColumn& c : r_.columns) {
            if (c.aggregate != LookupAggregate::None) continue;
            // With the columns City and SUM(Amount) and an empty groupBy, City is refused here.
            // For a built column the fields of its parts are checked instead; its fixed texts need
            // no grouping.
            if (c.parts.empty() && !isGrouped(c.table, c.field)) Invalid("a column missing from the grouping");
            for (const LookupPart& p : c.parts)
                if (!p.field.empty() && !isGrouped(p.table, p.field)) Invalid("a column missing from the grouping");
        }
        // Only sortBy needs a check of its own: sortColumns and the search column point at listed
        // columns, which the loop above has been through.
        for (const LookupField& s : r_.sortBy)
            if (!isGrouped(s.table, s.field)) Invalid("a sort field missing from the grouping");
    }

private:
    const LookupRequest& r_;
    Dialect dialect_;
};

// Values enter the query only through here, together with the text that holds their placeholders.
// Adding either one alone would shift the later values onto the wrong marks.
void Append(LookupQuery& q, Fragment f) {
    q.sql += f.sql;
    q.params.insert(q.params.end(), std::make_move_iterator(f.params.begin()),
                    std::make_move_iterator(f.params.end()));
}

// An empty list adds nothing, so no bare WHERE or HAVING appears; three parts give WHERE a AND b
// AND c. The parts are moved from and must not be used again.
void AppendAll(LookupQuery& q, std::vector<Fragment>& parts, const char* first, const char* between) {
    for (size_t i = 0; i < parts.size(); ++i) {
        q.sql += i ? between : first;
        Append(q, std::move(parts[i]));
    }
}

}  // namespace

LookupQuery BuildLookupQuery(const LookupRequest& request, DbKind kind, int searchColumn,
                             std::string_view searchText) {
    if (request.table.empty()) Invalid("a lookup without a table");
    if (request.columns.empty()) Invalid("a lookup without columns");
    // Checked even when there is no search text, because the search column also gives the default
    // order.
    if (searchColumn < 0 || searchColumn >= static_cast<int>(request.columns.size()))
        Invalid("a search column that is not a column of the lookup");
    if (request.noOrder && (!request.sortBy.empty() || !request.sortColumns.empty()))
        Invalid("no order together with a sort");
    if (!request.sortBy.empty() && !request.sortColumns.empty()) Invalid("two sorts at once");

    const Builder build(request, kind);
    build.CheckGrouping();
    LookupQuery q;
    q.sql = request.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (size_t i = 0; i < request.columns.size(); ++i) {
        const LookupColumn& c = request.columns[i];
        if (i) q.sql += ", ";
        Append(q, build.Column(c));
        if (!c.alias.empty()) q.sql += " AS " + Dialect::QuoteIdentifier(c.alias);
    }
    q.sql += " FROM " + Dialect::QuoteIdentifier(request.table);
    for (const LookupJoin& j : request.joins) {
        if (j.table.empty()) Invalid("a join without a table");
        // Once a table has an alias, SQL knows it in this statement by that name only, so the ON
        // clause must use it.
        const std::string& name = j.alias.empty() ? j.table : j.alias;
        q.sql += j.left ? " LEFT JOIN " : " INNER JOIN ";
        if (j.total != LookupAggregate::None) {
            if (j.alias.empty() || j.totalAs.empty()) Invalid("a joined total without an alias");
            if (!j.alsoOn.empty()) Invalid("a joined total on several columns");
            // The subselect leaves one row per key: rows (1, 5), (1, 7) and (2, 3) summed become
            // (1, 12) and (2, 3). It binds no values, so the placeholder order is not affected.
            q.sql += "(SELECT " + Qualified("", j.field) + ", " + AggregateText(j.total, "", j.totalField) + " AS " +
                     Dialect::QuoteIdentifier(j.totalAs) + " FROM " + Dialect::QuoteIdentifier(j.table) +
                     " GROUP BY " + Qualified("", j.field) + ")";
        } else {
            q.sql += Dialect::QuoteIdentifier(j.table);
        }
        if (!j.alias.empty()) q.sql += " AS " + Dialect::QuoteIdentifier(j.alias);
        q.sql += " ON " + Qualified(name, j.field) + " = " + Qualified(j.otherTable, j.otherField);
        for (const auto& [field, otherField] : j.alsoOn)
            q.sql += " AND " + Qualified(name, field) + " = " + Qualified(j.otherTable, otherField);
    }

    // Conditions are gathered before any is written, because the search may add to either list and
    // GROUP BY stands between the two clauses. Their values reach the query only in AppendAll, in
    // the order of the text.
    std::vector<Fragment> rows, groups;
    for (const LookupCondition& c : request.where) rows.push_back(build.Condition(c, false));
    for (const LookupCondition& c : request.having) groups.push_back(build.Condition(c, true));
    const LookupColumn& search = request.columns[static_cast<size_t>(searchColumn)];
    if (!searchText.empty()) {
        // The search column is built afresh, so the values of a built column are bound here a
        // second time, after those of the select list.
        Fragment f = build.Compare(build.Column(search), LookupOp::Contains, Value(searchText));
        (search.aggregate == LookupAggregate::None ? rows : groups).push_back(std::move(f));
    }
    AppendAll(q, rows, " WHERE ", " AND ");
    if (!request.groupBy.empty()) {
        q.sql += " GROUP BY ";
        for (size_t i = 0; i < request.groupBy.size(); ++i) {
            if (i) q.sql += ", ";
            q.sql += Qualified(request.groupBy[i].table, request.groupBy[i].field);
        }
    }
    AppendAll(q, groups, " HAVING ", " AND ");

    if (request.noOrder) return q;
    // A total or a built column is sorted by its place in the list, so its
    // values are not bound a second time and DISTINCT stays valid.
    auto byPlace = [&](int index) {
        // Called only for its range check. SQL counts places from 1, so index 0 becomes "1".
        build.ColumnAt(index);
        return std::to_string(index + 1);
    };
    q.sql += " ORDER BY ";
    // The order comes from sortColumns, else sortBy, else the search column: by its field when
    // plain, by its place otherwise.
    if (!request.sortColumns.empty()) {
        for (size_t i = 0; i < request.sortColumns.size(); ++i) {
            if (i) q.sql += ", ";
            q.sql += byPlace(request.sortColumns[i]);
        }
    } else if (!request.sortBy.empty()) {
        for (size_t i = 0; i < request.sortBy.size(); ++i) {
            if (i) q.sql += ", ";
            q.sql += Qualified(request.sortBy[i].table, request.sortBy[i].field);
        }
    } else if (search.IsPlain()) {
        q.sql += Qualified(search.table, search.field);
    } else {
        q.sql += byPlace(searchColumn);
    }
    return q;
}

}  // namespace veltrano
