// The rights letters of a group on one company-year (table
// Comp2FY2Group). A screen grants a letter only where this row and the
// program row (daComp2Group2Prog) both carry it. Addressed by company-year
// and group together; a second row of the same pair is refused.
// Filled by the readers of daReadAll; written through data/core/daWriter.h.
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

class daComp2FY2Group {
public:
    static constexpr std::string_view kTable = "Comp2FY2Group";
    // The columns of Comp2FY2Group, with their insert and update rules.
    static std::span<const daColumn<daComp2FY2Group>> Columns();

    std::string comp2fyId;
    std::string GroupID;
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
