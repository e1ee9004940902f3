// The rights letters of a group on one program of one company (table
// Comp2Group2Prog), addressed by company, group and program together; a
// second row of the same three is refused.
// Filled by the readers of daReadAll; written through data/core/daWriter.h.
// Read next: daComp2FY2Group.h, data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daComp2Group2Prog {
public:
    static constexpr std::string_view kTable = "Comp2Group2Prog";
    // The columns of Comp2Group2Prog, with their insert and update rules.
    static std::span<const daColumn<daComp2Group2Prog>> Columns();

    std::string CompanyId;
    std::string GroupID;
    std::string ProgId;
    std::string Permission;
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
