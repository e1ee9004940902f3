/*
 * Answers the rights check by passing each question to the session object, whose user's
 * UserSecurity holds the rights, so this class keeps no rights of its own.
 */
#include "app/core/SessionRights.h"

#include <utility>

#include "app/core/ZRGBL.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstUser.h"
#include "business/security/boUserSecurity.h"

namespace veltrano {

SessionRights::SessionRights() : session_(std::make_shared<boCurrentSession>()) {}

SessionRights::SessionRights(std::shared_ptr<boCurrentSession> session) : session_(std::move(session)) {}

void SessionRights::Initial(std::shared_ptr<daCommon> holder) {
    session_->User()->UserSecurity()->Initial(std::move(holder));
}

void SessionRights::GetPermission(std::string_view programId) { session_->GetPermission(programId); }

bool SessionRights::HasRight(std::string_view letter) const {
    return session_->User()->UserSecurity()->HasRight(letter);
}

bool SessionRights::RefusedByYear(std::string_view letter) const {
    return session_->User()->UserSecurity()->RefusedByYear(letter);
}

// The cast gives null both for an empty gCurrentSession and for a source of another kind, so both
// get a new session here. The reference returned lives only as long as something still holds that
// session; replacing gCurrentSession can end it.
boCurrentSession& CurrentSession(ZRGBL& g) {
    auto rights = std::dynamic_pointer_cast<SessionRights>(g.gCurrentSession);
    if (!rights) {
        rights = std::make_shared<SessionRights>();
        g.gCurrentSession = rights;
    }
    return *rights->Session();
}

}  // namespace veltrano
