// A rights source for screen tests: it grants the letters it was given on any
// program and remembers the last program asked, so a test can check both what
// a screen enables and under which program it asked.
// Read next: app/core/ScreenRights.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/ScreenRights.h"

namespace veltrano::test {

class GrantedLetters : public UserRightsSource {
public:
    explicit GrantedLetters(std::string letters) : letters_(std::move(letters)) {}
    void Initial(std::shared_ptr<daCommon>) override {}
    void GetPermission(std::string_view programId) override { program = programId; }
    bool HasRight(std::string_view letter) const override { return letters_.find(letter) != std::string::npos; }
    std::string program;

private:
    std::string letters_;
};

}  // namespace veltrano::test
