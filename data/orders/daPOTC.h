// A term of a purchase order (table POTC): the term id POTCId, the owning
// order POId, the kind of term (AttributeType: "CT" commercial, "PT"
// payment) and its text. Filled by daReadAll::GetPOTC. Update and delete
// address one term by its POTCId, never the order's first term: an edit of
// one term must not overwrite another.
// Read next: daPO.h (the order), daSOTC.h (the sales twin).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPOTC {
public:
    static constexpr std::string_view kTable = "POTC";
    // The columns of POTC in table order, with their insert and update rules.
    static std::span<const daColumn<daPOTC>> Columns();

    std::string POTCId;
    std::string POId;
    std::string AttributeType;
    std::string Narration;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // As daPO's writers, for the one row of POTCId.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
