// The entry of the security manager: the main program's Security Manager
// menu item creates one, writes the system database's path and opens the
// window modally on the program's open system database.
// Read next: frmSecurityManager.h.
#pragma once

#include <string>

class QWidget;

namespace veltrano {

class ZRGBL;

class clsInvokeSecManger {
public:
    const std::string& VossysPath() const { return vossysPath_; }
    void SetVossysPath(std::string path) { vossysPath_ = std::move(path); }

    // Shows frmSecurityManager modally on g.gSystemDb (the installation's
    // system database, opened here when g has none: data/system/
    // SystemDatabaseOpen.h), on a server as its administrator role
    // (app/core/AdministratorSession.h), and returns when it has closed. Refuses (with the
    // main window's message) anyone but ADMIN at level 99.
    void OpenQVSecurityManager(ZRGBL& g, QWidget* parent = nullptr);

private:
    std::string vossysPath_;
};

}  // namespace veltrano
