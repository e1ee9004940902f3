// A user group of the system database (table MstGroup): id (G + year +
// counter, see daReadAll::GetMaxGroupId), name, status. Rights are granted
// to groups (daComp2Group2Prog, daComp2FY2Group), users join them
// (daGroup2User).
// Filled by the readers of daReadAll; written through data/core/daWriter.h,
// addressed by GroupID. Deleting a group also deletes its memberships, its
// company-year admissions and its program rights, all in one transaction.
// Read next: daGroup2User.h, data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daMstGroup {
public:
    static constexpr std::string_view kTable = "MstGroup";
    // The columns of MstGroup, with their insert and update rules.
    static std::span<const daColumn<daMstGroup>> Columns();

    std::string GroupID;
    std::string GroupName;
    std::string Status;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a key already held, or for update
    // and delete a GroupID no row has) raises the 5555 chain with the
    // member's location text and writes nothing: a group delete that fails
    // leaves the group and every dependent row in place.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

    // The next group id under `Prefix`, drawn through daReadAll::GetMaxGroupId
    // on the holder given to Initial. Failures leave as the 5555 chain with
    // this member's location in front.
    std::string GetMaxGroupId(std::string_view Prefix);

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
