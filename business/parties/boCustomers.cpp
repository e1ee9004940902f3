#include "business/parties/boCustomers.h"

namespace veltrano {

// No member traps: only Add, Item and Remove can fail, and they raise.
boCustomers::boCustomers() : boCollection<boCustomer>(boCollectionTexts{}, FrameFailures::Raised) {}

}  // namespace veltrano
