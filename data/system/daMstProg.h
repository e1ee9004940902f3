// A program of the system (table MstProg): a screen or report that rights
// are granted on, with its name and status. The rows come with the system
// database; the writers exist for completeness.
// Filled by the readers of daReadAll; written through data/core/daWriter.h,
// addressed by ProgId.
// Read next: daComp2Group2Prog.h, data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daMstProg {
public:
    static constexpr std::string_view kTable = "MstProg";
    // The columns of MstProg, with their insert and update rules.
    static std::span<const daColumn<daMstProg>> Columns();

    std::string ProgId;
    std::string ProgramName;
    std::string Status;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a key already held, or for update
    // and delete a key no row has) raises the 5555 chain with the member's
    // location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
