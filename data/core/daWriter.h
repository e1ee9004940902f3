// The write side of the record pattern: the one implementation of the
// writing members every da class offers (InsertRecords, UpdateRecords,
// DeleteRecords), driven by the class's Columns() table.
//
// - Insert writes one row from the properties: every column whose insert
//   rule stores a value (Default columns are left to the engine).
// - Update rewrites the one row addressed by the FULL key (every column
//   whose update rule is Key, compared with the key properties) from the
//   properties whose update rule stores a value; Key and Never columns are
//   not changed. A key that matches no row raises "No current record."
//   (kErrNoCurrentRow) and changes nothing.
// - Delete removes the one row addressed by the full key; no match raises
//   "No current record." and deletes nothing.
// Each writer runs on the holder's open connection, inside whatever
// transaction the caller holds there; the statement itself runs in a level of
// its own (a savepoint inside a caller's transaction), so a statement that
// would touch more than one row (a schema whose key is not unique) is undone
// and raises. Failures leave as the 5555 chain with the caller's location
// text in front (common/Error.h ChainError), the inner source kept:
//   bool daMstFY::UpdateRecords() {
//       return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daFY . Function: UpdateRecodrs.");
//   }
// Each writer also comes in a form taking the table name, for a class whose
// table is chosen at run time (the posting table differs by engine).
// Every value is a bound parameter; table and column names come from code.
//
// Also here, for the cascades and multi-row writes a class adds: InsertRow,
// InsertRows (many rows of one table in one statement),
// UpdateRow and DeleteRow (the same writes, failures left unwrapped, for a
// member composing several under one location), DeleteRows, UpdateRows and
// RowExists on plain column = value conditions, and InOneTransaction, which
// runs several writes as one unit:
//   bool daMstGroup::DeleteRecords() {
//       return WithLocation("...", [&] {
//           InOneTransaction(common_.get(), [&] {
//               DeleteRow(common_.get(), *this);
//               DeleteRows(*common_, daGroup2User::kTable, {{"GroupID", GroupID}});
//           });
//           return true;
//       });
//   }
// Tables without Key columns use UpdateRecordsWhere / DeleteRecordsWhere.
// ReadRecord fills an object from its stored row (to change some columns and
// keep the rest), and InsertRowAsGiven stores the properties without the
// class's blank and Null rules, for callers whose stored form keeps empty
// texts empty.
// Read next: daRecord.h (the column table and its rules), data/system/daMstFY.h
// (a worked class).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "common/Error.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;


// One column as a writer sees it: name, the property's value (before the
// rules shape it; InsertedValue/UpdatedValue apply them) and the two rules.
struct WriteCell {
    std::string_view column;
    Value value;
    InsertRule insert = InsertRule::Value;
    UpdateRule update = UpdateRule::Value;
    // The property is empty: text of no characters or the zero date (a
    // Variant counts as empty when it holds the text "").
    bool empty = false;
};

// A column = value condition of the cascade helpers.
using ColumnValue = std::pair<std::string_view, Value>;

// What the cell's insert (update) rule stores: " " or Null for an empty
// property, Null for a zero number, otherwise the property's value. Rules
// that store nothing (Default, Key, Never) give the value unchanged.
Value InsertedValue(const WriteCell& cell);
Value UpdatedValue(const WriteCell& cell);

// The statements behind the templates below; they raise the engine's or the
// writer's own failure unwrapped (the templates wrap it).
namespace writer_detail {
void InsertRow(daCommon* holder, std::string_view table, std::span<const WriteCell> cells);
// Adds one row per member of `rows` (each the cells of one object of one
// class), as InsertRow adds one, in one statement (a few for very many).
void InsertRows(daCommon* holder, std::string_view table, std::span<const std::vector<WriteCell>> rows);
// Rewrites the one row matching every condition of `where`; with no
// condition the table itself must hold exactly one row.
void UpdateRow(daCommon* holder, std::string_view table, std::span<const WriteCell> cells,
               std::span<const ColumnValue> where);
// Deletes the one row matching every condition of `where` (at least one).
void DeleteRow(daCommon* holder, std::string_view table, std::span<const ColumnValue> where);
// The columns of `cells` of the one row matching every condition of `where`,
// with `lock` the row locked until the caller's transaction ends.
Recordset SelectRow(daCommon* holder, std::string_view table, std::span<const WriteCell> cells,
                    std::span<const ColumnValue> where, bool lock = false);
// The Key columns of `cells` with their values; raises when there is none.
std::vector<ColumnValue> KeyOf(std::string_view table, std::span<const WriteCell> cells);

// The property of `object` that `column` describes, as a value to bind.
template <typename T>
Value PropertyValue(const T& object, const daColumn<T>& column) {
    return std::visit(
        [&](auto member) -> Value {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string T::*>) {
                // A date kept as text ("dd/MM/yyyy" or ISO) is stored as a
                // date; the empty text as Null.
                if (column.type == ColumnType::Date) {
                    const std::string& text = object.*member;
                    return text.empty() ? Value() : DateValue(ReadDate(Value(text)));
                }
                return Value(object.*member);
            } else if constexpr (std::is_same_v<M, std::int32_t T::*>) {
                return Value(static_cast<long long>(object.*member));
            } else if constexpr (std::is_same_v<M, double T::*>) {
                return Value(object.*member);
            } else if constexpr (std::is_same_v<M, bool T::*>) {
                return Value(object.*member);
            } else if constexpr (std::is_same_v<M, Date T::*>) {
                return DateValue(object.*member);
            } else if constexpr (std::is_same_v<M, Value T::*>) {
                return object.*member;
            } else {
                if (column.write == nullptr) {
                    throw Error(kErrProgramFault, kUnexpectedSource,
                                "Column " + std::string(column.name) + " has no write accessor");
                }
                return column.write(object);
            }
        },
        column.property);
}

// Every column of T with the property's value.
template <typename T>
std::vector<WriteCell> Cells(const T& object) {
    std::vector<WriteCell> cells;
    // Grown one column at a time, a row of fifty columns was copied whole
    // six times over before it was written.
    cells.reserve(T::Columns().size());
    for (const auto& c : T::Columns()) {
        bool empty = false;
        if (auto* text = std::get_if<std::string T::*>(&c.property)) {
            empty = (object.*(*text)).empty();
        } else if (auto* date = std::get_if<Date T::*>(&c.property)) {
            empty = object.*(*date) == Date();
        }
        cells.push_back({c.name, PropertyValue(object, c), c.insert, c.update, empty});
    }
    return cells;
}
}  // namespace writer_detail

// The three writes, raising the engine's or the writer's failure unwrapped:
// for a member that composes several writes under one location text. The
// forms taking `table` write T's columns into a table whose name is only
// known at run time (the posting table differs by engine); the others use
// T::kTable.
template <typename T>
void InsertRow(daCommon* holder, std::string_view table, const T& object) {
    auto cells = writer_detail::Cells(object);
    writer_detail::InsertRow(holder, table, cells);
}
template <typename T>
void UpdateRow(daCommon* holder, std::string_view table, const T& object) {
    auto cells = writer_detail::Cells(object);
    auto key = writer_detail::KeyOf(table, cells);
    writer_detail::UpdateRow(holder, table, cells, key);
}
template <typename T>
void DeleteRow(daCommon* holder, std::string_view table, const T& object) {
    auto cells = writer_detail::Cells(object);
    auto key = writer_detail::KeyOf(table, cells);
    writer_detail::DeleteRow(holder, table, key);
}
template <typename T>
void InsertRow(daCommon* holder, const T& object) {
    InsertRow(holder, T::kTable, object);
}
template <typename T>
void UpdateRow(daCommon* holder, const T& object) {
    UpdateRow(holder, T::kTable, object);
}
template <typename T>
void DeleteRow(daCommon* holder, const T& object) {
    DeleteRow(holder, T::kTable, object);
}

// Adds one row per member of `objects` to T::kTable, under the same rules
// as InsertRow, in one statement instead of one a row (a few for very many
// rows); raises unwrapped. A failing row fails the statement: none of its
// rows is added.
template <typename T>
void InsertRows(daCommon* holder, std::span<const T> objects) {
    std::vector<std::vector<WriteCell>> rows;
    rows.reserve(objects.size());
    for (const auto& object : objects) rows.push_back(writer_detail::Cells(object));
    writer_detail::InsertRows(holder, T::kTable, rows);
}

// Adds one row from `object`'s properties as they stand: the column table's
// insert rules that store a blank or Null for an empty property do not apply
// (Default columns are still left to the engine). For the writers whose
// stored form keeps an empty text empty; raises unwrapped, as InsertRow.
template <typename T>
void InsertRowAsGiven(daCommon* holder, const T& object) {
    auto cells = writer_detail::Cells(object);
    for (auto& c : cells) {
        if (c.insert != InsertRule::Default) c.insert = InsertRule::Value;
    }
    writer_detail::InsertRow(holder, T::kTable, cells);
}

// Rewrites the row addressed by the full key from the properties as they
// stand, as InsertRowAsGiven adds one: an empty text is stored empty, not as
// a blank or Null (an empty date is still Null). Raises unwrapped, as
// UpdateRow.
template <typename T>
void UpdateRowAsGiven(daCommon* holder, const T& object) {
    auto cells = writer_detail::Cells(object);
    for (auto& c : cells) {
        if (c.update != UpdateRule::Key && c.update != UpdateRule::Never) c.update = UpdateRule::Value;
    }
    auto key = writer_detail::KeyOf(T::kTable, cells);
    writer_detail::UpdateRow(holder, T::kTable, cells, key);
}

// Whether ReadRecord locks the row it reads.
enum class RowLock {
    None,
    // Until the caller's transaction ends (FOR UPDATE on the server kind; the
    // file kind's transaction holds its write lock from its start), so that
    // nobody changes the row between the read and the rewrite.
    UntilCommit,
};

// Fills every property of `object` from the row of T::kTable addressed by
// its full key (the Key columns' properties as set); a Null leaves its
// property as it was. False, with nothing changed, when there is no such row.
// For a writer that must keep the columns it does not set (read, change,
// UpdateRow); one whose caller holds no lock on the row yet reads it with
// RowLock::UntilCommit. Raises unwrapped.
template <typename T>
bool ReadRecord(daCommon* holder, T& object, RowLock lock = RowLock::None) {
    auto cells = writer_detail::Cells(object);
    auto key = writer_detail::KeyOf(T::kTable, cells);
    Recordset rs = writer_detail::SelectRow(holder, T::kTable, cells, key, lock == RowLock::UntilCommit);
    if (rs.Eof()) return false;
    for (const auto& c : T::Columns()) {
        const Value& v = rs.Field(c.name);
        if (!v.IsNull()) Assign(object, c.property, c.type, v);
    }
    return true;
}

// Adds one row made from `object`'s properties to `table`. True when done;
// raises the 5555 chain for `location` otherwise (nothing is added).
template <typename T>
bool InsertRecords(daCommon* holder, std::string_view table, const T& object, std::string_view location) {
    return WithLocation(location, [&] {
        InsertRow(holder, table, object);
        return true;
    });
}
template <typename T>
bool InsertRecords(daCommon* holder, const T& object, std::string_view location) {
    return InsertRecords(holder, T::kTable, object, location);
}

// Rewrites the row of `table` addressed by `object`'s full key. True when
// done; raises the 5555 chain for `location` otherwise (nothing is changed).
template <typename T>
bool UpdateRecords(daCommon* holder, std::string_view table, const T& object, std::string_view location) {
    return WithLocation(location, [&] {
        UpdateRow(holder, table, object);
        return true;
    });
}
template <typename T>
bool UpdateRecords(daCommon* holder, const T& object, std::string_view location) {
    return UpdateRecords(holder, T::kTable, object, location);
}

// Deletes the row of `table` addressed by `object`'s full key; only the key
// properties matter. True when done; raises the 5555 chain for `location`
// otherwise.
template <typename T>
bool DeleteRecords(daCommon* holder, std::string_view table, const T& object, std::string_view location) {
    return WithLocation(location, [&] {
        DeleteRow(holder, table, object);
        return true;
    });
}
template <typename T>
bool DeleteRecords(daCommon* holder, const T& object, std::string_view location) {
    return DeleteRecords(holder, T::kTable, object, location);
}

// For a table whose row is not addressed by Key columns (the company
// parameter record): rewrites the one row matching `where` from `object`'s
// properties, or, with no condition, the table's only row; no row, or more
// than one, raises and changes nothing.
template <typename T>
bool UpdateRecordsWhere(daCommon* holder, const T& object, std::span<const ColumnValue> where,
                        std::string_view location) {
    return WithLocation(location, [&] {
        auto cells = writer_detail::Cells(object);
        writer_detail::UpdateRow(holder, T::kTable, cells, where);
        return true;
    });
}

// Deletes the one row of `table` matching `where` (at least one condition);
// no row, or more than one, raises and deletes nothing.
bool DeleteRecordsWhere(daCommon* holder, std::string_view table, std::span<const ColumnValue> where,
                        std::string_view location);

// ---- cascades and multi-row writes -----------------------------------------
// These raise unwrapped; the member that calls them wraps with its location.
// A Null condition value matches a column holding Null (IS NULL).
// DeleteRows and UpdateRows refuse an empty `where` (a cascade never touches
// a whole table by accident); RowExists with none asks for any row at all.

// Deletes the rows of `table` matching every condition; the number deleted.
std::int64_t DeleteRows(daCommon& holder, std::string_view table, std::initializer_list<ColumnValue> where);
// Deletes the rows of `table` whose `column` starts with `prefix` (what hangs
// on a document's lines, under the document's id), asked in the one form of
// prefix conditions (Dialect::StartsWith), so every character of the prefix
// matches itself on both engines; the number deleted. An empty prefix is
// refused like an empty `where`.
std::int64_t DeleteRowsUnderPrefix(Connection& db, std::string_view table, std::string_view column,
                                   std::string_view prefix);
// The statement that delete runs, with its values: for a check of its plan.
std::pair<std::string, Params> RowsUnderPrefixDeletion(Connection& db, std::string_view table, std::string_view column,
                                                       std::string_view prefix);
// Sets the `set` columns of the rows matching every condition; the number
// changed.
std::int64_t UpdateRows(daCommon& holder, std::string_view table, std::initializer_list<ColumnValue> set,
                        std::initializer_list<ColumnValue> where);
// Whether a row matching every condition exists.
bool RowExists(daCommon& holder, std::string_view table, std::initializer_list<ColumnValue> where);

// The holder's connection, open, or the writer's failure (no holder: 91;
// closed: 3704).
Connection& OpenConnectionOf(daCommon* holder);

// Runs `body` as one unit on the holder's open connection: a transaction, or
// a savepoint inside the one the caller holds. Committed when `body` returns;
// rolled back (and the failure passed on) when it raises.
void InOneTransactionImpl(daCommon* holder, void (*run)(void*), void* context);
template <typename Body>
void InOneTransaction(daCommon* holder, Body&& body) {
    InOneTransactionImpl(
        holder, [](void* context) { (*static_cast<std::remove_reference_t<Body>*>(context))(); },
        static_cast<void*>(&body));
}

}  // namespace veltrano
