// The fixed text that differs between the file kind and the server kind: the
// posting table's name, literals where a literal cannot be avoided, LIKE,
// string concatenation, identifier quoting. Values still travel as
// parameters; nothing here is meant for text a user typed, except the LIKE
// helpers, whose result is itself bound as a parameter.
//
// LIKE: screens write patterns with '*' (any run) and '?' (one character).
// The pattern bound for "<field> LIKE ? ESCAPE '\'" uses '%' and '_', with '\'
// escaping, so user text in it matches itself, '%', '_' and '*' included.
// Read next: Connection.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"

namespace veltrano {

class Dialect {
public:
    explicit Dialect(DbKind kind) : kind_(kind) {}
    explicit Dialect(const Connection& connection) : kind_(connection.Kind()) {}

    DbKind Kind() const { return kind_; }

    // "Transaction" on the file kind, "Txn" on the server kind (unquoted;
    // pass it through QuoteIdentifier in statements).
    std::string PostingTable() const;

    // Where a row of `table` (a table, quoted as it stands in the statement)
    // is stored, to order rows as a plain read of the table finds them:
    // its rowid on the file kind, its ctid on the server kind.
    std::string StoredOrder(std::string_view table) const;
    // The calendar year and month (1 to 12) of a date column, as integers;
    // `column` is code-side text such as "t.\"Date\"".
    std::string YearOf(std::string_view column) const;
    std::string MonthOf(std::string_view column) const;
    // Money is added in whole paise, never as doubles: each stored amount is
    // already rounded to paise, so a hundred times it rounds to the whole
    // number it stands for, and integers add exactly over any number of
    // rows (a double sum drifts past a paisa over a large year and parts the
    // trial balance's two sides). `amount` is code-side text such as
    // "t.\"Amount\"" or a CASE over it.
    //   PaiseOf    one amount as whole paise (an integer)
    //   SumPaise   the sum in whole paise, a 64-bit integer on both engines
    //   SumAmount  the sum in rupees, divided once at the end: the double
    //              nearest the exact total (Null over no rows, as SUM)
    //   RoundedToPaise  the amount rounded to paise as RoundPaiseHalfAway
    //              rounds it in C++ (fifteen significant digits, halves away
    //              from zero), a double; Null stays Null
    std::string PaiseOf(std::string_view amount) const;
    std::string SumPaise(std::string_view amount) const;
    std::string SumAmount(std::string_view amount) const;
    std::string RoundedToPaise(std::string_view amount) const;
    // "1"/"0" on the file kind, "TRUE"/"FALSE" on the server kind.
    std::string BoolLiteral(bool value) const;
    // "'2024-03-31'" on the file kind, "DATE '2024-03-31'" on the server kind
    // (with the time: "'2024-03-31 10:00:00'" / "TIMESTAMP '...'").
    std::string DateLiteral(const SqlDate& date) const;
    // "<field> LIKE ? ESCAPE '\'" on the file kind (LIKE ignores ASCII case
    // there), "CAST(<field> AS TEXT) ILIKE ? ESCAPE '\'" on the server kind
    // (so that the server plans for the rows the pattern keeps, and takes a
    // number or date column as its text); `field` is code-side text, for
    // instance QuoteIdentifier("Name").
    std::string LikeCondition(std::string_view field) const;
    // The rows whose `field` starts with `prefix` (a document's id, and so
    // the ids of its lines and of the rows hung on them), every character of
    // the prefix matching itself: LikeCondition on `field` and the pattern
    // to bind for it. The one form of every read and delete by an id prefix
    // on both engines. (A byte range of ids would depend on the server's
    // collation, which may sort '-' and '.' by locale rules.)
    struct PrefixMatch {
        std::string condition;
        std::string pattern;
    };
    PrefixMatch StartsWith(std::string_view field, std::string_view prefix) const;
    // "a || b || c": both engines concatenate with ||.
    std::string Concat(std::initializer_list<std::string_view> parts) const;
    // " FOR UPDATE" on the server kind, where a row read before it is
    // rewritten must be locked by the read; "" on the file kind, whose writer
    // holds the whole database from the start of its transaction.
    std::string_view ForUpdate() const { return kind_ == DbKind::Server ? " FOR UPDATE" : ""; }

    // "" on the file kind, where an expression such as lower(...) already
    // compares byte by byte; ' COLLATE "C"' on the server kind, whose
    // database collation may order punctuation and digits by locale rules.
    // For range conditions and indexes that must agree on byte order.
    std::string_view ByteOrder() const { return kind_ == DbKind::Server ? " COLLATE \"C\"" : ""; }

    // Double quotes on both engines, inner quotes doubled, blanks kept
    // ("OtherCharges " keeps its trailing blank).
    static std::string QuoteIdentifier(std::string_view name);
    // A column of a table or of an alias the statement gives it, both
    // quoted: "l"."Quantity".
    static std::string QuoteColumn(std::string_view table, std::string_view column);

    // "(?, ?, ?)" for `count` values: an IN list of bound values, one
    // statement for many keys where a statement a key sought every index
    // from its root again.
    static std::string Marks(std::size_t count);

    // The server kind's array literal of `items` ("{\"a\",\"b\"}"), every
    // item quoted with its '"' and '\' escaped, to bind as one parameter
    // that the statement casts (CAST(? AS text[])) and unnests: one statement
    // for many rows, where a VALUES list of hundreds of parameters is parsed
    // and planned again at every run. Values from outside stay data.
    static std::string ArrayLiteral(const std::vector<std::string>& items);

    // A screen pattern ('*', '?') as a bound LIKE pattern; other characters,
    // '%' and '_' included, match themselves.
    static std::string LikePattern(std::string_view screenPattern);
    // User text that must match itself inside a LIKE pattern: '%', '_' and
    // '\' escaped ('*' needs nothing).
    static std::string LikeLiteral(std::string_view text);
    // Patterns for "contains" and "starts with" user text.
    static std::string LikeContains(std::string_view text);
    static std::string LikeStartsWith(std::string_view text);

private:
    DbKind kind_;
};

}  // namespace veltrano
