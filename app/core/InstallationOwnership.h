// A server installation set up by an earlier version left the desks' role
// levers over the system database: the register, the settings and the
// backup register were theirs to write, and on the oldest the database and
// its tables were the desks' role's own. The first time the administrator
// starts the program (or the security manager) on such an installation, the
// whole system database is put under the administrator's role in one
// transaction (data/system/ServerAdministration.h,
// PutSystemDatabaseUnderAdministrator) and he is told so; afterwards there
// is nothing left to do and nothing is asked. Desks keep working through it:
// they only read there.
// Read next: AdministratorSession.h (the administrator's session).
#pragma once

#include <string>

namespace veltrano {

class ZRGBL;

// The message that reports the move; %1 the server administrator's role,
// %2 the desks' role.
inline constexpr const char* kInstallationMovedText =
    "This installation was set up by an earlier version of the program. Its system database now belongs to the "
    "server's administrator role %1: the company register, the settings, the users and rights and the backup "
    "register are his to write, and the desks' role %2 only reads them.";

// Said after it when the move removed code the program did not make; %1
// the list of what went.
inline constexpr const char* kInstallationCodeRemovedText =
    " The program did not make the following, which could have run with the administrator's rights; it was removed: "
    "%1.";

// Said when the move cleared the database's own settings; %1 their list.
inline constexpr const char* kInstallationSettingsClearedText =
    " The system database held settings of its own for the sessions in it, which could have changed who the "
    "administrator's sessions are or what they do; they were cleared: %1.";

// On a server installation whose system database still leaves the desks'
// role a lever, moves it as above: in g's session when that is the
// administrator's already, else in one of his own whose password is asked
// (AdministratorSession, `title` its caption). Nothing for a system database
// in a file or one already moved. False when the move was needed and not
// made; the reason has been shown and the installation is as it was.
bool PutInstallationUnderAdministrator(ZRGBL& g, const std::string& title);

}  // namespace veltrano
