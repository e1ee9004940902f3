// The active programs (MstProg rows with Status "A"), keyed by ProgId, in
// ascending ProgId order. The security manager lists them; the rights
// collection resolves each row's program through it.
// Read next: boMstProg.h, business/core/boCollection.h (the shared shape).
#pragma once

#include <string_view>

#include "business/core/boCollection.h"
#include "business/security/boMstProg.h"

namespace veltrano {

class boMstProgs : public boCollection<boMstProg> {
public:
    boMstProgs();
    // Adds every active program (a non-blank varProg: that program, when
    // active). True when a program was read.
    bool ReadAll(std::string_view varProg);
};

}  // namespace veltrano
