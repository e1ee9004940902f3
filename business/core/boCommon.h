// A small class the business library has always carried and nothing uses: an
// id text and two id members that answer empty. Kept so the library's set of
// classes is complete.
// Read next: boObject.h (the shape real business objects follow).
#pragma once

#include <string>

namespace veltrano {

class boCommon {
public:
    std::string GetMaxId() const { return {}; }
    std::string GenerateId() const { return {}; }

    std::string GetId;
};

}  // namespace veltrano
