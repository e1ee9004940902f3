// veltrano-backup: the stand-alone backup and restore program. It takes no
// arguments; the system database is the installation's (the file PATHS/VOSSYS
// names, or the one the desks share on the installation's server), opened with
// its password. Only the administrator gets in.
#include <QApplication>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/yearend/RestoredYearCarry.h"
#include "backup/BackupRegister.h"
#include "backup/BackupRun.h"
#include "backup/ProgramRunner.h"
#include "backup/frmBackup.h"
#include "backup/frmBackupLogin.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "data/system/SystemDatabaseOpen.h"
#include "data/system/ServerLogin.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/Connection.h"
#include "platform/ui/Captions.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/QtPrompt.h"

int main(int argc, char* argv[]) {
    veltrano::MakeProgramFoldersPrivate(std::cerr);
    veltrano::RemoveAbandonedWorkFiles();  // what a program killed at its work left
    QApplication app(argc, argv);
    using namespace veltrano;
    InstallCaptionSettling();
    QtPrompt prompt;
    InstallPrompt(&prompt);
    struct Uninstall {
        ~Uninstall() { InstallPrompt(nullptr); }
    } uninstall;
    try {
        ApplyInstallationServerSession();
        std::shared_ptr<Connection> system = OpenSystemDatabase();
        if (const std::optional<std::string> why = InstallationNotReadyForBackup(*system)) {
            ShowMessage(*why, Icon::Exclamation, frmBackup::Title());
            return 1;
        }

        frmBackupLogin login(*system);
        if (login.exec() != QDialog::Accepted) return 1;

        BackupWindowOptions options;
        // Backups run as the desks' role; the register of backups, where
        // they go and what they keep, is the administrator's: on a server
        // it is written in a session of his own, his password asked once
        // now and not kept.
        options.systemDatabase = system->ConnectionString();
        system = RegisterSession(system, [](const std::string& question) -> std::optional<std::string> {
            const InputAnswer answer = CurrentPrompt().SecretInput(question, frmBackup::Title());
            if (answer.cancelled) return std::nullopt;
            return answer.text;
        });
        options.systemPassword = SystemDatabasePassword();
        options.dataFolder = DataFolder();
        options.run = RunProgram;
        // The year-end's transfers belong to the main program; the backup
        // program borrows them to carry a restored year forward.
        options.carryForward = [system](const DatabaseEntry& restored) {
            return yearend::CarryRestoredYear({system, restored.comp2FYId, restored.connectionString,
                                               InstallationPasswordFor(restored.connectionString)})
                .message;
        };
        frmBackup window(system, std::move(options));
        window.Load();
        window.show();
        return app.exec();
    } catch (const Error& e) {
        ShowHandlerError(e);
    } catch (const std::exception& e) {
        ShowError(e.what(), frmBackup::Title());
    }
    return 1;
}
