// The writes of users, groups, members, rights and admissions on a server
// installation (the security manager, the new year): the desks' role only
// reads them, so for as long as such work runs the program's system
// database session is the server administrator's, whose password is asked
// in a hidden box (unless the caller holds it or libpq's password file gives
// it) and forgotten when the work ends. A system database in a file is used
// as it is.
// Read next: data/system/SystemDatabaseOpen.h (the administrator's session),
// data/system/ServerAdministration.h (what the desks' role may do).
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace veltrano {

class Connection;
class ZRGBL;

class AdministratorSession {
public:
    // `title` captions the password box and the refusal.
    AdministratorSession(ZRGBL& g, std::string title) : g_(g), title_(std::move(title)) {}
    AdministratorSession(const AdministratorSession&) = delete;
    AdministratorSession& operator=(const AdministratorSession&) = delete;
    // Puts the desks' session back.
    ~AdministratorSession();

    // Makes g.gSystemDb the administrator's session on a server; true at
    // once for a file. False when the password was not given or the server
    // refused it; the reason has been shown. `password` is the caller's to
    // hold for the one operation: used when given, set when asked here.
    bool Open();
    bool Open(std::string& password);

private:
    ZRGBL& g_;
    std::string title_;
    std::shared_ptr<Connection> desks_;
};

}  // namespace veltrano
