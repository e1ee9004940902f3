// The record pattern of the data-access library. A data-access class ("da"
// class) is a plain holder of properties named after its table's columns,
// plus a table that describes those columns once: name, type, how an insert
// treats it and how an update treats it. Writers build their statements from
// that table; readers fill objects from rows through a reader column list
// (column as the reader asks for it, the property it fills, its NULL guard).
//
// The reading of one row into one object is written once, here
// (ReadRow/ReadRows); a reader in daReadAll is then a query (daQuery), a
// column list and a key. Every value travels as a bound parameter; table and
// column names come only from code.
//
// Fixed choices for every da class:
// - text: std::string;
// - Integer and Long: std::int32_t (the 16-bit Integer is widened, never
//   narrowed; a value outside 32 bits fails the read with "Overflow");
// - Byte: std::int32_t holding 0..255 (outside fails with "Overflow");
// - Single, Double, Currency: double;
// - Boolean: bool;
// - Date: veltrano::Date (common/Date.h); an unassigned date is its zero date;
// - Variant: veltrano::Value (Null stays Null).
// Composite keys join their parts with kKeySeparator (CompositeKey).
//
// A reader, as GetMstUser in daReadAll_System.cpp shows:
//   const ReadColumn<daMstUser> kColumns[] = {
//       {"sUserId", &daMstUser::sUserID},                        // unguarded text
//       {"Level", &daMstUser::Level, ColumnType::Single},        // unguarded number
//       {"Remark", &daX::Remark, ColumnType::Text, TextGuard()}, // Null reads ""
//       {"ReorderLevel", &daX::ReorderLevel, ColumnType::Double, OnNull(1)},
//   };
//   return WithLocation("Data Acces:daReadAll . Function: GetMstUser.", [&] {
//       auto query = daQuery::AllOf("MstUser")
//                        .EqualsIf(!IsBlank(varsUserID), "sUserID", varsUserID)
//                        .Equals("Status", "A");
//       return ReadRows<daMstUser>(Holder(), query, kColumns,
//                                  [](const daMstUser& u) { return u.sUserID; });
//   });
// Names in query text are spelled exactly as the schema spells them: the
// server compares quoted names with case ("GroupID" in Group2User, "GroupId"
// in Comp2Group2Prog). Reading a field by name ignores case, so a reader
// column may keep the spelling its description uses.
// Generators build their own daQuery ("SELECT MAX(...) FROM ...", names from
// code only) and read it through OpenQuery.
// Read next: daCommon.h (the connection holder), daReadAll.h (the readers),
// data/system/daMstUser.h (a worked class).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/KeyedCollection.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

// Joins the parts of a composite collection key. A unit separator cannot be
// typed into a code or a name, so "AB"+"C" and "A"+"BC" never meet.
inline constexpr std::string_view kKeySeparator = "\x1F";

// The key made of `parts` joined with kKeySeparator.
std::string CompositeKey(std::initializer_list<std::string_view> parts);

// Property types as the original classes declared them; the C++ type each
// maps to is fixed in the header comment.
enum class ColumnType { Text, Integer, Long, Byte, Single, Double, Currency, Boolean, Date, Variant };

// How an insert statement treats a column.
enum class InsertRule {
    Value,    // the property's value is stored
    Default,  // left out: the engine's default or generated value applies
    // The property's value, except that an empty one is stored as below
    // (empty: text of no characters, the zero date, a Variant holding "").
    SpaceWhenEmpty,  // an empty text is stored as one blank " "
    NullWhenEmpty,   // an empty text or the zero date is stored as Null
    NullWhenZero,    // a number equal to 0 is stored as Null
    Trimmed,         // a text without its leading and trailing blanks
};

// How an update statement treats a column.
enum class UpdateRule {
    Value,  // the property's value is stored
    Key,    // not changed; part of the full key that addresses the row
    Never,  // not changed (set once at insert)
    // Stored as the insert rules of the same names store it.
    SpaceWhenEmpty,
    NullWhenEmpty,
    NullWhenZero,
};

// A property of T that a column fills. The custom setter is for the few
// columns whose reading is not a plain conversion (it receives the column's
// value after the NULL guard, so possibly Null only when unguarded).
template <typename T>
using daField = std::variant<std::string T::*, std::int32_t T::*, double T::*, bool T::*, Date T::*,
                             Value T::*, void (*)(T&, const Value&)>;

// One column of a da class's table.
template <typename T>
struct daColumn {
    std::string_view name;
    ColumnType type;
    daField<T> property;
    InsertRule insert = InsertRule::Value;
    UpdateRule update = UpdateRule::Value;
    // How the writers read a property that a custom setter fills (the setter
    // alternative of daField); unused for plain members.
    Value (*write)(const T&) = nullptr;
};

// What a NULL in a column reads as. Unguarded: the read fails ("Invalid use
// of Null", 94), and with it the whole reader. Guarded: the guard's value is
// converted as a stored value would be ("" for text, 0 or 1 for numbers,
// false for Booleans, "-" where a Part says so).
struct NullGuard {
    bool guarded = false;
    Value onNull;
};
inline NullGuard NoGuard() { return {}; }
inline NullGuard OnNull(Value value) { return NullGuard{true, std::move(value)}; }
// The usual guards: empty text, zero, false.
inline NullGuard TextGuard() { return OnNull(Value(std::string())); }
inline NullGuard ZeroGuard() { return OnNull(Value(0)); }
inline NullGuard FalseGuard() { return OnNull(Value(false)); }

// One column a reader reads: the name as the reader asks for it (names match
// without case), the property it fills, its type and its NULL treatment.
template <typename T>
struct ReadColumn {
    std::string_view column;
    daField<T> property;
    ColumnType type = ColumnType::Text;
    NullGuard guard = NoGuard();
};

// ---- conversions of one stored value (the frame uses these) ----------------

// Text of a value: text as stored, numbers in their shortest form with ".",
// Booleans "True"/"False", dates "dd/MM/yyyy" (with " HH:mm:ss" when they
// carry a time). Null raises 94.
std::string ReadText(const Value& value);
// ReadText, with `fallback` for Null.
std::string ReadTextOr(const Value& value, std::string_view fallback);
// Rounded half to even; outside 32 bits raises kErrOverflow (6).
std::int32_t ReadLong(const Value& value);
// As ReadLong, and outside 0..255 raises kErrOverflow.
std::int32_t ReadByte(const Value& value);
double ReadDouble(const Value& value);
bool ReadBool(const Value& value);
// Dates, and text holding an ISO date or "dd/MM/yyyy".
Date ReadDate(const Value& value);

// A date property as a value to bind: date only when it has no time.
Value DateValue(const Date& date);

// Stores `value` (already through the guard) into the property of `object`.
template <typename T>
void Assign(T& object, const daField<T>& property, ColumnType type, const Value& value) {
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string T::*>) {
                object.*member = ReadText(value);
            } else if constexpr (std::is_same_v<M, std::int32_t T::*>) {
                object.*member = type == ColumnType::Byte ? ReadByte(value) : ReadLong(value);
            } else if constexpr (std::is_same_v<M, double T::*>) {
                object.*member = ReadDouble(value);
            } else if constexpr (std::is_same_v<M, bool T::*>) {
                object.*member = ReadBool(value);
            } else if constexpr (std::is_same_v<M, Date T::*>) {
                object.*member = ReadDate(value);
            } else if constexpr (std::is_same_v<M, Value T::*>) {
                object.*member = value;
            } else {
                member(object, value);
            }
        },
        property);
}

// Fills `object` from the current row of `rs`, column by column in the list's
// order. An unguarded NULL, a value the property's type cannot hold, or a
// column the row lacks raises.
template <typename T>
void ReadRow(const Recordset& rs, std::span<const ReadColumn<T>> columns, T& object) {
    for (const auto& c : columns) {
        const Value& v = rs.Field(c.column);
        if (v.IsNull() && c.guard.guarded) {
            Assign(object, c.property, c.type, c.guard.onNull);
        } else if (v.IsNull() && !std::holds_alternative<Value T::*>(c.property) &&
                   !std::holds_alternative<void (*)(T&, const Value&)>(c.property)) {
            v.AsText();  // an unguarded Null: raises "Invalid use of Null" (94)
        } else {
            Assign(object, c.property, c.type, v);
        }
    }
}

// ---- queries ---------------------------------------------------------------

// A SELECT built by a reader: a fixed head from code, then conditions joined
// with AND, each with its values bound, then an optional order and an
// optional row limit. Identifiers pass through Quote; values only through
// parameters.
class daQuery {
public:
    // `head` is code text such as SELECT * FROM "MstUser".
    explicit daQuery(std::string head) : text_(std::move(head)) {}
    // SELECT * FROM <quoted table>.
    static daQuery AllOf(std::string_view table);

    // <quoted column> = ?, bound to `value`.
    daQuery& Equals(std::string_view column, Value value);
    // A condition written in code with as many "?" as `values`.
    daQuery& Where(std::string_view condition, std::initializer_list<Value> values = {});
    // The same with values a caller gathered at run time.
    daQuery& WhereWith(std::string_view condition, const Params& values);
    // Applied only when `apply`: the usual "argument not blank" filter.
    daQuery& EqualsIf(bool apply, std::string_view column, Value value) {
        return apply ? Equals(column, std::move(value)) : *this;
    }
    // ORDER BY code text (already quoted).
    daQuery& OrderBy(std::string_view order);
    // At most `rows` rows (LIMIT, which both engines read the same way).
    daQuery& Limit(int rows);

    std::string Text() const;
    const Params& Parameters() const { return params_; }

    // Double-quoted identifier (Dialect::QuoteIdentifier).
    static std::string Quote(std::string_view name);

private:
    std::string text_;
    std::string order_;
    std::optional<int> limit_;
    bool hasWhere_ = false;
    Params params_;
};

// Blank: nothing left after removing leading and trailing blanks. Empty: no
// characters at all. Readers test each filter argument one way or the other.
bool IsBlank(std::string_view text);
inline bool IsEmpty(std::string_view text) { return text.empty(); }

// Runs `query` on the holder and fills one new T per row, adding it under
// `key(object)`; a second object under a key already present raises. Rows
// come in the query's order. The holder opens the connection when needed.
template <typename T, typename KeyOf>
KeyedCollection<T> ReadRows(daCommon& holder, const daQuery& query, std::span<const ReadColumn<T>> columns,
                            KeyOf&& key);

// The holder's recordset for `query` (defined in daReadAll.cpp, so that this
// header needs only a forward declaration of daCommon).
Recordset OpenQuery(daCommon& holder, const daQuery& query);

// The first column of every row of `query` as text, Null rows left out: what
// the generators hand to the numbering engine.
std::vector<std::string> ReadTexts(daCommon& holder, const daQuery& query);

// "<quoted column> LIKE ? ESCAPE '\'" for the holder's engine (ILIKE on the
// server), for a pattern bound as a parameter (common/Numbering.h LikePattern
// or platform/db/Dialect.h LikeStartsWith build it).
std::string LikeCondition(daCommon& holder, std::string_view column);

// The kind of the holder's connection (read from its connection string).
DbKind KindOf(daCommon& holder);

template <typename T, typename KeyOf>
KeyedCollection<T> ReadRows(daCommon& holder, const daQuery& query, std::span<const ReadColumn<T>> columns,
                            KeyOf&& key) {
    KeyedCollection<T> out;
    Recordset rs = OpenQuery(holder, query);
    if (rs.IsOpen() && rs.RecordCount() != 0) {
        for (; !rs.Eof(); rs.MoveNext()) {
            T object;
            ReadRow(rs, columns, object);
            std::string k = key(object);
            out.Add(std::move(object), k);
        }
    }
    rs.Close();
    return out;
}

}  // namespace veltrano
