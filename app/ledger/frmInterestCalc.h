// The interest calculation screen: the account picker (without Select All),
// the interest date and the Total Days divisor, the 15H / No TDS panel and
// the two statements. Rules are in InterestRules and InterestReports.
// Read next: InterestRules.h, InterestReports.h.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ledger/InterestRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridModel;
class GridView;
class ReportRequest;
class frmAccountPicker;

class frmInterestCalc : public QWidget {
    Q_OBJECT
public:
    explicit frmInterestCalc(ZRGBL& g, QWidget* parent = nullptr);
    ~frmInterestCalc() override;

    frmAccountPicker& Picker() { return *picker_; }
    GridModel& ExemptionGrid() { return *grid_; }
    const std::string& SessionKey() const { return session_; }
    // What the outputs do with each prepared request (tests record it);
    // false when the statement failed, which ends the output there.
    std::function<bool(ReportRequest&)> runReport;

    void Calculate();
    void Show15H();
    void MarkAll();
    void Save15H();
    void Close15H();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Leaving the date box rewrites a date as "dd/MM/yyyy" and empties any
    // other text, so the computation reports the missing date.
    void DateLeft();
    bool placed_ = false;
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    // The printer a window output took from the registry; the printer
    // output prints there after one (the system's default before).
    std::string printerDriver_, printerName_, printerPort_;
    void Output(int destination);
    struct InterestOutput OutputRequest() const;

    ZRGBL& g_;
    std::string session_;
    frmAccountPicker* picker_ = nullptr;
    std::unique_ptr<GridModel> grid_;
    // Each shown account row's change counter, by code: a save requires it.
    std::map<std::string, std::int64_t> shownCounts_;
    GridView* ss15H_ = nullptr;
    QGroupBox* pan15H_ = nullptr;
    QLineEdit* TxtDate_ = nullptr;
    QLineEdit* txtTotalDays_ = nullptr;
    QCheckBox* chkInterestOption_ = nullptr;
    QCheckBox* chkPrintDate_ = nullptr;
    QComboBox* cmbtofile_ = nullptr;
    QPushButton* cmdcalculate_ = nullptr;
    QPushButton* cmd15h_ = nullptr;
};

}  // namespace veltrano
