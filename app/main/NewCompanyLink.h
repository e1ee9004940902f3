// Hands the new-company wizard to the main window: the wizard library lies
// beside the shell, so the program joins the two. The wizard reads its
// templates from <root>/Templates, or from the folder of the setting
// NEWCOMPWIZ/NCWIZPATH when the root has none, and the empty company file
// from the INI's PATHS/EMPTY. Without templates New says where it looked.
// Read next: wizard/invokeQVInstallKit.h, app/shell/frmCompany.h (New).
#pragma once

#include <filesystem>
#include <string>

#include "wizard/CompanyCreation.h"

namespace veltrano {

class ZRGBL;
class zrmdi;

// The folder whose Templates the wizard reads: the root when it holds
// Templates, else the setting's folder when that does; empty when neither
// does.
std::filesystem::path WizardFolderOf(const ZRGBL& g);
// What the chooser's New says when WizardFolderOf finds nothing: the
// folders it looked in and how to get the templates.
std::string MissingTemplatesText(const ZRGBL& g);

// The server the company databases are made on: the INI's server and port,
// an administrator role (setting NEWCOMPWIZ/ADMINROLE, "postgres" without
// one) and the product's role that owns them. The year-end screen makes the
// next year's database there too.
wizard::ServerSetup ServerSetupOf(const ZRGBL& g);

void RegisterNewCompanyWizard(zrmdi& window);

}  // namespace veltrano
