// The rights of one user on one program in one company-year: the rights rule
// of the whole system. A user holds a letter (N new, M modify, D delete,
// I inquiry, P print, E execute; compared case-sensitively) when
// (a) one of his groups holds it on the program in the company
//     (boComp2Group2Progs) and
// (b) one of his groups, the same or another, holds it on the company-year
//     (boComp2FY2Groups);
// only an active user, active groups, active memberships and active rights
// rows count. Nothing is cached: each ReadPermission reads both sides again,
// and HasRight answers from the last one.
// Read next: boCurrentSession.h (who calls it), boComp2Group2Progs.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace veltrano {

class daCommon;

class boUserSecurity {
public:
    // Replaces the granted letters: empty when any argument is blank,
    // otherwise the company-year letters (in their order, each once) that
    // the program letters also hold. A failing read raises, the letters
    // left empty: rights that could not be read are never taken for none.
    void ReadPermission(std::string_view varProgramId, std::string_view varUserId, std::string_view varCompanyID,
                        std::string_view varFinancialYear);
    // Keeps the holder (of the system database) for the next reads; a later
    // call replaces it.
    void Initial(std::shared_ptr<daCommon> objdaCommon);
    // True when the granted letters hold `varHasRight`, which must be one
    // letter: blank, empty or longer arguments are false (every control
    // tests one letter).
    bool HasRight(std::string_view varHasRight) const;
    // True when the last ReadPermission found `letter` on the program but
    // not on the company-year, so that only the year's row withholds it:
    // what a clerk is told when a command he was given stays off.
    bool RefusedByYear(std::string_view letter) const;

private:
    std::shared_ptr<daCommon> common_;
    std::string granted_;
    std::string programOnly_;
};

}  // namespace veltrano
