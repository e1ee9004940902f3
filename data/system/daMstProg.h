// A program of the system (table MstProg): a screen or report that rights
// are granted on, with its name and status.
// Filled by the readers of daReadAll; the writers build on Columns().
// Read next: daComp2Group2Prog.h, data/core/daRecord.h (the pattern).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daMstProg {
public:
    static constexpr std::string_view kTable = "MstProg";
    // The columns of MstProg, with their insert and update rules.
    static std::span<const daColumn<daMstProg>> Columns();

    std::string ProgId;
    std::string ProgramName;
    std::string Status;
};

}  // namespace veltrano
