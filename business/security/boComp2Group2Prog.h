// The rights letters one user group holds on one program in one company
// (Comp2Group2Prog) as a business object. The company, group and program
// are business objects held by reference; their ids are the row's key. The
// letters (N new, M modify, D delete, I inquiry, P print, E execute) are
// stored and returned unchanged; the rights check (boUserSecurity) reads
// them. Writes go through daComp2Group2Prog on the caller's holder.
// Read next: boComp2Group2Progs.h (rights read back), boUserSecurity.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boMstComp;
class boMstGroup;
class boMstProg;

class boComp2Group2Prog : public boObject {
public:
    std::string Status;  // "A" active, "I" inactive
    std::string Permission;

    // The program; an empty program is created and kept on the first read
    // when none is held, so a caller may write its ProgId straight away.
    std::shared_ptr<boMstProg> ProgId();
    void SetProgId(std::shared_ptr<boMstProg> program);
    // The group; as ProgId.
    std::shared_ptr<boMstGroup> GroupId();
    void SetGroupId(std::shared_ptr<boMstGroup> group);
    // The company; as ProgId.
    std::shared_ptr<boMstComp> CompanyId();
    void SetCompanyId(std::shared_ptr<boMstComp> company);

    // Rewrites letters and status of the row of the three ids.
    bool Edit();
    // Deletes the row of the three ids; the other values do not matter.
    bool Delete();
    bool Add();

private:
    std::shared_ptr<boMstProg> program_;
    std::shared_ptr<boMstGroup> group_;
    std::shared_ptr<boMstComp> company_;
};

}  // namespace veltrano
