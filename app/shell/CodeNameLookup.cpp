/*
 * Turns typed text into one query with bound values and keeps its rows as tab-separated lines.
 * Search drops the old lines, has QueryFor build the statement, then reads the rows one by one
 * into lines_, whose entries SplitLine takes apart again. The column order set in QueryFor, code
 * first and name second, is the order Search relies on when it reads the fields.
 */
#include "app/shell/CodeNameLookup.h"

#include <utility>

#include "common/Date.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"

namespace veltrano {

// The connection is held by reference, so it must outlive the lookup.
CodeNameLookup::CodeNameLookup(CodeNameRequest request, Connection& db) : request_(std::move(request)), db_(db) {}

LookupQuery CodeNameLookup::QueryFor(std::string_view text) const {
    LookupRequest r;
    r.table = request_.table;
    r.joins = request_.joins;
    LookupColumn name{request_.name.table, request_.name.field, "name", "", 0, false};
    name.parts = request_.nameParts;
    r.columns = {LookupColumn{request_.code.table, request_.code.field, "code", "", 0, false}, std::move(name)};
    r.distinct = true;
    // The search condition first, then the caller's criteria.
    LookupCondition search{request_.name.table, request_.name.field, LookupOp::StartsWith, std::string(text)};
    // A built name belongs to no single table column, so the condition and the sort both point to
    // it by its position in r.columns: 1, counted from 0, after the code.
    if (!request_.nameParts.empty()) {
        // Built text has no date to compare with: a typed date is text too.
        search = LookupCondition{"", "", LookupOp::StartsWith, std::string(text), LookupAggregate::None, 1};
        r.sortColumns = {1};
    } else {
        r.sortBy = {request_.name};
        if (auto date = ParseDate(text, kDatePattern))
            search = {request_.name.table, request_.name.field, LookupOp::Eq,
                      SqlDate::Ymd(date->Year(), date->Month(), date->Day())};
    }
    r.where.push_back(std::move(search));
    r.where.insert(r.where.end(), request_.criteria.begin(), request_.criteria.end());
    return BuildLookupQuery(r, db_.Kind(), 1, {});
}

int CodeNameLookup::Search(std::string_view text, bool tellNone) {
    // Cleared before anything can fail, so lines of an earlier search never mix with this one's.
    lines_.clear();
    try {
        LookupQuery q = QueryFor(text);
        // Read as they come, without a copy of every row held beside the
        // lines.
        Recordset rs = db_.OpenRecordset(q.sql, q.params, RecordsetType::ForwardOnly);
        if (rs.Eof()) {
            if (tellNone) ShowMessage("Records Does Not Exist", Icon::None);
            return 0;
        }
        // A null field becomes empty text, so a row without a name still gives its code and a tab.
        for (; !rs.Eof(); rs.MoveNext()) lines_.push_back(rs.Field(0).TextOr("") + "\t" + rs.Field(1).TextOr(""));
    } catch (const Error& e) {
        if (e.Number() == kErrTypeMismatch)
            ShowMessage("Please Give A Valid Criteria.", Icon::None);
        else if (e.Number() != 20)
            ShowMessage("Error Number :  " + std::to_string(e.CauseNumber()) + "\n" + FailureText(e), Icon::None);
    }
    return static_cast<int>(lines_.size());
}

bool CodeNameLookup::SplitLine(std::string_view line, std::string& code, std::string& name) {
    if (line.empty()) return false;
    const size_t tab = line.find('\t');
    // Without a tab, find gives npos and substr takes the whole line as the code; "P1\tA\tB" gives
    // "P1" and "A\tB".
    code = std::string(line.substr(0, tab));
    name = tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1));
    return true;
}

CodeNameRequest PartyCodesOfType(std::string_view partyType) {
    CodeNameRequest r;
    r.table = "PartyMaster";
    r.code = {"PartyMaster", "PartyCode"};
    r.name = {"PartyMaster", "PartyName"};
    r.criteria = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(std::string(partyType))}};
    return r;
}

}  // namespace veltrano
