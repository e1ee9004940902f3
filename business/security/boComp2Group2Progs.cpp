/*
 * Reads rights rows by one of two roads and makes each a rights object with its group, company and
 * program attached. ReadAllFrom receives the reading, the building and the key as separate
 * functions, and the key function sees the object only after its sides are set. The nested reads
 * use this collection's holder, so Initial must come before ReadAll.
 */
#include "business/security/boComp2Group2Progs.h"

#include <memory>

#include "business/security/ActiveGroupRows.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstGroups.h"
#include "business/security/boMstProgs.h"
#include "business/session/boMstComps.h"
#include "data/core/daRecord.h"
#include "data/system/daComp2Group2Prog.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boComp2Group2Progs. Function: Add",
                               "Business Object: boComp2Group2Progs. Property: Get Item",
                               "Business Object: boComp2Group2Progs. Property: Get Count",
                               "Business Object: boComp2Group2Progs. Sub: Remove",
                               "Business Object: boComp2Group2Progs. Property: Get NewEnum ",
                               "Business Object: boComp2Group2Progs. Sub: Initial",
                               "Business Object: boComp2Group2Prog . Method: ReadAll"};

}  // namespace

boComp2Group2Progs::boComp2Group2Progs() : boCollection<boComp2Group2Prog>(kTexts) {}

bool boComp2Group2Progs::ReadAll(std::string_view varCompId, std::string_view varGroupId,
                                 std::string_view varProgId, std::string_view varUserId) {
    return ReadAllFrom(
        [&](daReadAll& reader) {
            // The user id alone decides the road. GrantPrograms passes a blank one with a company
            // and a group, and so gets that group's rows for all programs.
            if (IsBlank(varUserId)) return reader.GetComp2Group2Prog(varCompId, varGroupId, varProgId);
            // Rows of inactive groups are dropped here, before the nested reads below are spent on
            // them.
            return RowsOfActiveGroups(reader, reader.GetUserComp2Group2Prog(varCompId, varProgId, varUserId));
        },
        [&](const daComp2Group2Prog& row) {
            auto rights = std::make_shared<boComp2Group2Prog>();
            // A failed nested read is shown by its own collection and leaves
            // that side unresolved.
            if (!IsBlank(row.GroupID)) {
                // Each side is looked up by its own id in a fresh collection, so one row can cost
                // three nested reads.
                boMstGroups groups;
                groups.Initial(Holder());
                if (groups.ReadAll(row.GroupID)) rights->SetGroupId(groups.Item(row.GroupID));
            }
            if (!IsBlank(row.CompanyId)) {
                boMstComps companies;
                companies.Initial(Holder());
                if (companies.ReadAll(row.CompanyId)) rights->SetCompanyId(companies.Item(row.CompanyId));
            }
            if (!IsBlank(row.ProgId)) {
                boMstProgs programs;
                programs.Initial(Holder());
                // When the program is not found, none is set and ProgId() gives an empty object,
                // so a caller comparing program ids finds no match for this row.
                if (programs.ReadAll(row.ProgId)) rights->SetProgId(programs.Item(row.ProgId));
            }
            rights->Permission = row.Permission;
            rights->Status = row.Status;
            return rights;
        },
        [](boComp2Group2Prog& rights) {
            // C1, G2 and R05 give C1G2R05. The ids come from the attached objects, so the same row
            // with its program unresolved is keyed C1G2.
            return rights.CompanyId()->CompanyId + rights.GroupId()->GroupId + rights.ProgId()->ProgId;
        });
}

}  // namespace veltrano
