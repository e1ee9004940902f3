// What the wizard's steps share once the settings step has made the
// company: the company itself, the holder on its database (open, with no
// transaction pending when a step opens; each step's Next runs one
// transaction of its own on it), and where the templates are.
// Read next: invokeQVInstallKit.h (who fills it), CompanyCreation.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "wizard/CompanyCreation.h"

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

struct COMPGBL {
    CreatedCompany company;
    std::shared_ptr<daCommon> gCompanyCommon;
    std::string gApplicationPath;
    std::filesystem::path templatesFolder;
};

// A holder on the company's database, open; the server kind signs in as the
// product role with its password.
std::shared_ptr<daCommon> OpenCompanyHolder(const CreatedCompany& company, const ServerSetup& server);

}  // namespace veltrano::wizard
