// The main program's user screen: add a user with a hashed password, change
// a user's full name and level, delete a user, show a user. The rules live in
// UserMaintenance; this widget copies fields to and from them and follows the
// mode table (which fields, the lookup button and OK are enabled).
// Read next: UserMaintenance.h.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "app/shell/UserMaintenance.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace veltrano {

class frmUser : public QWidget {
    Q_OBJECT
public:
    // Returns the chosen user id, empty when none was chosen.
    using UserChooser = std::function<std::string()>;

    explicit frmUser(ZRGBL& g, QWidget* parent = nullptr);

    // The list behind the lookup button; by default the lookup list of
    // MstUser (id and full name) on the system database.
    void SetUserChooser(UserChooser chooser) { chooser_ = std::move(chooser); }
    UserMaintenance& Rules() { return rules_; }

signals:
    // The text for the main window's help panel: the focused field's tag,
    // empty for the buttons, "Ready" when the screen is left or closed.
    void helpText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SwitchMode(UserMode mode);
    void ApplyModeState();
    void ToScreen();
    void FromScreen();
    void LeaveUserId();
    void ChooseUser();
    void PressOk();
    void Focus(UserField field);
    std::string DefaultChooser();

    ZRGBL& g_;
    UserMaintenance rules_;
    UserChooser chooser_;
    QLineEdit* txtUserID_;
    QPushButton* cmdLookup_;
    QLineEdit* txtFullName_;
    QLineEdit* txtPassword_;
    QLineEdit* txtConfirm_;
    QComboBox* cmbLevel_;
    QPushButton* modeButtons_[4];
    QPushButton* cmdOK_;
    bool modeChosen_ = false;
};

}  // namespace veltrano
