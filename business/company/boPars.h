// The company parameter records of a company database, each a boPar keyed by
// the company's name, with everything the row holds: particulars,
// registrations (the GIR, service-tax and tax deduction numbers too, so a
// loaded record written back blanks nothing), the year's two days, switches
// and numbering settings. The document objects take their numbering and
// year from it. Add, Item and Remove raise the keyed collection's errors
// (457, 9); inside ReadAll such an error ends the read, shown with ReadAll's
// text.
// Read next: boPar.h, business/core/boCollection.h.
#pragma once

#include "business/company/boPar.h"
#include "business/core/boCollection.h"

namespace veltrano {

class boPars : public boCollection<boPar> {
public:
    boPars();
    // Adds every Par row; true when one was read. A second ReadAll meets the
    // names already held and gives false. Items are not given the holder.
    bool ReadAll();
};

}  // namespace veltrano
