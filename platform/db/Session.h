// Inside the database layer only: the state a Connection and the recordsets
// opened on it share - the connection string, the open engine and the
// transaction stack. Recordsets keep the session alive, so a recordset never
// points at a freed connection; once the connection is closed their writes
// raise kErrClosed.
// Read next: Engine.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"

namespace veltrano::detail {

struct Session {
    std::string connectionString;
    std::string serverPassword;
    std::string serverSearchPath;
    int busyTimeoutMs = kDefaultBusyTimeoutMs;
    std::unique_ptr<Engine> engine;
    int depth = 0;
    std::unordered_map<std::string, TableInfo> tables;
    // Set when a rollback failed: the connection may not be used any more.
    // Only Close clears it. brokenCause: the engine's words for the failure.
    bool broken = false;
    std::string brokenCause;
    // Writes held back while a DeferredWrites is open (deferring > 0), to go
    // to the server together before anything else runs on the connection.
    int deferring = 0;
    std::vector<Statement> pending;
    // A forward-only read its owner goes on with between other work (a
    // report's rows read as its pages are laid out): before anything else
    // uses the engine, or the connection closes, `finishOpenRead` reads the
    // rest into its owner's memory, so that no other statement changes the
    // rows under it and none waits for it. One at a time; `openReadOwner` is
    // the recordset's data, which clears both when it goes.
    std::function<void()> finishOpenRead;
    const void* openReadOwner = nullptr;

    // The open engine, with the writes held back sent first; raises
    // kErrClosed when not open and kErrConnectionBroken when broken.
    Engine& Open();
    // The open engine as Open checks it, with the writes held back dropped:
    // for undoing the level they belong to. A transaction the engine undid
    // by itself is no refusal here: its levels are still to be ended.
    Engine& OpenToUndo();
    // The open engine as Open checks it, the writes held back left as they
    // are; inside a transaction the engine undid by itself, raises the
    // failure that undid it.
    Engine& Usable();
    // Usable without that last check.
    Engine& Undoable();
    // Runs finishOpenRead once, if set; a fault is its owner's to keep.
    void FinishOpenRead() noexcept;
    // Runs a write whose affected count nobody reads: at once, or inside a
    // transaction on an engine whose failures spoil the transaction, while
    // a DeferredWrites is open, held back for the next use of the engine.
    void WriteDeferrable(std::string_view sql, const Params& params);
    // Sends the writes held back, under one savepoint: a failure undoes all
    // of them and raises the first one's failure.
    void SendPending();
    // Every statement with values goes through one of these three, so that
    // each value is checked once for both engines before it is bound.
    // Runs a write; inside a transaction on an engine whose failures spoil the
    // transaction, under its own savepoint so that a failure undoes only it.
    ResultSet Write(std::string_view sql, const Params& params, bool wantRows);
    // Runs a statement whose rows are read, outside any savepoint.
    ResultSet Read(std::string_view sql, const Params& params, bool wantOrigins);
    // `streamed`: Engine::OpenStreamedCursor.
    std::unique_ptr<Cursor> OpenCursor(std::string_view sql, const Params& params, bool streamed = false);
    // A rollback failed with `cause`: the transaction stack is cleared, the
    // engine is asked (without raising) to end whatever it still holds so no
    // lock outlives the failure, and every later use raises
    // kErrConnectionBroken until the connection is closed.
    void MarkBroken(const std::string& cause) noexcept;
    const TableInfo& Table(const std::string& tableId);
    // Describes the table again (another connection may have changed it).
    const TableInfo& Refresh(const std::string& tableId);
};

// The rows and state behind a Recordset.
struct RecordsetData {
    enum class EditMode { None, Add, Edit };

    std::shared_ptr<Session> session;
    RecordsetType type = RecordsetType::Snapshot;
    std::vector<ColumnInfo> columns;
    // Row after row, columns.size() values each, and a deleted mark per row.
    RowStore rows;
    std::vector<char> deleted;
    std::int64_t live = 0;  // rows not deleted
    std::int64_t pos = 0;   // -1 before the first row, rows.size() after the last
    EditMode mode = EditMode::None;
    std::vector<Value> buffer;
    std::vector<bool> dirty;
    bool noMatch = false;
    // The one source table of a dynaset; empty when the columns come from
    // none or several.
    std::string tableId;
    // Whether every field name differs from the others without case.
    bool uniqueNames = false;
    // Fields by name: an open-addressed table of field indices (-1 empty)
    // keyed by the name without case, and, for each field, the field read
    // after it last time: readers read the same fields in the same order on
    // every row, so that guess, checked against the name, is usually right.
    std::vector<int> nameTable;
    std::vector<std::string_view> names;  // of columns, which never change once open
    mutable std::vector<std::uint32_t> nextRead;
    mutable std::uint32_t lastRead = 0;
    mutable std::uint32_t guess = 0;  // nextRead[lastRead], kept at hand
    // The current row as values. Forward-only: the row fetched last. Loaded:
    // slot i holds field i of row slotRow[i], made from the row store when
    // the field is read, so a field that is never read is never made.
    std::vector<Value> current;
    std::vector<std::int64_t> slotRow;
    // Forward-only: the open cursor (released at the end), how many rows were
    // fetched and whether the end was passed.
    std::unique_ptr<Cursor> cursor;
    std::int64_t fetched = 0;
    bool atEnd = false;

    RecordsetData() = default;
    RecordsetData(const RecordsetData&) = delete;
    RecordsetData& operator=(const RecordsetData&) = delete;
    // Gives up the session's open read when it is this one's.
    ~RecordsetData();

    // Builds the name lookup and the current-row slots once columns is set.
    void IndexFields();
    std::int64_t RowCount() const { return static_cast<std::int64_t>(deleted.size()); }
    // Forgets the values made from the store (after a row of it changed).
    void ForgetCurrent() { std::fill(slotRow.begin(), slotRow.end(), -1); }
};

}  // namespace veltrano::detail
