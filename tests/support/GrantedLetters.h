// A rights source for screen tests: it grants the letters it was given on any
// program (or, where given, the letters of that program alone) and remembers
// the last program asked, so a test can check both what a screen enables and
// under which program it asked.
// Read next: app/core/ScreenRights.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/ScreenRights.h"

namespace veltrano::test {

class GrantedLetters : public UserRightsSource {
public:
    using PerProgram = std::map<std::string, std::string, std::less<>>;
    explicit GrantedLetters(std::string letters, PerProgram perProgram = {})
        : letters_(std::move(letters)), perProgram_(std::move(perProgram)) {}
    void Initial(std::shared_ptr<daCommon>) override {}
    void GetPermission(std::string_view programId) override { program = programId; }
    bool HasRight(std::string_view letter) const override {
        const auto own = perProgram_.find(program);
        return (own == perProgram_.end() ? letters_ : own->second).find(letter) != std::string::npos;
    }
    std::string program;

private:
    std::string letters_;
    PerProgram perProgram_;
};

}  // namespace veltrano::test
