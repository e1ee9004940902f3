// Inside the database layer only: what each engine (SqliteEngine,
// PgEngine) offers the connection and its recordsets. Each engine maps its own
// failures to our error numbers in one place (its MapError).
// Read next: Session.h (the state a connection and its recordsets share).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace veltrano {

// Lets the engines fill a value in place: text read into a value that holds
// text already reuses its buffer (a forward-only row is refilled row after row).
class ValueAccess {
public:
    static void SetText(Value& v, const char* text, size_t size) {
        if (auto* s = std::get_if<std::string>(&v.v_)) s->assign(text, size);
        else v.v_.emplace<std::string>(text, size);
    }
};

}  // namespace veltrano

namespace veltrano::detail {

// A result column and, when the engine knows it, the table column it comes
// from (tableId: the engine's handle on the table; columnId: its handle on the
// column). Expression columns have an empty tableId.
struct ColumnInfo {
    std::string name;
    std::string tableId;
    std::string columnId;
};

// Rows of values kept in chunks of at most 64 KiB: a large result neither
// copies itself while growing nor maps fresh memory from the system for
// every query, which would dominate reading it.
class RowStore {
public:
    void SetWidth(size_t width) {
        width_ = width;
        perChunk_ = width == 0 ? 1 : std::max<size_t>(1, 65536 / (sizeof(Value) * width));
    }
    size_t Width() const { return width_; }
    size_t RowCount() const { return rows_; }
    // A new row of Null values at the end.
    Value* AppendRow() {
        if (rows_ % perChunk_ == 0) chunks_.push_back(std::make_unique<Value[]>(perChunk_ * width_));
        return Row(rows_++);
    }
    Value* Row(size_t row) { return chunks_[row / perChunk_].get() + (row % perChunk_) * width_; }
    const Value* Row(size_t row) const { return chunks_[row / perChunk_].get() + (row % perChunk_) * width_; }

private:
    size_t width_ = 0;
    size_t perChunk_ = 1;
    size_t rows_ = 0;
    std::vector<std::unique_ptr<Value[]>> chunks_;
};

struct ResultSet {
    std::vector<ColumnInfo> columns;
    RowStore rows;
    std::int64_t affected = 0;

    size_t RowCount() const { return rows.RowCount(); }
    const Value& At(size_t row, size_t column) const { return rows.Row(row)[column]; }
};

// What write-back needs to know of a table.
struct TableInfo {
    std::string quotedName;
    std::vector<std::string> key;  // primary key columns, in key order; empty when none
    // Column name by columnId, for engines whose ids are not names.
    std::vector<std::pair<std::string, std::string>> columnNames;

    bool HasColumn(const std::string& columnId) const {
        if (columnNames.empty()) return true;  // ids are the names
        for (const auto& entry : columnNames)
            if (entry.first == columnId) return true;
        return false;
    }
    std::string ColumnName(const std::string& columnId) const {
        for (const auto& [id, name] : columnNames)
            if (id == columnId) return name;
        return columnId;
    }
};

// Rows fetched one at a time for a forward-only recordset.
class Cursor {
public:
    virtual ~Cursor() = default;
    const std::vector<ColumnInfo>& Columns() const { return columns_; }
    // Fills `row` (Columns().size() values) with the next row; false at the end.
    virtual bool Next(Value* row) = 0;

protected:
    std::vector<ColumnInfo> columns_;
};

class Engine {
public:
    virtual ~Engine() = default;
    virtual DbKind Kind() const = 0;
    // A command without parameters or rows (BEGIN, SAVEPOINT, scripts).
    virtual void Command(std::string_view sql) = 0;
    // One statement with bound parameters; rows are collected when it returns
    // any. wantOrigins asks for ColumnInfo::tableId/columnId.
    virtual ResultSet Run(std::string_view sql, const Params& params, bool wantOrigins) = 0;
    // As Run, under a savepoint of its own, so that a failure undoes this
    // statement only and leaves the transaction usable.
    virtual ResultSet RunGuarded(std::string_view sql, const Params& params, bool wantOrigins);
    virtual TableInfo Describe(const std::string& tableId) = 0;
    // A cursor over the rows of `sql`. The default runs the statement and hands
    // out its loaded rows.
    virtual std::unique_ptr<Cursor> OpenCursor(std::string_view sql, const Params& params);
    // Starts the outer transaction.
    virtual void BeginCommand() { Command("BEGIN"); }
    // COMMIT, raising when the engine ended the transaction without committing.
    virtual void CommitCommand() { Command("COMMIT"); }
    // How long to wait for another connection's lock before failing.
    virtual void SetBusyTimeout(int milliseconds) = 0;
    // Whether the engine holds an open transaction right now.
    virtual bool InTransaction() const = 0;
    // Whether a failing statement inside a transaction spoils the whole
    // transaction (then each write runs under its own savepoint).
    virtual bool FailureAbortsTransaction() const = 0;
};

inline constexpr int kDefaultBusyTimeoutMs = 10000;

std::unique_ptr<Engine> OpenSqliteEngine(const std::string& path);

struct ServerParams {
    std::string host;
    std::string port;
    std::string database;
    std::string user;
    std::string password;  // empty: libpq's password file
};
std::unique_ptr<Engine> OpenPgEngine(const ServerParams& params);

// True for failures of one row's data that leave the statement itself sound:
// duplicate key, required value, foreign key, check rule, locked.
bool IsRowError(long number);

// ASCII case-insensitive equality (column and key names).
bool SameName(std::string_view a, std::string_view b);

}  // namespace veltrano::detail
