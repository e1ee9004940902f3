// The banner the main program starts on: it moves the predecessor's settings
// once (RegModule), shows "Ver. No. " and the version, and on its first
// activation in a login cycle shows the login dialog modally, then closes.
// Cancel at the login therefore ends the program; Logout starts a new cycle
// through StartLoginCycle.
// Read next: frmWelcome.h (the login), RegModule.h (the migration).
#pragma once

#include <functional>
#include <string>

#include <QDialog>

class QLabel;

namespace veltrano {

class ZRGBL;

class frmBanner : public QDialog {
    Q_OBJECT
public:
    frmBanner(ZRGBL& g, std::function<void()> openMainWindow, QWidget* parent = nullptr);

    // Fills the login dialog and presses OK as soon as it shows (unattended
    // runs). The password is kept in memory only for that moment.
    void SetAutoLogin(std::string userId, std::string password);

    // The login cycle's step: shows the login once per cycle, then closes.
    void Activate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceLoginBox(QWidget& login) const;

    ZRGBL& g_;
    std::function<void()> openMainWindow_;
    QLabel* version_;
    std::string autoUser_;
    std::string autoPassword_;
    bool autoLogin_ = false;
};

// A new login cycle: clears gBannerShown and shows a banner that deletes
// itself when closed (the program's start and Logout).
frmBanner* StartLoginCycle(ZRGBL& g, std::function<void()> openMainWindow);

}  // namespace veltrano
