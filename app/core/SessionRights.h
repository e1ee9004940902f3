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
class ZRGBL;

class SessionRights final : public UserRightsSource {
public:
    // A fresh session: the login fills its user, the company chooser its
    // company and year.
    SessionRights();
    explicit SessionRights(std::shared_ptr<boCurrentSession> session);

    void Initial(std::shared_ptr<daCommon> holder) override;
    void GetPermission(std::string_view programId) override;
    bool HasRight(std::string_view letter) const override;
    bool RefusedByYear(std::string_view letter) const override;

    const std::shared_ptr<boCurrentSession>& Session() const { return session_; }

private:
    std::shared_ptr<boCurrentSession> session_;
};

// The session object behind g.gCurrentSession, created on first use (a rights
// source of another kind is replaced).
boCurrentSession& CurrentSession(ZRGBL& g);

}  // namespace veltrano
