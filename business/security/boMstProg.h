// One program of the system (MstProg) as a business object: a screen,
// document or report on which groups receive rights letters. The list of
// programs comes with the system database; nothing in the system writes it,
// but Add, Edit and Delete exist for completeness and write the id
// unchanged.
// Read next: boMstProgs.h (the active programs), boComp2Group2Prog.h.
#pragma once

#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boMstProg : public boObject {
public:
    // Deletes the row of ProgId only; rights rows naming it stay.
    bool Delete();
    // Rewrites name and status of the row of ProgId.
    bool Edit();
    bool Add();

    std::string Status;  // "A" active, "I" inactive
    std::string ProgramName;
    std::string ProgId;
};

}  // namespace veltrano
