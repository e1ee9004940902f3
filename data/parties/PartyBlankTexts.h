// The texts of PartyMaster that some writers store as one blank when they
// hold nothing (the new-company wizard's party rows, after its rules), and
// the leading blank a value typed into such a text on the party master came
// to carry: the party master showed the blank in its box, the caret after
// it, and saved what was typed behind it (" 27AAACS1234E1ZV").
// Read next: data/parties/daParty.h (the columns), app/parties/PartyRules.h.
#pragma once

#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

// Every PartyMaster text the party master shows and saves as typed: each
// text column of daParty but the code and the type.
std::vector<std::string_view> PartyTextColumns();

// In each of those columns, a text of one blank becomes empty and a text
// that one blank begins before a typed value loses that blank (a text of
// two blanks or more before its value is left as it is). Runs in the
// caller's transaction; the company upgrade's data step.
void TrimPartyTextsStoredBlank(Connection& db);

}  // namespace veltrano
