// A plain keyed list of customer records: nothing reads it from the
// database, and its members raise the keyed collection's errors (457 for a
// key already held, 9 for a missing key) to the caller.
// Read next: boCustomer.h, business/core/boCollection.h.
#pragma once

#include "business/core/boCollection.h"
#include "business/parties/boCustomer.h"

namespace veltrano {

class boCustomers : public boCollection<boCustomer> {
public:
    boCustomers();
};

}  // namespace veltrano
