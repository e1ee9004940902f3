// The ledger screen in its three modes: the ledger of chosen accounts (107),
// the trial balance (110) and the schedule of balances (121). The mode is
// the context's gScreenMode when the screen is made; every menu click makes
// a new screen with its own work session. Rules are in LedgerRules.
// Read next: LedgerRules.h, frmAccountPicker.h.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/ledger/LedgerRules.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veltrano {

class ReportRequest;
class frmAccountPicker;

class frmLedger : public QWidget {
    Q_OBJECT
public:
    explicit frmLedger(ZRGBL& g, QWidget* parent = nullptr);
    ~frmLedger() override;

    LedgerRules& Rules() { return rules_; }
    frmAccountPicker& Picker() { return *picker_; }
    // What the outputs do with a prepared request (tests record it); by
    // default it runs and reports a failure.
    std::function<void(ReportRequest&)> runReport;

    // The choices of the screen as an output request.
    LedgerOutput Output() const;
    LedgerPeriod Period() const;

protected:
    // Every instance opens at the top left corner of the main window's
    // client area, even beside another open one.
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    bool Prepare();
    // An output before any preparation of this screen prepares first, with
    // the choices on the screen; false when the preparation was refused.
    bool EnsurePrepared();
    void ToWindow();
    void ToPrinter();
    void ToFile();
    void SummaryClicked(bool on);

    ZRGBL& g_;
    LedgerRules rules_;
    frmAccountPicker* picker_ = nullptr;
    QPushButton* cmdledger_ = nullptr;
    QPushButton* cmdonscreen_ = nullptr;
    QPushButton* cmdtoprinter_ = nullptr;
    QPushButton* cmdtofile_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QComboBox* cmbtofile_ = nullptr;
    QLabel* lblwidth_ = nullptr;
    QGroupBox* fradate_ = nullptr;
    QRadioButton* optdate_[3] = {};
    QDateEdit* txtForDate_ = nullptr;
    QDateEdit* txtFromDate_ = nullptr;
    QDateEdit* txtToDate_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QComboBox* cmbCrDr_ = nullptr;
    QLineEdit* txtSchedule_ = nullptr;
    QCheckBox* chkprintdate_ = nullptr;
    QCheckBox* chkprintpage_ = nullptr;
    QCheckBox* chkConsolidated_ = nullptr;
    QCheckBox* chkNarration_ = nullptr;
    QCheckBox* chkEachOnNewPage_ = nullptr;
    QCheckBox* chkTFormat_ = nullptr;
    QCheckBox* chkSummary_ = nullptr;
    // The printer a Window output set for printing from its window; a
    // Printer output of this screen goes there too, and to the machine's
    // default before any Window output.
    std::string printerDriver_, printerName_, printerPort_;
};

}  // namespace veltrano
