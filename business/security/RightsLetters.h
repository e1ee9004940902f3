// The rights letters a row of the rights tables may hold, by the kind of the
// row: a company-year row ("F") or a program row, whose kind is read from its
// id. Reports carry no New/Modify/Delete, masters and documents no Execute.
// The security manager's grid locks the boxes a kind excludes, and the
// administrator's grant (AdministratorRights.h) stores exactly these letters.
// Read next: security/RightsRules.h (the grid), AdministratorRights.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

// Every letter, in the order they are stored: New, Modify, Delete, Inquiry,
// Print, Execute.
inline constexpr std::string_view kRightsLetters = "NMDIPE";

// The heading of a letter's box in the security manager ("New" for "N"),
// "" for a letter that is not a right.
std::string_view RightName(char letter);

// What a kind of row allows: "F" is a company-year, the others are program
// kinds. A kind not in the table shows every box open but is never stored.
struct RightsRowKind {
    std::string_view kind;
    bool newModifyDeleteLocked;
    bool executeLocked;
};

// The kind of a program row: the first letter of the id, or its first two
// when the first is "U" (blanks around the id ignored).
std::string ProgramKind(std::string_view progId);
// The table's entry for `kind`, or nullptr.
const RightsRowKind* FindRowKind(std::string_view kind);
// True when a row of `kind` may never hold `letter` (an unknown kind locks
// nothing).
bool LetterLocked(std::string_view kind, char letter);
// The letters a row of `kind` may store, in the order N M D I P E ("" when
// such a row is never stored).
std::string AllowedLetters(std::string_view kind);

}  // namespace veltrano
