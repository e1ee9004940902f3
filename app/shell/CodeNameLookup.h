// The rules of the code and name lookup, without any window: a typed request
// (table, the code column, the name column searched and sorted by, the
// caller's conditions as structured terms) and the search the dialog runs on
// Enter. The search text is bound as a value: a date typed as "dd/MM/yyyy"
// is compared as a date, any other text as the beginning of the name, with
// its LIKE wildcards matching themselves. The name may instead be built in
// code from fields and fixed texts (say a heading, " - " and its title): it
// is then searched and sorted as the text it shows, a date typed included.
// Each line is the code, a tab and the name; a pick splits it at the first
// tab.
// Read next: zrlookup.h (the dialog), controls/LookupRequest.h (the statement).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/LookupRequest.h"

namespace veltrano {

class Connection;

struct CodeNameRequest {
    std::string table;
    std::vector<LookupJoin> joins;
    LookupField code;
    LookupField name;
    // Every condition must hold, besides the search.
    std::vector<LookupCondition> criteria;
    // Another database file to search instead of the company database; the
    // system database's path opens it with the system database password.
    std::string dbPath;
    // The system database, wherever the installation keeps it (a server
    // installation has no file path for it).
    bool systemDatabase = false;
    // Not empty: the name column is these pieces joined end to end (fields
    // and bound fixed texts) and `name` stays empty.
    std::vector<LookupPart> nameParts{};
    // The dialog lists every line the conditions admit as it opens, so that
    // the codes (GD0001, a tariff's heading) are seen before anything is
    // typed; a request over a list too long to read whole turns it off.
    bool listAtOpen = true;
};

// The codes and names of the parties of one type (PartyMaster.PartyType),
// the list every party box of a document offers.
CodeNameRequest PartyCodesOfType(std::string_view partyType);

class CodeNameLookup {
public:
    CodeNameLookup(CodeNameRequest request, Connection& db);

    // Fills Lines() anew. Shows "Records Does Not Exist" when nothing
    // matches (unless `tellNone` is false); errors are shown as the dialog
    // shows them and keep the lines read so far. Returns the number of lines.
    int Search(std::string_view text, bool tellNone = true);
    bool ListsAtOpen() const { return request_.listAtOpen; }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // The statement and values a search sends (for tests and the dialog's
    // own use).
    LookupQuery QueryFor(std::string_view text) const;

    // Splits a line at its first tab. False for an empty line.
    static bool SplitLine(std::string_view line, std::string& code, std::string& name);

private:
    CodeNameRequest request_;
    Connection& db_;
    std::vector<std::string> lines_;
};

}  // namespace veltrano
