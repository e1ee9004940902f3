// Inside the database layer only: what each engine (SqliteEngine,
// PgEngine) offers the connection and its recordsets. Each engine maps its own
// failures to our error numbers in one place (its MapError).
// Read next: Session.h (the state a connection and its recordsets share).
#pragma once

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerSession.h"
#include "platform/db/Value.h"

struct sqlite3;

namespace veltrano {

// Lets the engines and the row store fill a value in place: text read into a
// value that holds text already reuses its buffer (a forward-only row, or the
// current row of a loaded recordset, is refilled row after row).
class ValueAccess {
public:
    static void SetText(Value& v, const char* text, size_t size) {
        if (auto* s = std::get_if<std::string>(&v.v_)) {
            // clear and append: the plain copy, where assign also guards
            // against text that overlaps the string's own.
            s->clear();
            s->append(text, size);
        } else {
            v.v_.emplace<std::string>(text, size);
        }
    }
    static void SetNull(Value& v) { v.v_ = std::monostate{}; }
    static void SetInt(Value& v, std::int64_t n) { v.v_ = n; }
    static void SetDouble(Value& v, double x) { v.v_ = x; }
    static void SetBool(Value& v, bool b) { v.v_ = b; }
    static void SetDate(Value& v, const SqlDate& d) { v.v_ = d; }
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

// One stored value in 16 bytes: a number, a date or a text. Text of up to
// eight bytes sits in the cell itself, longer text in the store's text
// chunks. Dates keep a 32-bit year and 8 bits for each other part, which
// holds every date the engines read (they come from SqlDate::ParseIso).
struct Cell {
    union {
        std::int64_t n;
        double x;
        const char* text;
        char inlineText[8];
        struct {
            std::int32_t year;
            std::uint8_t month, day, hour, minute;
        } date;
    };
    std::uint32_t size;   // text: its length in bytes
    std::uint8_t type;    // a Value::Type
    std::uint8_t second;  // date only
    std::uint8_t hasTime; // date only
    std::uint8_t unused;
};
static_assert(sizeof(Cell) == 16);

// Memory for row stores, in blocks of kBytes. A store's blocks go back to a
// small pool of the thread when it is freed, and the next large read takes
// them from there: memory fresh from the system costs a page fault for every
// 4 KiB, which would otherwise be a large part of loading a big result. The
// pool keeps at most kPoolBlocks blocks (32 MiB); larger requests bypass it.
class Blocks {
public:
    static constexpr size_t kBytes = 65536;
    static constexpr size_t kPoolBlocks = 512;

    Blocks() = default;
    ~Blocks() { Release(); }
    Blocks(Blocks&& other) noexcept : list_(std::move(other.list_)) { other.list_.clear(); }
    Blocks& operator=(Blocks&& other) noexcept {
        if (this != &other) {
            Release();
            list_ = std::move(other.list_);
            other.list_.clear();
        }
        return *this;
    }
    // A block of `bytes` (contents undefined), owned until this is freed.
    void* Add(size_t bytes);

private:
    struct Entry {
        void* p;
        size_t bytes;
    };
    void Release() noexcept;
    std::vector<Entry> list_;
};

// The rows of a result, kept compactly: cells in blocks of 64 KiB and text
// packed into blocks of its own, so that loading a large result makes a few
// hundred allocations instead of one or more per value, and freeing it is as
// cheap. Values are made from cells when read (Load reuses the target's text
// buffer). Blocks never move, so a cell's text stays where it is while the
// store grows or is moved.
class RowStore {
public:
    RowStore() = default;
    // A moved-from store is empty, with no claim on the blocks it gave away.
    RowStore(RowStore&& other) noexcept { *this = std::move(other); }
    RowStore& operator=(RowStore&& other) noexcept {
        if (this != &other) {
            width_ = std::exchange(other.width_, 0);
            shift_ = std::exchange(other.shift_, kNoColumnsShift);
            rows_ = std::exchange(other.rows_, 0);
            blocks_ = std::move(other.blocks_);
            chunks_ = std::move(other.chunks_);
            other.chunks_.clear();
            textFree_ = std::exchange(other.textFree_, nullptr);
            textLeft_ = std::exchange(other.textLeft_, 0);
        }
        return *this;
    }

    void SetWidth(size_t width) {
        width_ = width;
        // Rows per block, a power of two so that finding a row takes no
        // division. Rows without columns take no room at all.
        shift_ = width == 0 ? kNoColumnsShift : 0;
        while (width > 0 && (size_t{2} << shift_) * width * sizeof(Cell) <= Blocks::kBytes) ++shift_;
    }
    size_t Width() const { return width_; }
    size_t RowCount() const { return rows_; }
    // A new row of Null cells at the end.
    Cell* AppendRow() {
        if ((rows_ & Mask()) == 0) {
            chunks_.push_back(static_cast<Cell*>(blocks_.Add(std::max(Blocks::kBytes, width_ * sizeof(Cell)))));
        }
        Cell* row = Row(rows_++);
        // Zero bytes are Null cells (Value::Type::Null is 0).
        if (width_ > 0) std::memset(static_cast<void*>(row), 0, width_ * sizeof(Cell));
        return row;
    }
    Cell* Row(size_t row) { return chunks_[row >> shift_] + (row & Mask()) * width_; }
    const Cell* Row(size_t row) const { return chunks_[row >> shift_] + (row & Mask()) * width_; }

    static void PutNull(Cell& c) { c.type = static_cast<std::uint8_t>(Value::Type::Null); }
    static void PutInt(Cell& c, std::int64_t n) {
        c.n = n;
        c.type = static_cast<std::uint8_t>(Value::Type::Integer);
    }
    static void PutDouble(Cell& c, double x) {
        c.x = x;
        c.type = static_cast<std::uint8_t>(Value::Type::Double);
    }
    static void PutBool(Cell& c, bool b) {
        c.n = b ? 1 : 0;
        c.type = static_cast<std::uint8_t>(Value::Type::Boolean);
    }
    static void PutDate(Cell& c, const SqlDate& d) {
        c.date.year = d.year;
        c.date.month = static_cast<std::uint8_t>(d.month);
        c.date.day = static_cast<std::uint8_t>(d.day);
        c.date.hour = static_cast<std::uint8_t>(d.hour);
        c.date.minute = static_cast<std::uint8_t>(d.minute);
        c.second = static_cast<std::uint8_t>(d.second);
        c.hasTime = d.hasTime ? 1 : 0;
        c.type = static_cast<std::uint8_t>(Value::Type::Date);
    }
    void PutText(Cell& c, const char* text, size_t size) {
        if (size <= sizeof c.inlineText) {
            c.size = static_cast<std::uint32_t>(size);
            c.type = static_cast<std::uint8_t>(Value::Type::Text);
            if (size > 0) std::memcpy(c.inlineText, text, size);
            return;
        }
        PutLongText(c, text, size);
    }
    void Put(Cell& c, const Value& v);

    static const char* TextOf(const Cell& c) { return c.size <= sizeof c.inlineText ? c.inlineText : c.text; }
    // Makes `out` the value of the cell. Tests in order of how common the
    // types are, rather than a jump table: a column keeps its type from row to
    // row, which the branches learn.
    static void Load(const Cell& c, Value& out) {
        const auto type = static_cast<Value::Type>(c.type);
        if (type == Value::Type::Text) {
            ValueAccess::SetText(out, TextOf(c), c.size);
        } else if (type == Value::Type::Double) {
            ValueAccess::SetDouble(out, c.x);
        } else if (type == Value::Type::Integer) {
            ValueAccess::SetInt(out, c.n);
        } else if (type == Value::Type::Date) {
            ValueAccess::SetDate(out, SqlDate{c.date.year, c.date.month, c.date.day, c.date.hour, c.date.minute,
                                              c.second, c.hasTime != 0});
        } else if (type == Value::Type::Boolean) {
            ValueAccess::SetBool(out, c.n != 0);
        } else {
            ValueAccess::SetNull(out);
        }
    }
    void Load(size_t row, size_t column, Value& out) const { Load(Row(row)[column], out); }
    Value Get(size_t row, size_t column) const {
        Value v;
        Load(row, column, v);
        return v;
    }

private:
    void PutLongText(Cell& c, const char* text, size_t size);

    static constexpr unsigned kNoColumnsShift = 20;
    size_t Mask() const { return (size_t{1} << shift_) - 1; }

    size_t width_ = 0;
    unsigned shift_ = kNoColumnsShift;
    size_t rows_ = 0;
    Blocks blocks_;
    std::vector<Cell*> chunks_;
    char* textFree_ = nullptr;  // the unused end of the last text block
    size_t textLeft_ = 0;
};

// Where an engine puts a value it reads: a Value (a forward-only row) or a
// cell of a loaded result.
struct ValueSink {
    Value& out;
    void Null() { ValueAccess::SetNull(out); }
    void Int(std::int64_t n) { ValueAccess::SetInt(out, n); }
    void Double(double x) { ValueAccess::SetDouble(out, x); }
    void Bool(bool b) { ValueAccess::SetBool(out, b); }
    void Date(const SqlDate& d) { ValueAccess::SetDate(out, d); }
    void Text(const char* p, size_t size) { ValueAccess::SetText(out, p, size); }
};

struct CellSink {
    RowStore& store;
    Cell& out;
    void Null() { RowStore::PutNull(out); }
    void Int(std::int64_t n) { RowStore::PutInt(out, n); }
    void Double(double x) { RowStore::PutDouble(out, x); }
    void Bool(bool b) { RowStore::PutBool(out, b); }
    void Date(const SqlDate& d) { RowStore::PutDate(out, d); }
    void Text(const char* p, size_t size) { store.PutText(out, p, size); }
};

struct ResultSet {
    std::vector<ColumnInfo> columns;
    RowStore rows;
    std::int64_t affected = 0;

    size_t RowCount() const { return rows.RowCount(); }
    Value At(size_t row, size_t column) const { return rows.Get(row, column); }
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

// A statement and its values, as a write held back for a batch.
struct Statement {
    std::string sql;
    Params params;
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
    // The writes `statements` in order, under one savepoint: a failure undoes
    // every one of them, leaves the transaction usable and raises the first
    // failure. The default runs them one by one.
    virtual void RunBatchGuarded(std::span<const Statement> statements);
    // The writes `before` as RunBatchGuarded runs them, then the statement
    // as RunGuarded (`guarded`) or Run does; a failure of the writes raises
    // and runs nothing more. An engine may send both at once.
    virtual ResultSet RunAfter(std::span<const Statement> before, std::string_view sql, const Params& params,
                               bool guarded, bool wantOrigins);
    virtual TableInfo Describe(const std::string& tableId) = 0;
    // A cursor over the rows of `sql`. The default runs the statement and hands
    // out its loaded rows.
    virtual std::unique_ptr<Cursor> OpenCursor(std::string_view sql, const Params& params);
    // As OpenCursor, for a caller that reads a little at a time and has the
    // rest read before it uses the connection for anything else: an engine
    // may hand the rows over as the statement finds them, reading the rest
    // itself before it sends anything else. The default is OpenCursor.
    virtual std::unique_ptr<Cursor> OpenStreamedCursor(std::string_view sql, const Params& params) {
        return OpenCursor(sql, params);
    }
    // Starts the outer transaction.
    virtual void BeginCommand() { Command("BEGIN"); }
    // COMMIT, raising when the engine ended the transaction without committing.
    virtual void CommitCommand() { Command("COMMIT"); }
    // The writes `before` as RunBatchGuarded runs them, then COMMIT as
    // CommitCommand does; a failure of the writes raises with the transaction
    // still open. An engine may send both at once.
    virtual void CommitAfter(std::span<const Statement> before) {
        if (!before.empty()) RunBatchGuarded(before);
        CommitCommand();
    }
    // Ends the outer transaction undone.
    virtual void RollbackCommand() { Command("ROLLBACK"); }
    // Begins an inner level under the savepoint `name`; ends it kept; ends
    // it undone. An engine may hold these and BEGIN back, to send with
    // whatever it next sends, as none of them answers anything.
    virtual void SavepointCommand(const std::string& name) { Command("SAVEPOINT " + name); }
    virtual void ReleaseCommand(const std::string& name) { Command("RELEASE SAVEPOINT " + name); }
    virtual void RollbackToCommand(const std::string& name) {
        Command("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    }
    // How long to wait for another connection's lock before failing.
    virtual void SetBusyTimeout(int milliseconds) = 0;
    // Whether the engine holds an open transaction right now.
    virtual bool InTransaction() const = 0;
    // The failure with which the engine undid the open transaction by itself
    // (a full disk), until that transaction's outer level is rolled back;
    // null when it did not. The levels still open above it hold nothing.
    virtual const Error* UndoneBy() const { return nullptr; }
    // Whether a failing statement inside a transaction spoils the whole
    // transaction (then each write runs under its own savepoint).
    virtual bool FailureAbortsTransaction() const = 0;
    // The verifier a server stores for `password` of `role`, computed on this
    // side; raises kErrInvalidOperation on an engine without server roles.
    virtual std::string PasswordVerifier(const std::string& role, const std::string& password);
    // What the next save is of, kept with it should its answer be lost
    // (UnansweredSaves.h); an engine that cannot lose one forgets it.
    virtual void NameSave(const std::string&) {}
    // Settles the saves whose answers earlier runs of the program lost on
    // this database (UnansweredSaves.h); none on an engine without them.
    virtual std::vector<SettledSave> SettleUnansweredSaves() { return {}; }
};

inline constexpr int kDefaultBusyTimeoutMs = 10000;

std::unique_ptr<Engine> OpenSqliteEngine(const std::string& path);
// Settings of the SQLite library for the whole program, which hold only when
// given before its first use: call before every open (later calls do
// nothing).
void UseSqliteProcessSettings();
// A SQLite failure (its extended result code and message) as our error;
// `file` is the database file's path, named in the texts of ours;
// `systemErrno` the error number of the system call that failed under an
// I/O error (sqlite3_system_errno), 0 when none is known.
Error MapSqliteFailure(int extendedCode, std::string message, const std::string& file, int systemErrno = 0);
// The failure `rc` of a call on `db` (MapSqliteFailure), with the code,
// message and error number `db` keeps of it; from `rc` alone without `db`
// (an open that could not make one).
Error MapSqliteFailureOf(sqlite3* db, int rc, const std::string& file);

struct ServerParams {
    std::string host;
    std::string port;
    std::string database;
    std::string user;
    std::string password;  // empty: libpq's password file
    std::string searchPath;  // empty: the server's own
    ServerSessionSettings session;
};
std::unique_ptr<Engine> OpenPgEngine(const ServerParams& params);
// A server failure as our error: its SQLSTATE (null for none), whether the
// connection is gone, whether a save was under way, the server's message and
// the failing constraint's name (null for none); `server` is ServerPlace's name.
Error MapServerFailure(const char* sqlstate, bool connectionLost, bool inSave, std::string message,
                       const char* constraint, const std::string& server);

// True for failures of one row's data that leave the statement itself sound:
// duplicate key, required value, foreign key, check rule, text too long for
// its column, locked.
bool IsRowError(long number);

}  // namespace veltrano::detail
