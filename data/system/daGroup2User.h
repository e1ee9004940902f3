// Membership of a user in a group (table Group2User); only rows whose
// Status is "A" give the user the group's rights. Addressed by group and
// user together; a second membership of the same pair is refused.
// Filled by the readers of daReadAll; written through data/core/daWriter.h.
// Read next: daMstGroup.h, daMstUser.h (their cascades), data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"
#include "platform/db/Value.h"

namespace veltrano {

class daCommon;

class daGroup2User {
public:
    static constexpr std::string_view kTable = "Group2User";
    // The columns of Group2User, with their insert and update rules.
    static std::span<const daColumn<daGroup2User>> Columns();

    std::string GroupID;
    std::string sUserID;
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
