// What a host asks the lookup box for, as values rather than SQL text: the
// table (with optional inner joins), the list's columns, conditions as
// field / operator / value, the order and whether duplicates are dropped.
// BuildLookupQuery turns it into one statement whose identifiers are quoted
// (Dialect::QuoteIdentifier) and whose values are all bound, so nothing a
// user types or a host passes as a value can change what the SQL does.
// Table and field names must come from code.
// Read next: frmLookup.h (the list window that runs it), ucLookup.h.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace veltrano {

// A column of a table; `table` empty leaves the column unqualified.
struct LookupField {
    std::string table;
    std::string field;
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

    const std::string& Key() const { return alias.empty() ? field : alias; }
};

enum class LookupOp {
    Eq, Ne, Lt, Le, Gt, Ge,
    Contains,    // the value's text anywhere in the field (wildcards match themselves)
    StartsWith,  // the field begins with the value's text
    Like,        // a screen pattern: '*' any run, '?' one character
    IsNull, IsNotNull,  // no value
};

struct LookupCondition {
    std::string table;
    std::string field;
    LookupOp op = LookupOp::Eq;
    Value value;
};

// INNER JOIN table ON table.field = otherTable.otherField
struct LookupJoin {
    std::string table;
    std::string field;
    std::string otherTable;
    std::string otherField;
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
};

struct LookupQuery {
    std::string sql;
    Params params;
};

// The select of every column (hidden ones too) with the host's conditions
// and, when `searchText` is not empty, the search column (index into
// columns) containing it, case ignored, wildcards in it matching themselves.
// Raises kErrInvalidArgument for a request without a table or columns, or a
// search column out of range.
LookupQuery BuildLookupQuery(const LookupRequest& request, DbKind kind, int searchColumn,
                             std::string_view searchText);

// One chosen row: every column's key and value, in the request's order.
using LookupRow = std::vector<std::pair<std::string, Value>>;

// "Invalid procedure call or argument"
inline constexpr long kErrInvalidArgument = 5;

}  // namespace veltrano
