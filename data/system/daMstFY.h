// A financial year of the system database (table MstFY): id (F + years +
// serial, see daReadAll::GetFYId), name, first and last day, status. A year
// is known by its two days; companies keeping the same year share its row.
// Filled by the readers of daReadAll; written through the generic writers of
// daWriter.h, addressed by FYId.
// Read next: daComp2FY.h (which company uses it), data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daMstFY {
public:
    static constexpr std::string_view kTable = "MstFY";
    // The columns of MstFY, with their insert and update rules.
    static std::span<const daColumn<daMstFY>> Columns();

    std::string FyId;
    std::string FYName;
    Date FYFromDate;
    Date FYToDate;
    std::string Status;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a key already held, or for update
    // and delete an FyId no row has) raises the 5555 chain with the member's
    // location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

    // The id of an existing year with these two days followed by "E", or the
    // next free id under `Prefix` (daReadAll::GetFYId). Writes nothing.
    std::string GetFYId(std::string_view Prefix, const Date& fromDate, const Date& toDate);

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
