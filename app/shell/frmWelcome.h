// The login dialog "Welcome": reads the INI file (server, system database),
// proposes the last user from the registry, and on OK opens the system
// database, checks the user against MstUser (active users only, the typed
// password against the stored Argon2id hash), checks the program's version
// and folder against the system database's settings, fills the login part of
// the session context, remembers the user, then opens the main window and
// fills the login context's user. Every refusal leaves the dialog open; an
// unknown user, an inactive one and a wrong password all read "Invalid User".
// Read next: frmBanner.h (which shows it), app/core/ZRGBL.h (the context).
#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;

inline constexpr const char* kInvalidUser = "Invalid User";
inline constexpr const char* kInvalidVersion = "Invalid Version of Program. Please contact system administrator";
inline constexpr const char* kInvalidRootPath = "Invalid Root Path of Program. Please contact system administrator";
inline constexpr const char* kLastUserKey = "SOFTWARE\\VELTRANO\\Default";
inline constexpr const char* kLastUserValue = "Last User";

class frmWelcome : public QDialog {
    Q_OBJECT
public:
    explicit frmWelcome(ZRGBL& g, QWidget* parent = nullptr);

    // Shows the main window after a good login; returns once its load (and
    // the company chooser in it) is done. Nothing is shown when unset.
    void SetOpenMainWindow(std::function<void()> open) { openMainWindow_ = std::move(open); }

    // The OK button's work. True when the user is logged in (the dialog is
    // then accepted); false after a refusal, shown through the prompt. A
    // failure while the main window loads is thrown on after the login is
    // complete (the button's handler guard shows it; the window stays up).
    bool Login();

protected:
    // The box takes the keyboard as it appears, in the User ID (or, with the
    // last user filled in, the password), so what is typed at once lands
    // there and not in the banner behind it.
    void showEvent(QShowEvent* event) override;
    // The window system may give the box the keyboard only after it shows,
    // and Qt then puts it in the first field: the first activation puts it
    // back in the box expected typed.
    void changeEvent(QEvent* event) override;

private:
    void Load();
    void FocusExpectedBox();

    ZRGBL& g_;
    std::function<void()> openMainWindow_;
    QLabel* date_;
    QLineEdit* userId_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool activated_ = false;
};

}  // namespace veltrano
