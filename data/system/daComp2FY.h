// A company-year of the system database (table Comp2FY): which company
// keeps which financial year in which database (ConnectionString) of which
// kind (DBType "ACC" file, "SQL" server). FyId is a Variant: a Null year
// stays Null. The connection string never carries a password: the writers
// refuse one (the server password lives outside the databases).
// Filled by the readers of daReadAll; written through data/core/daWriter.h,
// addressed by Comp2FYId.
// Read next: daMstComp.h, daMstFY.h, data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daComp2FY {
public:
    static constexpr std::string_view kTable = "Comp2FY";
    // The columns of Comp2FY, with their insert and update rules.
    static std::span<const daColumn<daComp2FY>> Columns();

    std::string comp2fyId;
    std::string CompanyId;
    Value FyId;
    std::string ConnectionString;
    std::string Status;
    std::string DBType;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a key already held, a connection
    // string holding a password, or for update and delete a key no row has)
    // raises the 5555 chain with the member's location text and writes
    // nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

    // `Prefix` followed by the next four-digit serial among the company-year
    // ids that begin with it (daReadAll::GetComp2FyId). Writes nothing.
    std::string GetComp2FyId(std::string_view Prefix);

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
