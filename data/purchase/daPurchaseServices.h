// A service line of a purchase-services or free-description bill (table
// PurchaseServices): the owning bill (PNumber, Year), the line id ServicesID
// (the bill's PInvID, "-02" and the line's three-digit position), a free
// description and its quantity, rate and discount percent. No unit and no
// stored amount: the screen works the amount out from the three numbers.
// The writers store every text as held (never Null) and address one line by
// PNumber, Year and ServicesID.
// Read next: daPurchaseHeader.h (the bill), daPurchaseDetail.h (goods lines).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPurchaseServices {
public:
    static constexpr std::string_view kTable = "PurchaseServices";
    // The seven columns in table order, the key first.
    static std::span<const daColumn<daPurchaseServices>> Columns();

    std::string PNumber;
    std::int32_t Year = 0;
    std::string ServicesID;
    std::string Particulars;
    double Quantity = 0;
    double Rate = 0;
    double DiscPercent = 0;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // Run on the holder's open connection inside the caller's transaction;
    // true when done, else the 5555 chain with the member's location text
    // (nothing written).
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
