// A user of the system database (table MstUser): login id, name, the stored
// password form (a salted hash made by the user business object; never
// shown or logged), level (99 administrator) and status ("A" active, "I"
// inactive).
// Written through data/core/daWriter.h, addressed by sUserID, with two
// differences: an update never writes the password (it changes only through
// the change-password path), and a delete also removes the user's
// memberships, so that a later user of the same id starts with no groups.
// An update also sets every membership of the user to his status.
// Read next: daGroup2User.h (membership), data/core/daWriter.h.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daMstUser {
public:
    static constexpr std::string_view kTable = "MstUser";
    // The columns of MstUser in table order, with their insert and update rules.
    static std::span<const daColumn<daMstUser>> Columns();

    std::string sUserID;
    std::string sUserName;
    std::string sPassword;
    double Level = 0;
    std::string Status;
    std::string sDesignation;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a key already held, or for update
    // and delete an sUserID no row has) raises the 5555 chain with the
    // member's location text and writes nothing; UpdateRecords and
    // DeleteRecords change the user and his memberships together or neither.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
