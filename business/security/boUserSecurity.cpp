#include "business/security/boUserSecurity.h"

#include "business/security/boComp2FY2Groups.h"
#include "business/security/boComp2Group2Progs.h"
#include "data/core/daRecord.h"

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
    if (IsBlank(varProgramId) || IsBlank(varUserId) || IsBlank(varCompanyID) || IsBlank(varFinancialYear)) return;

    std::string programLetters;
    {
        boComp2Group2Progs rights;
        rights.Initial(common_);
        rights.ReadAll(varCompanyID, "", varProgramId, varUserId);
        for (const auto& row : rights) Merge(programLetters, row->Permission);
    }
    std::string yearLetters;
    {
        boComp2FY2Groups admissions;
        admissions.Initial(common_);
        admissions.ReadAll(varCompanyID, varFinancialYear, varUserId, "", "");
        for (const auto& row : admissions) Merge(yearLetters, row->Permission);
    }
    for (char c : yearLetters) {
        if (programLetters.find(c) != std::string::npos) granted_ += c;
    }
}

void boUserSecurity::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool boUserSecurity::HasRight(std::string_view varHasRight) const {
    return varHasRight.size() == 1 && varHasRight != " " && granted_.find(varHasRight[0]) != std::string::npos;
}

}  // namespace veltrano
