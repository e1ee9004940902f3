// The rules of the extended grid lookup, without any window: the rows of a
// typed request (columns, tables and joins, conditions with bound values,
// order) shown in a grid of up to eleven columns, narrowed by one column
// ("Look in") and a typed value ("Find What"), and the chosen row's texts
// handed back in the session's result slots. The value is always bound: a
// text column matches rows that begin with it (LIKE wildcards in it match
// themselves, quotes stay), a number or Boolean column compares the leading
// number, a date column the date typed as "dd/MM/yyyy". A total column
// (SUM, COUNT...) narrows the groups, a column built in code is compared as
// the text it shows.
// Read next: frmExtLookup.h (the dialog), controls/LookupRequest.h.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ZRGBL.h"
#include "controls/LookupRequest.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;

// How "Find What" compares with a column.
enum class ExtFilterKind { Text, Number, Boolean, Date, None };

struct ExtLookupRequest {
    LookupRequest query;
    // One per column; missing entries are Text.
    std::vector<ExtFilterKind> filterKinds;
};

// The conditions that keep open sundry debtors (category type 3 on the debit
// side) and cash accounts (type 4): the parties a sale is billed to and a
// cheque made out to. The request joins CategoryMaster to AccountMaster on
// the category and sub-category.
std::vector<LookupCondition> OpenDebtorsAndCash();

// A stored column name as the words a heading shows: "InvoiceNo" gives
// "Invoice No", "sUserID" "User ID", "PartyCode" "Party Code"; a text with
// its words already apart stays as it is.
std::string WordsOfColumnName(std::string_view name);

class ExtLookup {
public:
    // Raises kErrInvalidArgument for more than eleven columns.
    ExtLookup(ExtLookupRequest request, Connection& db);

    // Runs the request without a filter. Database errors reach the caller.
    void Load();

    // The captions of "Look in" and the list's headings: each column's
    // caption, else its alias or field, in words (WordsOfColumnName; an
    // account's code, title and closing balance by their captions).
    std::vector<std::string> ColumnNames() const;
    // ssExtLookup: one row per result row, the texts shown.
    const GridModel& Sheet() const { return sheet_; }
    GridModel& Sheet() { return sheet_; }
    int RowCount() const { return rowCount_; }

    // "Look in"; the dialog stores every choice in gExtLookupFindIndex too.
    int findIndex = 0;

    // The filter button: narrows the rows by `findWhat` on the "Look in"
    // column, or shows all rows again for a blank text. Returns the text the
    // box shows afterwards (a number column shows the number read). A date
    // column with a text that is not a date shows "Please enter date in a
    // valid date format" and lists all rows; other failures are shown and
    // keep the rows.
    std::string Filter(std::string_view findWhat);

    // The texts of `row` into slots 0.. of `result`, as stored (a balance
    // shown with its side comes back as its number); false (nothing
    // written) for the header row or a row outside the list.
    bool Pick(int row, std::array<std::string, kExtLookupSlots>& result) const;

private:
    // The request with `filter` (when given) on the "Look in" column.
    void Run(const LookupCondition* filter);
    ExtFilterKind KindOf(int column) const;

    ExtLookupRequest request_;
    Connection& db_;
    GridModel sheet_;
    int rowCount_ = 0;
    // Each row's values as texts before any is shown another way.
    std::vector<std::vector<std::string>> stored_;
};

// After a pick has been read: the session's result slots and field list are
// erased and the query parts a caller may have set (distinct, from, where,
// group by, having, order by) emptied, so the next lookup starts clean.
void ClearExtLookupGlobals(ZRGBL& g);

}  // namespace veltrano
