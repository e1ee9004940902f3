// What a host asks the lookup box for, as values rather than SQL text: the
// table (with optional inner joins), the list's columns (a field, a total
// over a field, or a text built from fields and fixed texts), conditions as
// field / operator / value, grouping with conditions on totals, the order (or
// none) and whether duplicates are dropped.
// BuildLookupQuery turns it into one statement whose identifiers are quoted
// (Dialect::QuoteIdentifier) and whose values are all bound, so nothing a
// user types or a host passes as a value can change what the SQL does.
// Table and field names must come from code.
// Read next: frmLookup.h (the list window that runs it), ucLookup.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace veltrano {

// A column of a table; `table` empty leaves the column unqualified.
struct LookupField {
    std::string table;
    std::string field;
};

// SUM/COUNT/MIN/MAX over a field; COUNT without a field counts rows.
enum class LookupAggregate { None, Sum, Count, Min, Max };

// One piece of a column built in code: a field, or (field empty) a fixed
// text that travels as a bound value, e.g. the " - " between two names.
// A field that is Null adds nothing, so one empty part never blanks the rest.
struct LookupPart {
    std::string table;
    std::string field;
    std::string text;
};

struct LookupColumn {
    std::string table;
    std::string field;
    // The name the chosen row and the return fields know the column by;
    // empty: the field's own name.
    std::string alias;
    std::string caption;
    int width = 0;  // twips
    // Selected and handed back, but not shown (width 0, header = key).
    bool hidden = false;
    // A total over table.field instead of the field itself. Needs an alias.
    LookupAggregate aggregate = LookupAggregate::None;
    // Not empty: the column is these pieces joined end to end, in place of
    // table.field (which stay empty). Needs an alias.
    std::vector<LookupPart> parts{};
    // Not empty: table.field holds a list position (0, 1, ...) and the column
    // shows namedValues[position] instead, nothing for any other value (a
    // stored order type shown by name). Needs an alias.
    std::vector<std::string> namedValues{};
    // Not empty: the column is table.field less this field (a quantity less
    // what is left of it: what was taken). Needs an alias.
    std::optional<LookupField> less{};
    // An account's balance (kept credit positive) shown as the forms show
    // it, "25000.00 Dr", and handed back as stored.
    bool withSide = false;

    bool IsPlain() const {
        return aggregate == LookupAggregate::None && parts.empty() && namedValues.empty() && !less;
    }
    const std::string& Key() const { return alias.empty() ? field : alias; }

    // A plain column of `table`, shown under its own name.
    static LookupColumn Of(std::string table, std::string field) {
        LookupColumn c;
        c.table = std::move(table);
        c.field = std::move(field);
        return c;
    }
};

// `column` shown as a balance with its side.
inline LookupColumn BalanceColumn(LookupColumn column) {
    column.withSide = true;
    return column;
}

enum class LookupOp {
    Eq, Ne, Lt, Le, Gt, Ge,
    Contains,    // the value's text anywhere in the field (wildcards match themselves)
    StartsWith,  // the field begins with the value's text
    Like,        // a screen pattern: '*' any run, '?' one character
    IsNull, IsNotNull,  // no value
    // No value: Null or nothing but blanks / neither (a text column that
    // writers fill with " " for "none").
    IsBlank, IsNotBlank,
    In,          // one of `values`
    // No value: a number other than 0, written "<> 0" word for word as the
    // indexes of open stock are (data/stock/StockFigures.h), so that both
    // engines read them.
    IsNotZero,
};

struct LookupCondition {
    std::string table;
    std::string field;
    LookupOp op = LookupOp::Eq;
    Value value;
    // Only in `having`: the condition is on this total over table.field.
    LookupAggregate aggregate = LookupAggregate::None;
    // 0 and up: the condition is on that column of the request (its field,
    // its built text, or in `having` its total) and table/field stay empty.
    int column = -1;
    // Not empty: the condition holds when any of these holds, and its own
    // field and operator are not used (row conditions only).
    std::vector<LookupCondition> anyOf{};
    // In: the values the field may hold (at least one).
    std::vector<Value> values{};
    // Not empty: the comparison is with this column of the same row or group
    // instead of `value` (a total against its row's own quantity).
    LookupField against{};
};

// INNER JOIN table ON table.field = otherTable.otherField, and for a key of
// several columns AND table.first = otherTable.second for each of `alsoOn`.
// With an alias the table joins under that name (INNER JOIN table AS alias),
// and `field`, the columns and the conditions name it by the alias: the same
// table can then join twice (a consignee and a buyer both from PartyMaster).
// With `left`, a LEFT JOIN: rows without a match keep Null in its fields.
// With a `total`, the join is on one row per `field` of the table, carrying
// that total over `totalField` under the name `totalAs` (an alias is then
// required and `alsoOn` refused): the total is taken before any other join
// can repeat the rows it sums.
struct LookupJoin {
    std::string table;
    std::string field;
    std::string otherTable;
    std::string otherField;
    std::vector<std::pair<std::string, std::string>> alsoOn{};
    std::string alias{};
    bool left = false;
    LookupAggregate total = LookupAggregate::None;
    std::string totalField{};
    std::string totalAs{};
};

struct LookupRequest {
    std::string table;
    std::vector<LookupJoin> joins;
    std::vector<LookupColumn> columns;
    // Every condition must hold.
    std::vector<LookupCondition> where;
    // Empty: the search column.
    std::vector<LookupField> sortBy;
    bool distinct = false;
    // With totals among the columns, or grouping asked for: every column
    // that is not a total must be listed here (both engines then agree on
    // the rows; the file kind alone would accept a loose column).
    std::vector<LookupField> groupBy{};
    // Conditions on the groups; each names a total (aggregate or a total
    // column). Every one must hold.
    std::vector<LookupCondition> having{};
    // The order by columns of the list (indexes into columns) instead of
    // sortBy, for totals and built texts; not both.
    std::vector<int> sortColumns{};
    // No ORDER BY at all (rows in the engine's order); refused with a sort.
    bool noOrder = false;
};

struct LookupQuery {
    std::string sql;
    Params params;
};

// The select of every column (hidden ones too) with the host's conditions
// and, when `searchText` is not empty, the search column (index into
// columns) containing it, case ignored, wildcards in it matching themselves.
// A search column that is a total narrows the groups instead of the rows.
// Raises kErrInvalidArgument for a request without a table or columns, a
// search column out of range, a field without a name, a total or built
// column without an alias, a total in `where`, a `having` term without a
// total, a column missing from the grouping, a sort column out of range, or
// two kinds of order at once.
LookupQuery BuildLookupQuery(const LookupRequest& request, DbKind kind, int searchColumn,
                             std::string_view searchText);

// One chosen row: every column's key and value, in the request's order.
using LookupRow = std::vector<std::pair<std::string, Value>>;

}  // namespace veltrano
