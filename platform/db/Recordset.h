// A client-side recordset: every row of a query, loaded when it is opened, so
// RecordCount is exact at once (also before MoveLast). Fields are found by name
// without regard to case (names are otherwise exact: "OtherCharges " keeps
// its trailing blank).
//
// A dynaset writes back to its one source table: AddNew or Edit, set fields,
// Update; Delete removes the current row. Writes address the row by its full
// primary key, read from the engine's catalogue when the recordset opens. A
// snapshot, or a dynaset whose columns are not one table with its whole key,
// refuses writes with kErrNotUpdatable (3027).
//
// Positioning: on an empty recordset Eof and Bof are both
// true; reading or writing with no current row raises "No current record."
// (3021). A deleted row stays current, reads raise "Record is deleted." (3167),
// until the next move, which steps over deleted rows - so the loop
// "while (!rs.Eof()) { rs.Delete(); rs.MoveNext(); }" removes every row.
// Read next: Connection.h (where recordsets come from), Value.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace veltrano {

// Snapshot: read-only, every row loaded. Dynaset: as snapshot, and writes
// back to its table. ForwardOnly: read once from front to back, rows fetched
// as the reader moves (for long report and export reads): RecordCount is -1,
// MoveFirst only before the second row, MovePrevious, MoveLast and the
// finds raise kErrInvalidOperation, writes raise kErrNotUpdatable.
enum class RecordsetType { Snapshot, Dynaset, ForwardOnly };

// One test of FindFirst/FindNext: the field compared with the value. Text
// compares without case; numbers, dates and Booleans by value; Null matches
// only Eq with Null (and Ne with non-Null). Like takes a pattern in the
// engines' form ('%' any run, '_' one character, '\' escapes; see Dialect.h).
struct Match {
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Like };
    std::string field;
    Op op = Op::Eq;
    Value value;
};

namespace detail {
struct Session;
struct RecordsetData;
}

class Recordset {
public:
    // A recordset that is not open (State() 0); every read raises kErrClosed.
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool IsOpen() const;
    // 0 closed, 1 open.
    int State() const { return IsOpen() ? 1 : 0; }
    // Drops the rows; an edit in progress is abandoned. Never raises.
    void Close() noexcept;
    // A forward-only recordset read a little at a time while other code
    // may use its connection: before anything else runs on the connection,
    // or it closes, `finish` is called once to read the rest (the rows it
    // keeps are then the ones the statement found, whatever is written
    // next). Replaces another recordset's; dropped when this one closes.
    void FinishBeforeOtherUse(std::function<void()> finish);
    RecordsetType Type() const;
    // True for a dynaset that can write back (see above).
    bool Updatable() const;

    // Rows not deleted; -1 for a forward-only recordset.
    std::int64_t RecordCount() const;
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();

    // Fields of the query, in its order.
    int FieldCount() const;
    const std::string& FieldName(int index) const;
    bool HasField(std::string_view name) const;
    // The value of the field in the current row; during AddNew/Edit, the
    // value as set so far. Unknown name: kErrItemNotFound. The reference
    // stays valid while the recordset is open, but it shows the current row:
    // after a move, reading the field again refills it, so keep a copy of a
    // value that must outlive the row.
    const Value& Field(std::string_view name) const;
    const Value& Field(int index) const;
    // Shorthand for Field(name).
    const Value& operator[](std::string_view name) const { return Field(name); }

    // --- editing (dynaset) ---
    // Starts a new row: every field Null until set. Update inserts it and the
    // new row, with the values the engine gave it (defaults, generated keys),
    // becomes the current row at the end of the recordset.
    void AddNew();
    // Starts changing the current row.
    void Edit();
    // Sets a field of the row being added or edited (kErrUpdateWithoutEdit
    // otherwise).
    void SetField(std::string_view name, Value value);
    // Writes the row being added or edited: the fields set, addressed by the
    // full key. Raises the engine's failure (3022, 3058, ...) and then the
    // edit stays in progress, so the caller may correct and retry or call
    // CancelUpdate. An edited row that is no longer in the table: 3167.
    void Update();
    void CancelUpdate() noexcept;
    bool EditInProgress() const;
    // Deletes the current row from the table.
    void Delete();

    // --- finding ---
    // Moves to the first (next) row that passes every test; NoMatch() tells
    // whether none did, and then the position is unchanged.
    void FindFirst(const std::vector<Match>& tests);
    void FindNext(const std::vector<Match>& tests);
    void FindFirst(const std::function<bool(const Recordset&)>& test);
    void FindNext(const std::function<bool(const Recordset&)>& test);
    bool NoMatch() const;

    // Built by Connection.
    explicit Recordset(std::unique_ptr<detail::RecordsetData> data);

private:
    std::unique_ptr<detail::RecordsetData> d_;
};

}  // namespace veltrano
