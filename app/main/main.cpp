// The program veltrano: sets a machine up (--install), or starts on the
// banner, logs the user in and opens the main window. Logout brings the
// banner back; Exit ends the program.
//
//   veltrano --install [--admin-password-file FILE] [--reports DIR] [--template FILE] [--templates DIR]
//                      [--manual FILE]
//                      [--alone | [--join] --server HOST] [--port N] [--admin-role ROLE] [--role ROLE]
//                      [--system-database NAME] [--server-admin-password-file FILE] [--role-password-file FILE]
//   veltrano [--login USER --password-file FILE] [--screenshot FILE.png] [--quit-after-show]
//
// --login fills the login dialog and presses OK (the same checks as typing);
// --screenshot saves a picture of the main window once it shows, and
// --quit-after-show ends the program then: together they let a test prove the
// program starts on a machine without a person at it.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "app/core/SessionRights.h"
#include "app/core/ZRGBL.h"
#include "app/main/Installation.h"
#include "app/main/ProgramAssembly.h"
#include "app/main/TerminalPrompt.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmBanner.h"
#include "common/Error.h"
#include "common/FreedMemory.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"
#include "platform/config/IniFile.h"
#include "platform/ui/Captions.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/QtPrompt.h"

namespace {

using namespace veltrano;

struct Options {
    bool install = false;
    InstallOptions installOptions;
    std::optional<std::string> loginUser;
    std::optional<std::string> passwordFile;
    std::string password;  // the first line of passwordFile, read once at the start
    std::optional<std::string> screenshot;
    bool quitAfterShow = false;
};

void Usage(std::ostream& out) {
    out << "usage: veltrano --install [--admin-password-file FILE] [--reports DIR] [--template FILE] [--templates DIR]\n"
           "                        [--manual FILE]\n"
           "                        [--alone | [--join] --server HOST] [--port N] [--admin-role ROLE] [--role ROLE]\n"
           "                        [--system-database NAME] [--server-admin-password-file FILE]\n"
           "                        [--role-password-file FILE]\n"
           "       veltrano [--login USER --password-file FILE] [--screenshot FILE.png] [--quit-after-show]\n";
}

bool Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> value;
        if (a == "--install") o.install = true;
        else if (a == "--quit-after-show") o.quitAfterShow = true;
        else if (a == "--admin-password-file" && (value = next())) o.installOptions.adminPasswordFile = *value;
        else if (a == "--reports" && (value = next())) o.installOptions.reportsFrom = *value;
        else if (a == "--template" && (value = next())) o.installOptions.templateFrom = *value;
        else if (a == "--templates" && (value = next())) o.installOptions.templatesFrom = *value;
        else if (a == "--manual" && (value = next())) o.installOptions.manualFrom = *value;
        else if (a == "--alone") o.installOptions.kind = SetupKind::DeskAlone;
        else if (a == "--join") o.installOptions.kind = SetupKind::JoinServerInstallation;
        else if (a == "--server" && (value = next())) o.installOptions.serverHost = *value;
        else if (a == "--port" && (value = next())) o.installOptions.serverPort = *value;
        else if (a == "--admin-role" && (value = next())) o.installOptions.adminRole = *value;
        else if (a == "--role" && (value = next())) o.installOptions.role = *value;
        else if (a == "--system-database" && (value = next())) o.installOptions.systemDatabase = *value;
        else if (a == "--server-admin-password-file" && (value = next())) o.installOptions.serverAdminPasswordFile = *value;
        else if (a == "--role-password-file" && (value = next())) o.installOptions.rolePasswordFile = *value;
        else if (a == "--login" && (value = next())) o.loginUser = *value;
        else if (a == "--password-file" && (value = next())) o.passwordFile = *value;
        else if (a == "--screenshot" && (value = next())) o.screenshot = *value;
        else return false;
    }
    return o.loginUser.has_value() == o.passwordFile.has_value();
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

void SaveScreenshot(QWidget* window, const std::string& file) {
    QPixmap picture;
    if (QScreen* screen = window->screen()) picture = screen->grabWindow(window->winId());
    if (picture.isNull()) picture = window->grab();
    if (picture.save(QString::fromStdString(file), "PNG"))
        std::cout << "Screenshot: " << file << std::endl;
    else
        std::cerr << "Could not save the screenshot " << file << std::endl;
}

class Program {
public:
    explicit Program(Options options) : options_(std::move(options)) {}

    void StartCycle() {
        frmBanner* banner = StartLoginCycle(Gbl(), [this] { OpenMainWindow(); });
        if (options_.loginUser && !autoLoginUsed_) {
            autoLoginUsed_ = true;
            banner->SetAutoLogin(*options_.loginUser, options_.password);
        }
        QObject::connect(banner, &QObject::destroyed, Guard([this] {
            if (!window_) QApplication::quit();  // Cancel at the login ends the program
        }));
    }

private:
    void OpenMainWindow() {
        ZRGBL& g = Gbl();
        CurrentSession(g);  // the login put a fresh one there; the chooser fills it
        zrmdi* window = nullptr;
        try {
            window = AssembleMainWindow(g);
        } catch (const Error& e) {
            std::cerr << e.Description() << std::endl;  // a registration naming no menu item
            QApplication::quit();
            return;
        }
        window_ = window;
        QObject::connect(window, &zrmdi::exited, Guard([window] {
            window->deleteLater();
            QApplication::quit();
        }));
        QObject::connect(window, &zrmdi::loggedOut, Guard([this, window] {
            window->deleteLater();
            StartCycle();
        }));
        if (options_.screenshot || options_.quitAfterShow) {
            QTimer::singleShot(1500, window, Guard([this, window] {
                if (options_.screenshot) SaveScreenshot(window, *options_.screenshot);
                if (options_.quitAfterShow) {
                    QCoreApplication::exit(0);
                    // A dialog opened after this point would wait for a person.
                    QTimer::singleShot(3000, Guard([] { std::_Exit(0); }));
                }
            }));
        }
        window->Load();
    }

    Options options_;
    QPointer<zrmdi> window_;
    bool autoLoginUsed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    veltrano::KeepFreedMemory();
    veltrano::MakeProgramFoldersPrivate(std::cerr);  // first: --install too may find them open
    veltrano::RemoveAbandonedWorkFiles();  // what a program killed at its work left
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage(std::cerr);
        return 2;
    }
    if (options.install) {
        TerminalPrompt terminal = TerminalPrompt::Standard();
        InstallPrompt(&terminal);
        const int rc = Install(options.installOptions, std::cout, std::cerr);
        InstallPrompt(nullptr);
        return rc;
    }

    if (!IsInstalled()) {
        std::cerr << "This machine is not set up: run scripts/run.sh, or veltrano --install.\n";
        return 1;
    }
    if (options.passwordFile) {
        // Read as the set-up reads its own: a file others may read holds no password.
        try {
            options.password = FirstLineOfPrivateFile(*options.passwordFile);
        } catch (const Error& e) {
            std::cerr << e.Description() << "\n";
            return 1;
        }
    }
    try {
        ApplyInstallationServerSession();
    } catch (const Error& e) {
        std::cerr << e.Description() << "\n";
        return 1;
    }
    if (!HasDisplay()) {
        std::cerr << "No display. Start veltrano from a desktop session, or without one through\n"
                     "a virtual display: xvfb-run -a "
                  << argv[0] << "\n";
        return 3;
    }
    QApplication app(argc, argv);
    // QApplication has just set the process locale from the environment
    // (setlocale(LC_ALL, "")), so under a German or French locale the C
    // library would now read and write "1,5" for one and a half. Numbers
    // stored, exchanged and typed are kept with "." whatever the locale: put
    // the C library's number format back to "C"; the other categories keep
    // the person's settings.
    std::setlocale(LC_NUMERIC, "C");
    app.setQuitOnLastWindowClosed(false);
    // The banner and the login come before the assembled window, which
    // installs the same (once per application).
    InstallCaptionSettling();
    InstallKeyboardEntry();
    QtPrompt prompt;
    InstallPrompt(&prompt);
    Program program(options);
    QTimer::singleShot(0, Guard([&program] { program.StartCycle(); }));
    const int rc = app.exec();
    InstallPrompt(nullptr);
    return rc;
}
