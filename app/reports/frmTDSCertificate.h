// The TDS certificate screen ("Form No.16A", program "R0242"), one instance
// shown by the main window's "&TDS Certificate": the deductor's particulars,
// the payee, the nature of payment, the period, the quarters'
// acknowledgement numbers and the signatory; "C&ertificate" (right "E")
// previews tdscerti.rpt. The rules live in TdsCertificate; the screen copies
// its boxes in before the certificate and shows them after the load.
// Read next: TdsCertificate.h.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "app/reports/TdsCertificate.h"
#include "platform/report/ReportRequest.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;
class zrmdi;

class frmTDSCertificate : public QWidget {
    Q_OBJECT
public:
    explicit frmTDSCertificate(ZRGBL& g, QWidget* parent = nullptr);

    TdsCertificate& Rules() { return rules_; }
    void Collect();
    void ShowBoxes();
    void CertificateClicked();

    // Runs the prepared certificate (the preview); tests replace it.
    std::function<void(ReportRequest&)> runReport;
    ReportRequest& Report() { return report_; }

private:
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    QLineEdit* Box(const char* name, bool readOnly = false);

    ZRGBL& g_;
    TdsCertificate rules_;
    ReportRequest report_;
    QLineEdit *txtCName_, *txtCAddress_, *txtTaxDeductionAcc_, *txtCPANGIR_, *txtPName_, *txtPAddress_,
        *txtPPANGIR_, *txtDateFrom_, *txtDateTo_, *txtPlace_, *TxtDate_, *txtFullName_, *txtDesignation_,
        *txtFromDate_, *txtToDate_, *txtTDSCircle_;
    std::array<QLineEdit*, 4> txtQuarter_{};
    QComboBox* cmbNatureOfPayment_;
    QPushButton *cmdCertificate_, *cmdClose_;
};

void RegisterTdsCertificateScreen(zrmdi& window);

}  // namespace veltrano
