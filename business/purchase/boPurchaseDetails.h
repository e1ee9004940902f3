// The item lines of purchase bills, each under its purchase number, year and
// entry number (CompositeKey): line 7/12 of one bill and line 71/2 of
// another are both held. ReadAll adds the stored lines of a bill (or, for an
// empty number, of every bill) of exactly the year given - 0 finds lines of
// year 0 only - each with the stock line it bills when it names one. Reads
// add to what is held; lines read are not given the holder.
// Read next: boPurchaseDetail.h, boPurchaseHeaders.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/purchase/boPurchaseDetail.h"

namespace veltrano {

class boPurchaseDetails : public boCollection<boPurchaseDetail> {
public:
    boPurchaseDetails();

    // The key a line is held under.
    static std::string KeyOf(const boPurchaseDetail& line);

    // The lines of bill `varPNumber` (blank: any) of year `varYear`; true
    // when one was read.
    bool ReadAll(std::string_view varPNumber, std::int32_t varYear);
};

}  // namespace veltrano
