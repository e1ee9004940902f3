#include "controls/LookupRequest.h"

#include "common/Error.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

[[noreturn]] void Invalid(const std::string& what) {
    throw Error(kErrInvalidArgument, "Veltrano.Lookup", "Invalid procedure call or argument: " + what);
}

std::string Qualified(const std::string& table, const std::string& field) {
    if (field.empty()) Invalid("a lookup field without a name");
    std::string out;
    if (!table.empty()) out = Dialect::QuoteIdentifier(table) + ".";
    return out + Dialect::QuoteIdentifier(field);
}

// LIKE on a number or date column: the server wants text on the left.
std::string LikeOperand(const std::string& expression, DbKind kind) {
    return kind == DbKind::Server ? "CAST(" + expression + " AS text)" : expression;
}

}  // namespace

LookupQuery BuildLookupQuery(const LookupRequest& request, DbKind kind, int searchColumn,
                             std::string_view searchText) {
    if (request.table.empty()) Invalid("a lookup without a table");
    if (request.columns.empty()) Invalid("a lookup without columns");
    if (searchColumn < 0 || searchColumn >= static_cast<int>(request.columns.size()))
        Invalid("a search column that is not a column of the lookup");

    const Dialect dialect(kind);
    LookupQuery q;
    q.sql = request.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (size_t i = 0; i < request.columns.size(); ++i) {
        const LookupColumn& c = request.columns[i];
        if (i) q.sql += ", ";
        q.sql += Qualified(c.table, c.field);
        if (!c.alias.empty()) q.sql += " AS " + Dialect::QuoteIdentifier(c.alias);
    }
    q.sql += " FROM " + Dialect::QuoteIdentifier(request.table);
    for (const LookupJoin& j : request.joins) {
        if (j.table.empty()) Invalid("a join without a table");
        q.sql += " INNER JOIN " + Dialect::QuoteIdentifier(j.table) + " ON " + Qualified(j.table, j.field) +
                 " = " + Qualified(j.otherTable, j.otherField);
    }

    std::vector<std::string> conditions;
    for (const LookupCondition& c : request.where) {
        const std::string f = Qualified(c.table, c.field);
        switch (c.op) {
            case LookupOp::Eq: conditions.push_back(f + " = ?"); break;
            case LookupOp::Ne: conditions.push_back(f + " <> ?"); break;
            case LookupOp::Lt: conditions.push_back(f + " < ?"); break;
            case LookupOp::Le: conditions.push_back(f + " <= ?"); break;
            case LookupOp::Gt: conditions.push_back(f + " > ?"); break;
            case LookupOp::Ge: conditions.push_back(f + " >= ?"); break;
            case LookupOp::IsNull: conditions.push_back(f + " IS NULL"); continue;
            case LookupOp::IsNotNull: conditions.push_back(f + " IS NOT NULL"); continue;
            case LookupOp::Contains:
            case LookupOp::StartsWith:
            case LookupOp::Like: {
                conditions.push_back(dialect.LikeCondition(LikeOperand(f, kind)));
                const std::string text = c.value.TextOr("");
                q.params.push_back(c.op == LookupOp::Contains     ? Dialect::LikeContains(text)
                                   : c.op == LookupOp::StartsWith ? Dialect::LikeStartsWith(text)
                                                                  : Dialect::LikePattern(text));
                continue;
            }
        }
        q.params.push_back(c.value);
    }
    const LookupColumn& search = request.columns[searchColumn];
    if (!searchText.empty()) {
        conditions.push_back(dialect.LikeCondition(LikeOperand(Qualified(search.table, search.field), kind)));
        q.params.push_back(Dialect::LikeContains(searchText));
    }
    for (size_t i = 0; i < conditions.size(); ++i) q.sql += (i ? " AND " : " WHERE ") + conditions[i];

    q.sql += " ORDER BY ";
    if (request.sortBy.empty()) {
        q.sql += Qualified(search.table, search.field);
    } else {
        for (size_t i = 0; i < request.sortBy.size(); ++i) {
            if (i) q.sql += ", ";
            q.sql += Qualified(request.sortBy[i].table, request.sortBy[i].field);
        }
    }
    return q;
}

}  // namespace veltrano
