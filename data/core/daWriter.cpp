#include "data/core/daWriter.h"

#include <algorithm>
#include <string>

#include "common/AsciiText.h"
#include "data/core/daCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

bool IsEmptyCell(const WriteCell& cell) {
    const std::string* text = cell.value.TextPtr();
    return cell.empty || (text != nullptr && text->empty());
}

bool IsZeroNumber(const Value& v) {
    switch (v.GetType()) {
        case Value::Type::Integer:
        case Value::Type::Double:
            return v.AsDouble() == 0.0;
        default:
            return false;
    }
}

enum class Stored { AsIs, SpaceWhenEmpty, NullWhenEmpty, NullWhenZero };

Value Apply(Stored how, const WriteCell& cell) {
    switch (how) {
        case Stored::SpaceWhenEmpty:
            return IsEmptyCell(cell) ? Value(" ") : cell.value;
        case Stored::NullWhenEmpty:
            return IsEmptyCell(cell) ? Value() : cell.value;
        case Stored::NullWhenZero:
            return IsZeroNumber(cell.value) ? Value() : cell.value;
        case Stored::AsIs:
            break;
    }
    return cell.value;
}

bool Inserted(InsertRule rule) { return rule != InsertRule::Default; }
bool Updated(UpdateRule rule) { return rule != UpdateRule::Key && rule != UpdateRule::Never; }

std::string Quote(std::string_view name) { return Dialect::QuoteIdentifier(name); }

// " WHERE a = ? AND b = ?" over `where`, values appended to `params`.
template <typename Range>
std::string WhereClause(const Range& where, Params& params) {
    std::string sql;
    for (const auto& [column, value] : where) {
        sql += sql.empty() ? " WHERE " : " AND ";
        // "= NULL" holds for no row on either engine: a condition on a
        // column that holds nothing asks for exactly that.
        if (value.IsNull()) {
            sql += Quote(column) + " IS NULL";
            continue;
        }
        sql += Quote(column) + " = ?";
        params.push_back(value);
    }
    return sql;
}

void RequireCondition(std::string_view table, std::size_t count) {
    if (count == 0) {
        throw Error(kErrProgramFault, kUnexpectedSource,
                    "A write to every row of " + std::string(table) + " was refused");
    }
}

}  // namespace

Value InsertedValue(const WriteCell& cell) {
    switch (cell.insert) {
        case InsertRule::SpaceWhenEmpty:
            return Apply(Stored::SpaceWhenEmpty, cell);
        case InsertRule::NullWhenEmpty:
            return Apply(Stored::NullWhenEmpty, cell);
        case InsertRule::NullWhenZero:
            return Apply(Stored::NullWhenZero, cell);
        case InsertRule::Trimmed:
            if (const std::string* text = cell.value.TextPtr()) return Value(std::string(TrimBlanks(*text)));
            return cell.value;
        case InsertRule::Value:
        case InsertRule::Default:
            break;
    }
    return cell.value;
}

Value UpdatedValue(const WriteCell& cell) {
    switch (cell.update) {
        case UpdateRule::SpaceWhenEmpty:
            return Apply(Stored::SpaceWhenEmpty, cell);
        case UpdateRule::NullWhenEmpty:
            return Apply(Stored::NullWhenEmpty, cell);
        case UpdateRule::NullWhenZero:
            return Apply(Stored::NullWhenZero, cell);
        case UpdateRule::Value:
        case UpdateRule::Key:
        case UpdateRule::Never:
            break;
    }
    return cell.value;
}

Connection& OpenConnectionOf(daCommon* holder) {
    if (holder == nullptr) {
        throw Error(kErrObjectNotSet, kUnexpectedSource, "Object variable or With block variable not set");
    }
    Connection& db = *holder->Connection();
    if (!db.IsOpen()) {
        throw Error(kErrClosed, kDbSource, "Operation is not allowed when the object is closed.");
    }
    return db;
}

namespace writer_detail {

std::vector<ColumnValue> KeyOf(std::string_view table, std::span<const WriteCell> cells) {
    std::vector<ColumnValue> key;
    for (const auto& c : cells) {
        if (c.update == UpdateRule::Key) key.emplace_back(c.column, c.value);
    }
    if (key.empty()) {
        throw Error(kErrProgramFault, kUnexpectedSource, "Table " + std::string(table) + " has no key columns");
    }
    return key;
}

Recordset SelectRow(daCommon* holder, std::string_view table, std::span<const WriteCell> cells,
                    std::span<const ColumnValue> where, bool lock) {
    Connection& db = OpenConnectionOf(holder);
    RequireCondition(table, where.size());
    std::string columns;
    for (const auto& c : cells) columns += (columns.empty() ? "" : ", ") + Quote(c.column);
    Params params;
    std::string sql = "SELECT " + columns + " FROM " + daQuery::Quote(table) + WhereClause(where, params);
    if (lock) sql += Dialect(db).ForUpdate();
    return db.OpenRecordset(sql, params, RecordsetType::Snapshot);
}

namespace {

// The text of one row's insert into `table` of `cells`' inserted columns.
std::string WriteInsertText(std::string_view table, std::span<const WriteCell> cells) {
    std::string columns, marks;
    for (const auto& c : cells) {
        if (!Inserted(c.insert)) continue;
        if (!columns.empty()) {
            columns += ", ";
            marks += ", ";
        }
        columns += Quote(c.column);
        marks += "?";
    }
    std::string sql = "INSERT INTO " + daQuery::Quote(table);
    sql += columns.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + marks + ")";
    return sql;
}

// As WriteInsertText, kept for the tables written lately: a save writes
// rows of the same few tables, each with the same columns, and the text
// was written anew (every name quoted, then joined) for each of its rows.
std::string InsertText(std::string_view table, std::span<const WriteCell> cells) {
    struct Kept {
        std::string table;
        std::vector<std::string> columns;
        std::string text;
    };
    constexpr std::size_t kKept = 32;
    thread_local std::vector<Kept> kept;
    thread_local std::size_t nextOut = 0;
    for (const Kept& k : kept) {
        if (k.table != table) continue;
        std::size_t i = 0;
        bool same = true;
        for (const auto& c : cells) {
            if (!Inserted(c.insert)) continue;
            if (i == k.columns.size() || k.columns[i] != c.column) {
                same = false;
                break;
            }
            ++i;
        }
        if (same && i == k.columns.size()) return k.text;
    }
    Kept k{std::string(table), {}, WriteInsertText(table, cells)};
    for (const auto& c : cells)
        if (Inserted(c.insert)) k.columns.emplace_back(c.column);
    std::string text = k.text;
    if (kept.size() < kKept) {
        kept.push_back(std::move(k));
    } else {
        kept[nextOut] = std::move(k);
        nextOut = (nextOut + 1) % kKept;
    }
    return text;
}

}  // namespace

void InsertRow(daCommon* holder, std::string_view table, std::span<const WriteCell> cells) {
    Connection& db = OpenConnectionOf(holder);
    Params params;
    params.reserve(cells.size());
    for (const auto& c : cells)
        if (Inserted(c.insert)) params.push_back(InsertedValue(c));
    const std::string sql = InsertText(table, cells);
    // Nobody reads the count of one row inserted, so the row may go with
    // the save's other rows while the caller holds them back
    // (DeferredWrites).
    db.ExecuteDeferrable(sql, params);
}

void InsertRows(daCommon* holder, std::string_view table, std::span<const std::vector<WriteCell>> rows) {
    Connection& db = OpenConnectionOf(holder);
    if (rows.empty()) return;
    std::string columns, marks;
    std::size_t width = 0;
    for (const auto& c : rows.front()) {
        if (!Inserted(c.insert)) continue;
        columns += (width ? ", " : "") + Quote(c.column);
        marks += width ? ", ?" : "(?";
        ++width;
    }
    if (width == 0) {
        for (const auto& row : rows) writer_detail::InsertRow(holder, table, std::span<const WriteCell>(row));
        return;
    }
    marks += ")";
    // Held well under the engines' limits on the values of one statement.
    const std::size_t perStatement = std::max<std::size_t>(1, 900 / width);
    const std::string head = "INSERT INTO " + daQuery::Quote(table) + " (" + columns + ") VALUES ";
    for (std::size_t first = 0; first < rows.size(); first += perStatement) {
        const std::size_t count = std::min(perStatement, rows.size() - first);
        std::string sql = head;
        Params params;
        params.reserve(count * width);
        for (std::size_t r = first; r < first + count; ++r) {
            if (r > first) sql += ", ";
            sql += marks;
            for (const auto& c : rows[r])
                if (Inserted(c.insert)) params.push_back(InsertedValue(c));
        }
        // As InsertRow's: nobody reads the count back.
        db.ExecuteDeferrable(sql, params);
    }
}

void UpdateRow(daCommon* holder, std::string_view table, std::span<const WriteCell> cells,
               std::span<const ColumnValue> where) {
    Connection& db = OpenConnectionOf(holder);
    std::string set;
    Params params;
    for (const auto& c : cells) {
        if (!Updated(c.update)) continue;
        if (!set.empty()) set += ", ";
        set += Quote(c.column) + " = ?";
        params.push_back(UpdatedValue(c));
    }
    if (set.empty()) {
        // Nothing to change: the row must still exist, as an update of it would.
        Params keyParams;
        std::string sql = "SELECT COUNT(*) FROM " + daQuery::Quote(table) + WhereClause(where, keyParams);
        if (db.Scalar(sql, keyParams).AsInt() != 1) throw Error(kErrNoCurrentRow, kDbSource, kTextNoCurrentRecord);
        return;
    }
    std::string sql = "UPDATE " + daQuery::Quote(table) + " SET " + set + WhereClause(where, params);
    ExecuteOneRow(db, sql, params);
}

void DeleteRow(daCommon* holder, std::string_view table, std::span<const ColumnValue> where) {
    Connection& db = OpenConnectionOf(holder);
    RequireCondition(table, where.size());
    Params params;
    std::string sql = "DELETE FROM " + daQuery::Quote(table) + WhereClause(where, params);
    ExecuteOneRow(db, sql, params);
}

}  // namespace writer_detail

bool DeleteRecordsWhere(daCommon* holder, std::string_view table, std::span<const ColumnValue> where,
                        std::string_view location) {
    return WithLocation(location, [&] {
        writer_detail::DeleteRow(holder, table, where);
        return true;
    });
}

std::int64_t DeleteRows(daCommon& holder, std::string_view table, std::initializer_list<ColumnValue> where) {
    Connection& db = OpenConnectionOf(&holder);
    RequireCondition(table, where.size());
    Params params;
    std::string sql = "DELETE FROM " + daQuery::Quote(table) + WhereClause(where, params);
    return db.Execute(sql, params);
}

std::pair<std::string, Params> RowsUnderPrefixDeletion(Connection& db, std::string_view table, std::string_view column,
                                                       std::string_view prefix) {
    RequireCondition(table, prefix.empty() ? 0 : 1);
    const Dialect dialect(db);
    const Dialect::PrefixMatch under = dialect.StartsWith(daQuery::Quote(column), prefix);
    std::string sql = "DELETE FROM " + daQuery::Quote(table) + " WHERE " + under.condition;
    Params params{Value(under.pattern)};
    // On the server a document's id (digits and '-', which every case rule
    // leaves as they are) also bounds the rows' ids in byte order, so that an
    // index of the ids' text in lower case finds them: its pattern alone is
    // tested row by row, over every row of the table (the file engine seeks
    // a pattern's prefix in the column's own index). The pattern still
    // decides.
    if (db.Kind() == DbKind::Server &&
        std::all_of(prefix.begin(), prefix.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; })) {
        const std::string folded = "lower(CAST(" + daQuery::Quote(column) + " AS TEXT))" + std::string(dialect.ByteOrder());
        std::string above(prefix);
        ++above.back();
        sql += " AND " + folded + " >= ? AND " + folded + " < ?";
        params.emplace_back(std::string(prefix));
        params.emplace_back(std::move(above));
    }
    return {std::move(sql), std::move(params)};
}

std::int64_t DeleteRowsUnderPrefix(Connection& db, std::string_view table, std::string_view column,
                                   std::string_view prefix) {
    const auto [sql, params] = RowsUnderPrefixDeletion(db, table, column, prefix);
    return db.Execute(sql, params);
}

std::int64_t UpdateRows(daCommon& holder, std::string_view table, std::initializer_list<ColumnValue> set,
                        std::initializer_list<ColumnValue> where) {
    Connection& db = OpenConnectionOf(&holder);
    RequireCondition(table, where.size());
    if (set.size() == 0) return 0;
    std::string assignments;
    Params params;
    for (const auto& [column, value] : set) {
        if (!assignments.empty()) assignments += ", ";
        assignments += Quote(column) + " = ?";
        params.push_back(value);
    }
    std::string sql = "UPDATE " + daQuery::Quote(table) + " SET " + assignments + WhereClause(where, params);
    return db.Execute(sql, params);
}

bool RowExists(daCommon& holder, std::string_view table, std::initializer_list<ColumnValue> where) {
    Connection& db = OpenConnectionOf(&holder);
    Params params;
    std::string sql = "SELECT 1 FROM " + daQuery::Quote(table) + WhereClause(where, params);
    return !db.Scalar(sql, params).IsNull();
}

void InOneTransactionImpl(daCommon* holder, void (*run)(void*), void* context) {
    Connection& db = OpenConnectionOf(holder);
    TransactionGuard unit(db);
    run(context);
    unit.Commit();
}

}  // namespace veltrano
