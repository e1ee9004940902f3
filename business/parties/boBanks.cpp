#include "business/parties/boBanks.h"

namespace veltrano {

// No member traps: only Add, Item and Remove can fail, and they raise.
boBanks::boBanks() : boCollection<boBank>(boCollectionTexts{}, FrameFailures::Raised) {}

}  // namespace veltrano
