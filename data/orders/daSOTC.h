// A term of a sales order (table SOTC): the term id SOTCId, the owning order
// SOId, the kind of term (AttributeType: "CT" commercial, "PT" payment) and
// its text. Filled by daReadAll::GetSOTC; written by the sales order
// business objects, which set SOTCId before an update or a delete.
// Read next: daSO.h (the order), daPOTC.h (the purchase twin).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daSOTC {
public:
    static constexpr std::string_view kTable = "SOTC";
    // The columns of SOTC in table order, with their insert and update rules.
    static std::span<const daColumn<daSOTC>> Columns();

    std::string SOTCId;
    std::string SOId;
    std::string AttributeType;
    std::string Narration;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Update and delete
    // address the term's own row by SOTCId, never the order's first term. A failure (no
    // holder, closed connection, a refused value, a key already held, or for
    // update and delete a key no row has) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
