/*
 * Derives the letters a rights row may store from one table of row kinds. ProgramKind cuts the
 * kind out of a program id, FindRowKind looks it up, LetterLocked reads the entry's two flags, and
 * AllowedLetters passes the full letter list through them.
 */
#include "business/security/RightsLetters.h"

#include <array>

#include "common/AsciiText.h"

namespace veltrano {

namespace {

constexpr std::array<RightsRowKind, 9> kRowKinds{{
    {"F", false, false},
    {"R", true, false},
    {"UM", true, false},
    {"UR", true, false},
    {"UI", true, false},
    {"M", false, true},
    {"T", false, true},
    {"UT", false, true},
    {"P", false, false},
}};

// Must keep the order of kRightsLetters, since RightName uses a letter's position there as the
// index here: D is at 2, which gives Delete.
constexpr std::array<std::string_view, 6> kRightNames{"New", "Modify", "Delete", "Inquiry", "Print", "Execute"};

}  // namespace

std::string_view RightName(char letter) {
    const std::size_t at = kRightsLetters.find(letter);
    return at == std::string_view::npos ? std::string_view() : kRightNames[at];
}

// The id ur05 gives UR and m01 gives M. Upper case matters because FindRowKind compares exactly.
std::string ProgramKind(std::string_view progId) {
    const std::string_view id = TrimBlanks(progId);
    if (id.empty()) return {};
    const std::size_t length = (id[0] == 'U' || id[0] == 'u') ? 2 : 1;
    return ToUpperAscii(id.substr(0, length));
}

const RightsRowKind* FindRowKind(std::string_view kind) {
    for (const RightsRowKind& k : kRowKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

bool LetterLocked(std::string_view kind, char letter) {
    const RightsRowKind* k = FindRowKind(kind);
    if (!k) return false;
    if (letter == 'N' || letter == 'M' || letter == 'D') return k->newModifyDeleteLocked;
    if (letter == 'E') return k->executeLocked;
    return false;
}

std::string AllowedLetters(std::string_view kind) {
    // LetterLocked locks nothing for an unknown kind, so without this test such a kind would get
    // all six letters.
    if (!FindRowKind(kind)) return {};
    std::string letters;
    // R leaves IPE, M leaves NMDIP, and P leaves all of NMDIPE.
    for (char letter : kRightsLetters) {
        if (!LetterLocked(kind, letter)) letters += letter;
    }
    return letters;
}

}  // namespace veltrano
