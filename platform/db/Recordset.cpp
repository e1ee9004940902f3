/*
 * Walks, searches and edits the rows of a query, either loaded into a store or pulled one at a
 * time from a cursor. Loaded rows are addressed by d.pos, and a cell is read out of the store when
 * its field is first asked for. A change goes from AddNew or Edit through SetField to Update,
 * which writes by way of the session and copies the returned values into the store. Moving or
 * searching in loaded rows discards a change not yet written. Deleted rows stay in the store under
 * a flag, so row numbers never shift, and moves and searches step over them.
 */
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"

namespace veltrano {

using detail::RecordsetData;
using EditMode = detail::RecordsetData::EditMode;

namespace {

[[noreturn, gnu::noinline]] void NoCurrent() { throw Error(kErrNoCurrentRow, kDbSource, kTextNoCurrentRecord); }
[[noreturn]] void InvalidOperation() { throw Error(kErrInvalidOperation, kDbSource, "Invalid operation."); }
[[noreturn]] void NotUpdatable(const std::string& why) {
    throw Error(kErrNotUpdatable, kDbSource, "Cannot update. Database or object is read-only. " + why);
}

// An embedded quote is doubled so that it cannot end the identifier: a"b becomes "a""b".
std::string Quote(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
}

// '%' any run, '_' one character, '\' takes the next character literally;
// ASCII letters match without case.
bool LikeMatch(std::string_view text, std::string_view pattern) {
    // Only the latest '%' is remembered: starP is the pattern just after it, starT the end of the
    // run it has taken so far. On a mismatch that run grows by one character and the pattern is
    // tried again from starP. With "abcb" against "%b", the b at 1 matches but leaves text over,
    // so the run grows until the b at 3 ends both.
    size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            char pc = pattern[p];
            if (pc == '%') {
                starP = ++p;
                starT = t;
                continue;
            }
            if (pc == '_') {
                ++p;
                ++t;
                continue;
            }
            // A backslash that ends the pattern has nothing to escape and is matched as itself.
            if (pc == '\\' && p + 1 < pattern.size()) pc = pattern[++p];
            if (AsciiLower(pc) == AsciiLower(text[t])) {
                ++p;
                ++t;
                continue;
            }
        }
        if (starP == std::string_view::npos) return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    // Trailing '%' have been skipped because they match an empty run; whatever pattern is left
    // still needs a character.
    return p == pattern.size();
}

bool IsNumeric(const Value& v) {
    auto t = v.GetType();
    return t == Value::Type::Integer || t == Value::Type::Double || t == Value::Type::Boolean;
}

// Orders two non-Null values; false when they cannot be compared.
bool Compare(const Value& a, const Value& b, int& out) {
    using T = Value::Type;
    // The order of the cases matters. Two texts compare as text, even when both look like numbers;
    // a date on either side makes the other side be read as a date; two integers stay integers,
    // since a double holds them exactly only up to 2^53. Any other pair with a number in it is
    // compared as doubles, so the text "12" is above the integer 9.
    auto ta = a.GetType(), tb = b.GetType();
    try {
        if (ta == T::Text && tb == T::Text) {
            out = CompareNoCase(*a.TextPtr(), *b.TextPtr());
            return true;
        }
        if (ta == T::Date || tb == T::Date) {
            SqlDate x = a.AsDate(), y = b.AsDate();
            auto key = [](const SqlDate& d) {
                return std::tuple(d.year, d.month, d.day, d.hour, d.minute, d.second);
            };
            out = key(x) < key(y) ? -1 : (key(y) < key(x) ? 1 : 0);
            return true;
        }
        if (ta == T::Integer && tb == T::Integer) {
            auto x = a.AsInt(), y = b.AsInt();
            out = x < y ? -1 : (x > y ? 1 : 0);
            return true;
        }
        if (IsNumeric(a) || IsNumeric(b)) {
            double x = a.AsDouble(), y = b.AsDouble();
            out = x < y ? -1 : (x > y ? 1 : 0);
            return true;
        }
    } catch (const Error&) {
        return false;  // text that is no number or date matches nothing
    }
    return false;
}

bool Passes(const Value& field, const Match& m) {
    using Op = Match::Op;
    // Unlike SQL, Null equals Null here. Null against 5 passes Ne only, and the ordering tests and
    // Like fail whenever either side is Null.
    if (field.IsNull() || m.value.IsNull()) {
        bool both = field.IsNull() && m.value.IsNull();
        if (m.op == Op::Eq) return both;
        if (m.op == Op::Ne) return !both;
        return false;
    }
    if (m.op == Op::Like) return LikeMatch(field.AsText(), m.value.AsText());
    int c = 0;
    // Values that cannot be compared count as different: "abc" against 5 passes Ne and fails the
    // other comparisons.
    if (!Compare(field, m.value, c)) return m.op == Op::Ne;
    switch (m.op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Le: return c <= 0;
        case Op::Gt: return c > 0;
        case Op::Ge: return c >= 0;
        case Op::Like: break;
    }
    return false;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<RecordsetData> data) : d_(std::move(data)) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

namespace {
[[noreturn, gnu::noinline]] void Closed() {
    throw Error(kErrClosed, kDbSource, "Operation is not allowed when the object is closed.");
}

// Closing a recordset or moving it away leaves the pointer null, so later use raises the closed
// error instead of reading through it.
inline RecordsetData& Need(const std::unique_ptr<RecordsetData>& d) {
    if (!d) [[unlikely]] Closed();
    return *d;
}

// Counts deleted rows too, as positions need; d.live is the count without them.
std::int64_t RowCount(const RecordsetData& d) { return d.RowCount(); }

template <typename T>
inline T Load(const char* p) {
    // Copied by memcpy because the characters of a name need not be aligned for T.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Exact comparison of names, which are short: a few word-sized loads (the
// last one overlapping) instead of a call to memcmp or a loop per character.
inline bool SameText(std::string_view a, std::string_view b) {
    // For 11 characters the loop compares bytes 0 to 7 and the last load bytes 3 to 10; for 6, the
    // two four-byte loads cover 0 to 3 and 2 to 5. No load reaches past the end of either name,
    // and names under 4 go character by character.
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Load<std::uint64_t>(p + i) != Load<std::uint64_t>(q + i)) return false;
        return Load<std::uint64_t>(p + n - 8) == Load<std::uint64_t>(q + n - 8);
    }
    if (n >= 4)
        return Load<std::uint32_t>(p) == Load<std::uint32_t>(q) &&
               Load<std::uint32_t>(p + n - 4) == Load<std::uint32_t>(q + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

// Letters are lowered before hashing because LookUp matches without case: "Id" and "ID" must start
// at the same slot.
std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(AsciiLower(c))) * 16777619u;
    return h;
}

// The first field whose name matches without case, or -1.
[[gnu::noinline]] int LookUp(const RecordsetData& d, std::string_view name) {
    // The mask works only with a power-of-two table, and the probe ends only at a free slot;
    // IndexFields provides both.
    const size_t mask = d.nameTable.size() - 1;
    for (size_t slot = NameHash(name) & mask;; slot = (slot + 1) & mask) {
        int i = d.nameTable[slot];
        if (i < 0) return -1;
        if (EqualsNoCase(d.columns[static_cast<size_t>(i)].name, name)) {
            // Learns that field i was read after lastRead, then guesses what follows i. In a loop
            // over Id (0) and Name (1), the first read of Name misses and sets nextRead[0] to 1;
            // from then on each read in that order hits the guess in IndexOf.
            d.nextRead[d.lastRead] = static_cast<std::uint32_t>(i);
            d.lastRead = static_cast<std::uint32_t>(i);
            d.guess = d.nextRead[d.lastRead];
            return i;
        }
    }
}

inline int IndexOf(const RecordsetData& d, std::string_view name) {
    // An empty nameTable would make the mask in LookUp wrap round, so a recordset without names
    // must stop here.
    if (d.names.empty()) return -1;
    // The guess may only be taken on an exact match when no two fields share
    // a name without case: otherwise the first match without case must win.
    const std::uint32_t guess = d.guess;
    // A name written in another case misses here and is still found by LookUp, at the cost of a
    // hash.
    if (d.uniqueNames && guess < d.names.size() && SameText(d.names[guess], name)) [[likely]] {
        d.lastRead = guess;
        d.guess = d.nextRead[guess];
        return static_cast<int>(guess);
    }
    return LookUp(d, name);
}

[[noreturn, gnu::noinline]] void UnknownField(std::string_view name) {
    throw Error(kErrItemNotFound, kDbSource, "Item not found in this collection: " + std::string(name));
}

inline int NeedIndex(const RecordsetData& d, std::string_view name) {
    int i = IndexOf(d, name);
    if (i < 0) [[unlikely]] UnknownField(name);
    return i;
}

// With the mode back at None, FieldAt reads the stored row again instead of the buffer.
void EndEdit(RecordsetData& d) {
    d.mode = EditMode::None;
    d.buffer.clear();
    d.dirty.clear();
}

[[noreturn, gnu::noinline]] void RowDeleted() { throw Error(kErrRecordDeleted, kDbSource, "Record is deleted."); }

// The store index of the current row.
inline size_t CurrentRow(const RecordsetData& d) {
    // Position -1 is before the first row and RowCount is after the last; neither has a row to
    // read.
    if (d.pos < 0 || d.pos >= RowCount(d)) [[unlikely]] NoCurrent();
    if (d.deleted[static_cast<size_t>(d.pos)]) [[unlikely]] RowDeleted();
    return static_cast<size_t>(d.pos);
}

// The description of the recordset's table, fresh enough to name every field
// that comes from it.
const detail::TableInfo& WriteTable(RecordsetData& d) {
    // The cached description may be older than the query, so a column it does not know leads to
    // one refresh. If the fresh description lacks it too, the write is refused, since the
    // statement could not name that column.
    auto covers = [&](const detail::TableInfo& info) {
        for (const auto& c : d.columns)
            if (c.tableId == d.tableId && !info.HasColumn(c.columnId)) return false;
        return true;
    };
    const detail::TableInfo& cached = d.session->Table(d.tableId);
    if (covers(cached)) return cached;
    const detail::TableInfo& fresh = d.session->Refresh(d.tableId);
    if (!covers(fresh)) NotUpdatable("A field of the recordset is no longer a column of its table.");
    return fresh;
}

void CheckWritable(const RecordsetData& d) {
    if (d.type != RecordsetType::Dynaset) NotUpdatable("The recordset is a snapshot.");
    if (d.tableId.empty()) NotUpdatable("The recordset's fields do not come from one table.");
}

// The WHERE clause and its values that address the current row by its full key.
std::string KeyCondition(RecordsetData& d, const detail::TableInfo& info, size_t row, Params& params) {
    // Values are appended to params in the order of the "?" marks, so a caller must already have
    // pushed those that stand earlier in its statement. The key is read from the store and not
    // from the edit buffer: when Id is changed from 5 to 7, the row is still found by 5.
    if (info.key.empty()) NotUpdatable("The table has no primary key.");
    std::string where;
    for (const auto& keyColumn : info.key) {
        int found = -1;
        for (size_t i = 0; i < d.columns.size(); ++i) {
            const auto& c = d.columns[i];
            if (c.tableId == d.tableId && EqualsNoCase(info.ColumnName(c.columnId), keyColumn)) {
                found = static_cast<int>(i);
                break;
            }
        }
        // Part of a key could match several rows, so the write is refused unless the whole key is
        // at hand.
        if (found < 0) NotUpdatable("The key column " + keyColumn + " is not among the recordset's fields.");
        if (!where.empty()) where += " AND ";
        where += Quote(keyColumn) + " = ?";
        params.push_back(d.rows.Get(row, static_cast<size_t>(found)));
    }
    return where;
}

// The RETURNING list (every field that is a column of the table) and the
// field index of each returned column.
std::string ReturningList(const RecordsetData& d, const detail::TableInfo& info, std::vector<size_t>& fields) {
    // Entry k of fields tells which field the k-th returned column belongs to. Fields that are no
    // column of the table are left out, and an update leaves their stored cells alone.
    std::string list;
    for (size_t i = 0; i < d.columns.size(); ++i) {
        const auto& c = d.columns[i];
        if (c.tableId != d.tableId) continue;
        if (!list.empty()) list += ", ";
        list += Quote(info.ColumnName(c.columnId));
        fields.push_back(i);
    }
    return list;
}

// Starts at from itself and goes by step past deleted rows, ending between -1 and the row count.
// With rows 0 to 3 and row 2 deleted, from 2 by +1 lands on 3; with row 3 deleted as well it lands
// on 4, the end.
void MoveTo(RecordsetData& d, std::int64_t from, int step) {
    std::int64_t n = RowCount(d);
    std::int64_t p = from;
    while (p >= 0 && p < n && d.deleted[static_cast<size_t>(p)]) p += step;
    d.pos = p < 0 ? -1 : (p > n ? n : p);
}

}  // namespace

bool Recordset::IsOpen() const { return d_ != nullptr; }
void Recordset::Close() noexcept { d_.reset(); }

void Recordset::FinishBeforeOtherUse(std::function<void()> finish) {
    auto& d = Need(d_);
    if (d.type != RecordsetType::ForwardOnly) InvalidOperation();
    detail::Session& session = *d.session;
    // The session keeps one open read. Another recordset's read is finished before its callback is
    // overwritten, or nothing could finish it afterwards; the same owner just replaces its own
    // callback.
    if (session.openReadOwner != &d) session.FinishOpenRead();
    session.finishOpenRead = std::move(finish);
    session.openReadOwner = &d;
}
RecordsetType Recordset::Type() const { return Need(d_).type; }
bool Recordset::Updatable() const {
    const auto& d = Need(d_);
    return d.type == RecordsetType::Dynaset && !d.tableId.empty();
}

std::int64_t Recordset::RecordCount() const {
    const auto& d = Need(d_);
    // How many rows a forward-only read will bring is not known before its end, so it answers -1.
    return d.type == RecordsetType::ForwardOnly ? -1 : d.live;
}
bool Recordset::Eof() const {
    // Once no live rows remain, a position off either end counts as both Eof and Bof. A deleted
    // row still under the position is neither.
    const auto& d = Need(d_);
    if (d.type == RecordsetType::ForwardOnly) return d.atEnd;
    // A deleted current row is still a position: the loop "Delete, MoveNext"
    // must reach the end by moving, not find itself at the end early.
    return d.pos >= RowCount(d) || (d.live == 0 && d.pos < 0);
}
bool Recordset::Bof() const {
    const auto& d = Need(d_);
    // A forward-only read cannot go back, so it is at the beginning only when it brought no row at
    // all.
    if (d.type == RecordsetType::ForwardOnly) return d.atEnd && d.fetched == 0;
    return d.pos < 0 || (d.live == 0 && d.pos >= RowCount(d));
}

void Recordset::MoveFirst() {
    auto& d = Need(d_);
    if (d.type == RecordsetType::ForwardOnly) {
        // fetched includes the row the read opened on, so 1 without atEnd means that it has not
        // moved yet and there is nothing to do.
        if (d.fetched == 0) NoCurrent();
        if (d.fetched > 1 || d.atEnd) InvalidOperation();
        return;  // already on the first row
    }
    if (d.live == 0) NoCurrent();
    EndEdit(d);
    MoveTo(d, 0, 1);
}
void Recordset::MoveLast() {
    auto& d = Need(d_);
    if (d.type == RecordsetType::ForwardOnly) InvalidOperation();
    if (d.live == 0) NoCurrent();
    EndEdit(d);
    MoveTo(d, RowCount(d) - 1, -1);
}
void Recordset::MoveNext() {
    auto& d = Need(d_);
    // Moving on from the end raises an error, which also keeps a finished forward-only read away
    // from its freed cursor.
    if (Eof()) NoCurrent();
    if (d.type == RecordsetType::ForwardOnly) {
        bool more = false;
        try {
            // The next row is written over d.current, so a reference got earlier from Field no
            // longer shows the old row.
            more = d.cursor->Next(d.current.data());
        } catch (...) {
            // A failed fetch ends the read: the error goes to the caller, and the recordset then
            // stands at its end with no cursor.
            d.atEnd = true;
            d.cursor.reset();
            throw;
        }
        if (more) {
            ++d.fetched;
        } else {
            d.atEnd = true;
            d.cursor.reset();  // frees the engine's statement at once
        }
        return;
    }
    EndEdit(d);
    MoveTo(d, d.pos + 1, 1);
    // Readers walk a loaded result from front to back: ask for the cells of
    // a row ahead now, so that they are in cache when it is read.
    const std::int64_t ahead = d.pos + 4;
    // Near the end there is no row that far ahead, and the store must not be asked for one.
    if (ahead < RowCount(d)) {
        const char* cells = reinterpret_cast<const char*>(d.rows.Row(static_cast<size_t>(ahead)));
        const size_t bytes = d.rows.Width() * sizeof(detail::Cell);
        for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(cells + offset);
    }
}
void Recordset::MovePrevious() {
    auto& d = Need(d_);
    if (d.type == RecordsetType::ForwardOnly) InvalidOperation();
    // From the end, the step back lands on the last live row.
    if (Bof()) NoCurrent();
    EndEdit(d);
    MoveTo(d, d.pos - 1, -1);
}

int Recordset::FieldCount() const { return static_cast<int>(Need(d_).columns.size()); }
const std::string& Recordset::FieldName(int index) const {
    const auto& d = Need(d_);
    if (index < 0 || index >= static_cast<int>(d.columns.size()))
        throw Error(kErrItemNotFound, kDbSource, "Item not found in this collection.");
    return d.columns[static_cast<size_t>(index)].name;
}
bool Recordset::HasField(std::string_view name) const { return IndexOf(Need(d_), name) >= 0; }

namespace {
[[noreturn, gnu::noinline]] void NoSuchField() {
    throw Error(kErrItemNotFound, kDbSource, "Item not found in this collection.");
}

// Field i (a valid index) of the current row.
inline const Value& FieldAt(RecordsetData& d, size_t i) {
    // A forward-only row is already in d.current. During an edit the buffer answers, so values
    // just set are seen before Update, and a new row can be read without a current one.
    if (d.type == RecordsetType::ForwardOnly) {
        if (d.atEnd) NoCurrent();
        return d.current[i];
    }
    if (d.mode != EditMode::None) return d.buffer[i];
    const size_t row = CurrentRow(d);
    // slotRow tells which row the cached cell came from. On row 7 the first read loads it and
    // notes 7, a second read reuses it, and on row 8 the numbers differ and it is loaded again.
    if (d.slotRow[i] != static_cast<std::int64_t>(row)) {
        d.rows.Load(row, i, d.current[i]);
        d.slotRow[i] = static_cast<std::int64_t>(row);
    }
    return d.current[i];
}
}  // namespace

const Value& Recordset::Field(std::string_view name) const {
    // Even this const read changes shared state (the guess, the cached cell), so two threads must
    // not read one recordset at the same time.
    auto& d = Need(d_);
    return FieldAt(d, static_cast<size_t>(NeedIndex(d, name)));
}

const Value& Recordset::Field(int index) const {
    auto& d = Need(d_);
    if (index < 0 || index >= static_cast<int>(d.columns.size())) [[unlikely]] NoSuchField();
    return FieldAt(d, static_cast<size_t>(index));
}

void Recordset::AddNew() {
    auto& d = Need(d_);
    CheckWritable(d);
    // The position is left alone, so after CancelUpdate the former row is current again.
    d.mode = EditMode::Add;
    d.buffer.assign(d.columns.size(), Value());
    d.dirty.assign(d.columns.size(), false);
}

void Recordset::Edit() {
    auto& d = Need(d_);
    CheckWritable(d);
    const size_t row = CurrentRow(d);
    d.mode = EditMode::Edit;
    d.buffer.resize(d.columns.size());
    for (size_t i = 0; i < d.columns.size(); ++i) d.rows.Load(row, i, d.buffer[i]);
    // Nothing is marked yet: Update sends only fields given through SetField, even if the value
    // given equals the old one.
    d.dirty.assign(d.columns.size(), false);
}

void Recordset::SetField(std::string_view name, Value value) {
    auto& d = Need(d_);
    if (d.mode == EditMode::None)
        throw Error(kErrUpdateWithoutEdit, kDbSource, "Update or CancelUpdate without AddNew or Edit.");
    size_t i = static_cast<size_t>(NeedIndex(d, name));
    // A field from another table or an expression can be read, but the statement Update builds has
    // no column to put it in.
    if (d.columns[i].tableId != d.tableId) NotUpdatable("The field " + d.columns[i].name + " is not a column of the table.");
    d.buffer[i] = std::move(value);
    d.dirty[i] = true;
}

void Recordset::Update() {
    auto& d = Need(d_);
    if (d.mode == EditMode::None)
        throw Error(kErrUpdateWithoutEdit, kDbSource, "Update or CancelUpdate without AddNew or Edit.");
    // If anything from here to the write raises, mode and buffer stay as they were, so the caller
    // can correct a field and call Update again, or cancel.
    const detail::TableInfo& info = WriteTable(d);
    std::vector<size_t> returned;
    std::string returning = ReturningList(d, info, returned);
    Params params;
    std::string sql;
    if (d.mode == EditMode::Add) {
        std::string columns, marks;
        for (size_t i = 0; i < d.columns.size(); ++i) {
            // Fields never set are left out instead of being sent empty, so that the table's own
            // defaults apply to them.
            if (!d.dirty[i]) continue;
            if (!columns.empty()) {
                columns += ", ";
                marks += ", ";
            }
            columns += Quote(info.ColumnName(d.columns[i].columnId));
            marks += "?";
            params.push_back(d.buffer[i]);
        }
        // With only Name set this gives ("Name") VALUES (?); with nothing set the column list
        // would be empty, which SQL does not allow, hence DEFAULT VALUES.
        sql = "INSERT INTO " + info.quotedName +
              (columns.empty() ? std::string(" DEFAULT VALUES") : " (" + columns + ") VALUES (" + marks + ")") +
              " RETURNING " + returning;
    } else {
        const size_t row = CurrentRow(d);
        std::string set;
        for (size_t i = 0; i < d.columns.size(); ++i) {
            if (!d.dirty[i]) continue;
            if (!set.empty()) set += ", ";
            set += Quote(info.ColumnName(d.columns[i].columnId)) + " = ?";
            params.push_back(d.buffer[i]);
        }
        // An Edit with no field set has nothing to write and ends without a statement.
        if (set.empty()) {
            EndEdit(d);
            return;
        }
        // Called after the SET values are pushed, because the marks of the WHERE clause come after
        // theirs.
        std::string where = KeyCondition(d, info, row, params);
        sql = "UPDATE " + info.quotedName + " SET " + set + " WHERE " + where + " RETURNING " + returning;
    }
    detail::ResultSet result = d.session->Write(sql, params, true);
    // An UPDATE that finds no row by its key returns none: the row has gone, or its key has
    // changed, since it was read.
    if (result.RowCount() == 0) throw Error(kErrRecordDeleted, kDbSource, "Record is deleted.");
    const size_t width = result.columns.size();
    size_t target;
    if (d.mode == EditMode::Add) {
        if (d.rows.Width() != d.columns.size()) d.rows.SetWidth(d.columns.size());  // an empty result
        d.rows.AppendRow();
        // The flags must grow with the store, since both are indexed by the same row number. The
        // new row goes last, whatever the order of the query, and becomes the current one.
        d.deleted.push_back(0);
        ++d.live;
        d.pos = RowCount(d) - 1;
        target = static_cast<size_t>(d.pos);
    } else {
        target = CurrentRow(d);
    }
    detail::Cell* cells = d.rows.Row(target);
    // The cells are filled from what the database returned and not from the buffer, so a generated
    // key or a default shows at once. If returned holds 0 and 2, the second returned column goes
    // to field 2.
    for (size_t k = 0; k < returned.size() && k < width; ++k)
        d.rows.Put(cells[returned[k]], result.rows.Get(0, k));
    // An edited row keeps its number, so slotRow would still vouch for the cells cached before the
    // change.
    d.ForgetCurrent();
    EndEdit(d);
}

void Recordset::CancelUpdate() noexcept {
    if (d_) EndEdit(*d_);
}

bool Recordset::EditInProgress() const { return Need(d_).mode != EditMode::None; }

void Recordset::Delete() {
    auto& d = Need(d_);
    CheckWritable(d);
    // A pending edit is dropped even if the delete then fails.
    EndEdit(d);
    const size_t row = CurrentRow(d);
    const detail::TableInfo& info = WriteTable(d);
    Params params;
    std::string where = KeyCondition(d, info, row, params);
    detail::ResultSet result = d.session->Write("DELETE FROM " + info.quotedName + " WHERE " + where, params, false);
    if (result.affected == 0) throw Error(kErrRecordDeleted, kDbSource, "Record is deleted.");
    // The row is only flagged and the position stays on it: reading a field raises "Record is
    // deleted." until the caller moves. After deleting row 1 of 0 to 2, RecordCount is 2 and
    // MoveNext lands on row 2.
    d.deleted[static_cast<size_t>(d.pos)] = 1;
    --d.live;
}

void Recordset::FindFirst(const std::vector<Match>& tests) {
    auto& d = Need(d_);
    std::vector<int> idx;
    // Names are resolved once, before the walk, so an unknown field raises even when there are no
    // rows, and each row is tested by index. An empty list of tests matches the first live row.
    for (const auto& m : tests) idx.push_back(NeedIndex(d, m.field));
    FindFirst([&](const Recordset& rs) {
        for (size_t i = 0; i < tests.size(); ++i)
            if (!Passes(rs.Field(idx[i]), tests[i])) return false;
        return true;
    });
}

void Recordset::FindNext(const std::vector<Match>& tests) {
    auto& d = Need(d_);
    std::vector<int> idx;
    for (const auto& m : tests) idx.push_back(NeedIndex(d, m.field));
    FindNext([&](const Recordset& rs) {
        for (size_t i = 0; i < tests.size(); ++i)
            if (!Passes(rs.Field(idx[i]), tests[i])) return false;
        return true;
    });
}

namespace {
void FindFrom(Recordset& rs, RecordsetData& d, std::int64_t start, const std::function<bool(const Recordset&)>& test) {
    if (d.type == RecordsetType::ForwardOnly) InvalidOperation();
    EndEdit(d);
    // The test reads fields through the recordset, so the position has to move to each candidate.
    // On a miss or an error it goes back to where it was, and only a hit leaves it on another row.
    std::int64_t saved = d.pos;
    for (std::int64_t p = std::max<std::int64_t>(start, 0); p < RowCount(d); ++p) {
        if (d.deleted[static_cast<size_t>(p)]) continue;
        d.pos = p;
        bool hit = false;
        try {
            hit = test(rs);
        } catch (...) {
            d.pos = saved;
            throw;
        }
        if (hit) {
            d.noMatch = false;
            return;
        }
    }
    d.pos = saved;
    d.noMatch = true;
}
}  // namespace

void Recordset::FindFirst(const std::function<bool(const Recordset&)>& test) {
    auto& d = Need(d_);
    FindFrom(*this, d, 0, test);
}

void Recordset::FindNext(const std::function<bool(const Recordset&)>& test) {
    auto& d = Need(d_);
    // Starting one past the current row lets repeated calls go from match to match; before the
    // first row, the search starts at row 0.
    FindFrom(*this, d, d.pos + 1, test);
}

bool Recordset::NoMatch() const { return Need(d_).noMatch; }

detail::RecordsetData::~RecordsetData() {
    // The callback is dropped without being run, and only by its owner: another recordset may have
    // taken the slot since, and its callback must stay.
    if (session && session->openReadOwner == this) {
        session->finishOpenRead = nullptr;
        session->openReadOwner = nullptr;
    }
}

void detail::RecordsetData::IndexFields() {
    const size_t n = columns.size();
    uniqueNames = true;
    // The table is kept at most half full, so a probe always meets a free slot: 10 fields need at
    // least 20 slots and get 32.
    size_t size = 8;
    while (size < 2 * n) size *= 2;
    nameTable.assign(size, -1);
    for (size_t i = 0; i < n; ++i) {
        size_t slot = NameHash(columns[i].name) & (size - 1);
        bool taken = false;
        for (; nameTable[slot] >= 0; slot = (slot + 1) & (size - 1)) {
            if (EqualsNoCase(columns[static_cast<size_t>(nameTable[slot])].name, columns[i].name)) {
                taken = true;  // the first field of that name keeps it
                break;
            }
        }
        // Names that differ only in case count as the same. The later field can then be reached by
        // index alone, and IndexOf stops using its guess.
        if (taken) uniqueNames = false;
        else nameTable[slot] = static_cast<int>(i);
    }
    names.clear();
    for (const auto& c : columns) names.emplace_back(c.name);
    nextRead.assign(std::max<size_t>(n, 1), 0);
    lastRead = 0;
    guess = 0;
    current.assign(n, Value());
    // No row is numbered -1, so the first read of each field loads its cell.
    slotRow.assign(n, -1);
}

}  // namespace veltrano
