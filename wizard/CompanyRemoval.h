// Taking away a company the wizard made but the user left unfinished: its
// rows in the system database's register and its database, so that nothing
// half-made stays in the company list, in the data folder or on the server,
// and the same location and alias can be used again.
// Read next: CompanyCreation.h (what is made), invokeQVInstallKit.h (when
// it is taken away).
#pragma once

#include <memory>
#include <string>

#include "wizard/CompanyCreation.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// Drops a server database through the administrator's connection, ending
// whatever sessions still use it. Raises when the server refuses.
void DropServerDatabase(const std::string& adminConnectionString, const std::string& adminPassword,
                        const std::string& name);

// Removes `company` from the register in one transaction on `system` (open,
// none pending; on a server, in a session of the administrator's own, signed
// in with the password the creation was given or asked for, else asked):
// its company-year with the groups admitted to it, the
// company with its programs' rights when no other year of it is registered,
// and the financial year when no company-year has it any more. Then removes
// its database: the file with its -wal, -shm and journal, or the server
// database. Every holder on the company's database must be closed first.
// False after a failure, which has been shown: a register that could not be
// changed is left as it was and so is the database it names.
bool RemoveCompany(const CreatedCompany& company, const ServerSetup& server, const std::shared_ptr<daCommon>& system);

}  // namespace veltrano::wizard
