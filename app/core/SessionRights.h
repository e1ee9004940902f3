// The rights source of the running program: the session's logged-in user and
// his UserSecurity (business/security), seen through UserRightsSource so that
// the rights check stays testable without the security objects.
// Read next: ScreenRights.h, business/security/boCurrentSession.h.
#pragma once

#include <memory>
#include <string_view>

#include "app/core/ScreenRights.h"

namespace veltrano {

class boCurrentSession;

class SessionRights final : public UserRightsSource {
public:
    explicit SessionRights(std::shared_ptr<boCurrentSession> session);

    void Initial(std::shared_ptr<daCommon> holder) override;
    void GetPermission(std::string_view programId) override;
    bool HasRight(std::string_view letter) const override;

    const std::shared_ptr<boCurrentSession>& Session() const { return session_; }

private:
    std::shared_ptr<boCurrentSession> session_;
};

}  // namespace veltrano
