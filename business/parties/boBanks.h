// A plain keyed list of bank records: nothing reads it from the database,
// and its members raise the keyed collection's errors (457 for a key already
// held, 9 for a missing key) to the caller.
// Read next: boBank.h, business/core/boCollection.h.
#pragma once

#include "business/core/boCollection.h"
#include "business/parties/boBank.h"

namespace veltrano {

class boBanks : public boCollection<boBank> {
public:
    boBanks();
};

}  // namespace veltrano
