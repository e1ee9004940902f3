/*
 * Lays out the certificate form, fills it from the rules object and turns a button click into a
 * report run. The constructor creates the boxes, loads rules_, shows them and then applies the
 * user's rights. A click goes through Collect, the rules' Certificate, which prepares report_, and
 * runReport. Between these steps the boxes and rules_ are separate copies: typed text reaches the
 * rules only through Collect.
 */
#include "app/reports/frmTDSCertificate.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

// Q and S both convert through UTF-8, as Qt's std::string functions do, so text survives the way
// to the rules and back.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

// The object name matters beyond tests: CertificateClicked finds the box to focus by it, so it
// must stay equal to the name the rules use. The form is the parent and deletes the box.
QLineEdit* frmTDSCertificate::Box(const char* name, bool readOnly) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    return box;
}

frmTDSCertificate::frmTDSCertificate(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("TDSCertificate");
    setWindowTitle("Form No.16A");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    txtCName_ = Box("txtCName");
    txtCAddress_ = Box("txtCAddress");
    txtTaxDeductionAcc_ = Box("txtTaxDeductionAcc");
    txtCPANGIR_ = Box("txtCPANGIR");
    txtPName_ = Box("txtPName");
    txtPAddress_ = Box("txtPAddress");
    txtPPANGIR_ = Box("txtPPANGIR");
    cmbNatureOfPayment_ = new QComboBox(this);
    cmbNatureOfPayment_->setObjectName("cmbNatureOfPayment");
    txtDateFrom_ = Box("txtDateFrom");
    txtDateTo_ = Box("txtDateTo");
    // Index 0 becomes "txtQuarter1" and index 3 "txtQuarter4"; Collect uses the same index for the
    // rules' array.
    for (size_t q = 0; q < txtQuarter_.size(); ++q)
        txtQuarter_[q] = Box(("txtQuarter" + std::to_string(q + 1)).c_str());
    txtPlace_ = Box("txtPlace");
    TxtDate_ = Box("TxtDate");
    txtFullName_ = Box("txtFullName");
    txtDesignation_ = Box("txtDesignation");
    txtFromDate_ = Box("txtFromDate");
    txtToDate_ = Box("txtToDate");
    txtTDSCircle_ = Box("txtTDSCircle");
    txtTDSCircle_->hide();
    cmdCertificate_ = new QPushButton("C&ertificate", this);
    cmdCertificate_->setObjectName("cmdCertificate");
    cmdClose_ = new QPushButton("&Close", this);
    cmdClose_->setObjectName("cmdClose");

    auto* grid = new QGridLayout;
    int row = 0;
    // `between` stands between a pair of boxes ("TO" between two dates).
    const auto add = [&](const char* heading, QWidget* a, QWidget* b = nullptr, const char* between = nullptr) {
        grid->addWidget(new QLabel(heading, this), row, 0);
        grid->addWidget(a, row, 1);
        if (between) grid->addWidget(new QLabel(between, this), row, 2);
        // With a text between, the second box moves one column on: the period stands as date,
        // "TO", date in columns 1, 2 and 3, while the payee's name and address take columns 1 and
        // 2.
        if (b) grid->addWidget(b, row, between ? 3 : 2);
        ++row;
    };
    add("Name and address of the person deducting tax", txtCName_, txtCAddress_);
    add("TAX DEDUCTION A/C. NO. OF THE DEDUCTOR", txtTaxDeductionAcc_);
    add("PAN / GIR NO.OF THE DEDUCTOR", txtCPANGIR_);
    add("Name and address of the person to whom payment made or in whose account is credited", txtPName_,
        txtPAddress_);
    add("PAN / GIR NO.OF PAYEE", txtPPANGIR_);
    add("NATURE OF PAYMENT", cmbNatureOfPayment_);
    add("FOR THE PERIOD", txtDateFrom_, txtDateTo_, "TO");
    grid->addWidget(new QLabel("Acknowledgement Nos. of all \nQuarterly Statements of TDS \nunder sub-section(3) of "
                               "section \n200 as provided by TIN Facilitation \nCentre or NSDL web-site",
                               this),
                    row++, 0);
    // Both column headings share one grid row, so only the second call steps the row.
    grid->addWidget(new QLabel("Quarter", this), row, 0);
    grid->addWidget(new QLabel("Acknowledgement No", this), row++, 1);
    for (size_t q = 0; q < txtQuarter_.size(); ++q) add(("Quarter" + std::to_string(q + 1)).c_str(), txtQuarter_[q]);
    add("Place", txtPlace_);
    add("Date", TxtDate_);
    add("Full Name", txtFullName_);
    add("Designation", txtDesignation_);
    add("From", txtFromDate_, txtToDate_, "TO");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCertificate_);
    buttons->addWidget(cmdClose_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    resize(TwipsToPixels(9105), TwipsToPixels(5800));

    // A failed run comes back as an outcome, not as an exception, so its message has to be shown
    // here or the click would seem to do nothing.
    runReport = [](ReportRequest& r) {
        const ReportOutcome outcome = r.Run();
        if (!outcome) ShowMessage(outcome.message, Icon::Information);
    };
    connect(cmdCertificate_, &QPushButton::clicked, this, Guard([this] { CertificateClicked(); }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { close(); }));

    WaitCursor wait;
    // The load must come before ShowBoxes, which takes its texts from the rules. They get today's
    // date without the time.
    rules_.Load(Date::Now().DateOnly());
    ShowBoxes();
    // With security off this block is skipped, so the button stays enabled and printAllowed_ stays
    // true. The print right has no control on this form; its flag is registered by address so that
    // ApplyFormControls can set it like a control.
    if (g_.gSecurityActive) {
        FormControls controls;
        controls.Add({"E", cmdCertificate_}, "E");
        controls.Add({"P", &printAllowed_}, "P");
        ApplyFormControls(g_, controls, kTdsCertificateProgram, SystemDatabasePassword());
        // Has to follow ApplyFormControls, because the box copies the state the button was just
        // given.
        cmbNatureOfPayment_->setEnabled(cmdCertificate_->isEnabled());
    }
}

// Writes only part of the form: the payee's boxes, the quarter numbers, the place and the full
// name are left as they are, so text typed there outlives a call.
void frmTDSCertificate::ShowBoxes() {
    const TdsCertificate& r = rules_;
    txtCName_->setText(Q(r.txtCName));
    txtCAddress_->setText(Q(r.txtCAddress));
    txtTaxDeductionAcc_->setText(Q(r.txtTaxDeductionAcc));
    txtCPANGIR_->setText(Q(r.txtCPANGIR));
    txtDateFrom_->setText(Q(r.txtDateFrom));
    txtDateTo_->setText(Q(r.txtDateTo));
    txtFromDate_->setText(Q(r.txtFromDate));
    txtToDate_->setText(Q(r.txtToDate));
    TxtDate_->setText(Q(r.TxtDate));
    txtDesignation_->setText(Q(r.txtDesignation));
    // Cleared first, or a second call would list the entries twice. The index is set last because
    // Qt selects the first item added to an empty box; a selected value of -1 leaves nothing
    // chosen.
    cmbNatureOfPayment_->clear();
    for (const ComboEntry& e : r.cmbNatureOfPayment.entries) cmbNatureOfPayment_->addItem(Q(e.text));
    cmbNatureOfPayment_->setCurrentIndex(r.cmbNatureOfPayment.selected);
}

void frmTDSCertificate::Collect() {
    TdsCertificate& r = rules_;
    r.txtCName = S(txtCName_);
    r.txtCAddress = S(txtCAddress_);
    r.txtTaxDeductionAcc = S(txtTaxDeductionAcc_);
    r.txtCPANGIR = S(txtCPANGIR_);
    r.txtPName = S(txtPName_);
    r.txtPAddress = S(txtPAddress_);
    r.txtPPANGIR = S(txtPPANGIR_);
    r.txtDateFrom = S(txtDateFrom_);
    r.txtDateTo = S(txtDateTo_);
    for (size_t q = 0; q < txtQuarter_.size(); ++q) r.txtQuarter[q] = S(txtQuarter_[q]);
    r.txtPlace = S(txtPlace_);
    r.TxtDate = S(TxtDate_);
    r.txtFullName = S(txtFullName_);
    r.txtDesignation = S(txtDesignation_);
    r.txtFromDate = S(txtFromDate_);
    r.txtToDate = S(txtToDate_);
    // Only the position is copied back, so the widget must list the entries in the same order as
    // the rules, as ShowBoxes does.
    r.cmbNatureOfPayment.selected = cmbNatureOfPayment_->currentIndex();
}

// Stops before the report when the rules refuse the input. focusTarget then names the box to
// correct; a name that matches no child widget leaves the focus where it is.
void frmTDSCertificate::CertificateClicked() {
    Collect();
    if (!rules_.Certificate(report_)) {
        if (auto* box = findChild<QWidget*>(Q(rules_.focusTarget))) box->setFocus();
        return;
    }
    // Set on each click before the run, since the request carries the print right to whatever
    // shows the report.
    report_.SetPrintAllowed(printAllowed_);
    runReport(report_);
}

// Stores a factory under the menu's name; the form is built, and its rules loaded, each time the
// factory is called. The name is a lookup key and must be kept exactly as spelled.
void RegisterTdsCertificateScreen(zrmdi& window) {
    window.RegisterScreen("mnuRLTDSCetificate", [](zrmdi& w) -> QWidget* {
        WaitCursor wait;
        return new frmTDSCertificate(w.Context());
    });
}

}  // namespace veltrano
