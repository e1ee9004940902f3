// A company of the system database (table MstComp): its id (C + years +
// serial, see daReadAll::GetCompanyId), name and status ("A" active).
// Filled by the readers of daReadAll; written through data/core/daWriter.h,
// addressed by CompanyId. Deleting a company leaves its company-years.
// Read next: daComp2FY.h (its years), data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daMstComp {
public:
    static constexpr std::string_view kTable = "MstComp";
    // The columns of MstComp, with their insert and update rules.
    static std::span<const daColumn<daMstComp>> Columns();

    std::string CompanyId;
    std::string CompanyName;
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

    // `Prefix` followed by the next three-digit serial among the company ids
    // that begin with it (daReadAll::GetCompanyId). Writes nothing.
    std::string GetCompanyId(std::string_view Prefix);

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
