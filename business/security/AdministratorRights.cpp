/*
 * Finds or makes the groups that hold the administrator, then adds the company-year row and the
 * program rows they lack. GrantAdministratorRights drives the rest: EnsureAdministratorGroup
 * supplies the group ids, and GrantYear and GrantPrograms look for an existing row before they add
 * one. Rows are written one at a time with no undo here, so a false return can follow writes that
 * already succeeded.
 */
#include "business/security/AdministratorRights.h"

#include "business/security/RightsLetters.h"
#include "business/security/boComp2FY2Groups.h"
#include "business/security/boComp2Group2Prog.h"
#include "business/security/boComp2Group2Progs.h"
#include "business/security/boGroup2User.h"
#include "business/security/boGroup2Users.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstGroup.h"
#include "business/security/boMstProg.h"
#include "business/security/boMstProgs.h"
#include "business/security/boMstUser.h"
#include "business/session/boComp2FY.h"
#include "business/session/boComp2FY2Group.h"
#include "common/AsciiText.h"

namespace veltrano {

std::vector<std::string> AdministratorGroups(const std::shared_ptr<daCommon>& system) {
    boGroup2Users memberships;
    memberships.Initial(system);
    memberships.ReadAll("", kAdministratorUser);
    std::vector<std::string> groups;
    for (const auto& membership : memberships) {
        // An inactive group reads as an empty one: its rights count for nobody.
        const std::string& id = membership->GroupId()->GroupId;
        if (!TrimBlanks(id).empty()) groups.push_back(id);
    }
    return groups;
}

std::optional<std::vector<std::string>> EnsureAdministratorGroup(const std::shared_ptr<daCommon>& system) {
    std::vector<std::string> groups = AdministratorGroups(system);
    // An existing group is taken as it is, so a repeated call makes no second one while an active
    // group still holds ADMIN.
    if (!groups.empty()) return groups;
    auto group = std::make_shared<boMstGroup>();
    group->Initial(system);
    group->GroupName = kAdministratorsGroupName;
    group->Status = "A";
    // The group is written before the membership that refers to it, and its GroupId is read only
    // after this call.
    if (!group->Add()) return std::nullopt;
    boGroup2User membership;
    membership.Initial(system);
    membership.SetGroupId(group);
    membership.sUserID()->sUserID = kAdministratorUser;
    membership.Status = "A";
    if (!membership.Add()) return std::nullopt;
    return std::vector<std::string>{group->GroupId};
}

namespace {

bool GrantYear(const std::shared_ptr<daCommon>& system, const std::string& groupId, const std::string& comp2FYId) {
    boComp2FY2Groups existing;
    existing.Initial(system);
    // A row found here counts as success whatever letters it holds; the add below is for a group
    // without one.
    if (existing.ReadAll("", "", "", comp2FYId, groupId)) return true;
    boComp2FY2Group right;
    right.Initial(system);
    right.Comp2FYId()->Comp2FYId = comp2FYId;
    right.GroupId()->GroupId = groupId;
    // Kind F has neither lock set, so this gives all six letters, NMDIPE.
    right.Permission = AllowedLetters("F");
    right.Status = "A";
    return right.Add();
}

bool GrantPrograms(const std::shared_ptr<daCommon>& system, const std::string& groupId, const std::string& companyId,
                   boMstProgs& programs) {
    boComp2Group2Progs held;
    held.Initial(system);
    // One read of the group's rows serves the whole program list; each program is then looked up
    // in memory.
    held.ReadAll(companyId, groupId, "", "");
    for (const auto& program : programs) {
        const std::string letters = AllowedLetters(ProgramKind(program->ProgId));
        // A program of a kind outside the table gets no row, and that is no failure: an id such as
        // X10 has kind X, for which AllowedLetters returns nothing.
        if (letters.empty()) continue;
        bool present = false;
        for (const auto& row : held) {
            // Case is ignored, so a held row for r01 also covers the program R01 and keeps its
            // letters.
            if (EqualsNoCase(row->ProgId()->ProgId, program->ProgId)) {
                present = true;
                break;
            }
        }
        if (present) continue;
        boComp2Group2Prog right;
        right.Initial(system);
        // The getters create empty objects on first use, and only their ids go into the key, so
        // neither company, group nor program has to be read to write the row.
        right.CompanyId()->CompanyId = companyId;
        right.GroupId()->GroupId = groupId;
        right.ProgId()->ProgId = program->ProgId;
        right.Permission = letters;
        right.Status = "A";
        if (!right.Add()) return false;
    }
    return true;
}

}  // namespace

bool GrantAdministratorRights(const std::shared_ptr<daCommon>& system, const std::string& companyId,
                              const std::string& comp2FYId) {
    const std::optional<std::vector<std::string>> groups = EnsureAdministratorGroup(system);
    if (!groups) return false;
    boMstProgs programs;
    programs.Initial(system);
    // Read once here and walked again for each group.
    programs.ReadAll("");
    for (const std::string& groupId : *groups) {
        if (!GrantYear(system, groupId, comp2FYId)) return false;
        if (!GrantPrograms(system, groupId, companyId, programs)) return false;
    }
    return true;
}

}  // namespace veltrano
