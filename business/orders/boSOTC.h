// One term of a sales order (table SOTC): a line of text that is a
// commercial ("CT") or payment ("PT") term, as its creator typed it. The
// order's Add gives it SOId and SOTCId; Edit and Delete address the term's
// own row by SOTCId, and an empty SOTCId is refused before anything is
// written.
// Read next: boSOTCs.h, boSO.h, data/orders/daSOTC.h.
#pragma once

#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boSOTC : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    std::string Narration;
    std::string AttributeType;
    std::string SOId;
    std::string SOTCId;
};

}  // namespace veltrano
