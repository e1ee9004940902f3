// The login context of the main program: the logged-in user (only sUserID,
// upper case, and Level filled), the open company (only CompanyId) and the
// open financial year (only FYId), and the way to the user's rights. The
// login fills the user, the company chooser the company and year; the screen
// rights check hands the user's UserSecurity a holder of the system
// database, calls GetPermission with the screen's program id and then asks
// HasRight once per control.
//
// Every object-valued property reads as an empty object when nothing was
// set, so a read never gives nullptr; setting one replaces the whole object.
// Read next: boUserSecurity.h (the rights rule), boMstUser.h.
#pragma once

#include <memory>
#include <string_view>

namespace veltrano {

class boMstComp;
class boMstFY;
class boMstProg;
class boMstUser;
class boPar;

class boCurrentSession {
public:
    // Held for callers that want to keep the open program; the rights check
    // does not consult it.
    std::shared_ptr<boMstProg> ProgramID();
    void SetProgramID(std::shared_ptr<boMstProg> program);
    // The open company's parameter record, for callers that want to keep it
    // with the session; nothing here fills or consults it.
    std::shared_ptr<boPar> Parameter();
    void SetParameter(std::shared_ptr<boPar> parameter);
    std::shared_ptr<boMstUser> User();
    void SetUser(std::shared_ptr<boMstUser> user);
    std::shared_ptr<boMstFY> FYear();
    void SetFYear(std::shared_ptr<boMstFY> year);
    std::shared_ptr<boMstComp> Company();
    void SetCompany(std::shared_ptr<boMstComp> company);

    // Recomputes inside User()->UserSecurity() the rights of the user on
    // `varProgId` in the open company and year. UserSecurity must have been
    // given a holder first; the rights are then read through HasRight.
    void GetPermission(std::string_view varProgId);

private:
    std::shared_ptr<boMstProg> program_;
    std::shared_ptr<boPar> parameter_;
    std::shared_ptr<boMstUser> user_;
    std::shared_ptr<boMstFY> year_;
    std::shared_ptr<boMstComp> company_;
};

}  // namespace veltrano
