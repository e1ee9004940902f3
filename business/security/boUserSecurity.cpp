#include "business/security/boUserSecurity.h"

#include <cstddef>

#include "business/security/ActiveGroupRows.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/system/daComp2FY2Group.h"
#include "data/system/daComp2Group2Prog.h"

namespace veltrano {

namespace {

// Appends each letter of `letters` that `into` does not hold yet.
void Merge(std::string& into, std::string_view letters) {
    for (char c : letters) {
        if (into.find(c) == std::string::npos) into += c;
    }
}

}  // namespace

void boUserSecurity::ReadPermission(std::string_view varProgramId, std::string_view varUserId,
                                    std::string_view varCompanyID, std::string_view varFinancialYear) {
    granted_.clear();
    programOnly_.clear();
    if (IsBlank(varProgramId) || IsBlank(varUserId) || IsBlank(varCompanyID) || IsBlank(varFinancialYear)) return;

    // The rows are read straight, not through the business collections,
    // which show a failed read and answer "no rows": rights that could not
    // be read must raise, never pass for no rights.
    daReadAll reader;
    reader.Initial(common_);
    std::string programLetters;
    {
        const auto rows = RowsOfActiveGroups(reader, reader.GetUserComp2Group2Prog(varCompanyID, varProgramId, varUserId));
        for (std::size_t i = 1; i <= rows.Count(); ++i) Merge(programLetters, rows.Item(i).Permission);
    }
    std::string yearLetters;
    {
        const auto rows =
            RowsOfActiveGroups(reader, reader.GetUserComp2FY2Group(varCompanyID, varFinancialYear, varUserId));
        for (std::size_t i = 1; i <= rows.Count(); ++i) Merge(yearLetters, rows.Item(i).Permission);
    }
    for (char c : yearLetters) {
        if (programLetters.find(c) != std::string::npos) granted_ += c;
    }
    for (char c : programLetters) {
        if (granted_.find(c) == std::string::npos) programOnly_ += c;
    }
}

void boUserSecurity::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool boUserSecurity::HasRight(std::string_view varHasRight) const {
    return varHasRight.size() == 1 && varHasRight != " " && granted_.find(varHasRight[0]) != std::string::npos;
}

bool boUserSecurity::RefusedByYear(std::string_view letter) const {
    return letter.size() == 1 && letter != " " && programOnly_.find(letter[0]) != std::string::npos;
}

}  // namespace veltrano
