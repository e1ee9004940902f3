// Form No.16A, the certificate of tax deducted at source the company gives
// for one nature of payment and one period, without its window: the boxes
// filled from Par and the natures of payment when the screen opens, the date
// checks, and the eighteen formulas of "tdscerti.rpt" written onto the main
// window's report control. Every typed text reaches a formula through
// FormulaString, so a place "St. John's" cannot end its literal early; a
// date box that is not "dd/MM/yyyy" is refused with the same message as a
// blank one. The payee's boxes feed nothing: the certificate prints one page
// per payee of the chosen nature from the TDS lines of the journal.
// Read next: frmTDSCertificate.h, reports/tdscerti.rpt.
#pragma once

#include <array>
#include <string>

#include "app/core/ZRGBL_Fillers.h"
#include "common/Date.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

inline constexpr const char* kTdsCertificateProgram = "R0242";

class TdsCertificate {
public:
    explicit TdsCertificate(ZRGBL& g) : g_(g) {}

    // The load: Par's particulars and period, the natures of payment (the
    // first chosen), today's date in TxtDate.
    void Load(const Date& today);

    std::string txtCName, txtCAddress, txtTaxDeductionAcc, txtCPANGIR;
    std::string txtPName, txtPAddress, txtPPANGIR;
    ComboList cmbNatureOfPayment;
    std::string txtDateFrom, txtDateTo;  // the printed period
    std::array<std::string, 4> txtQuarter;
    std::string txtPlace, TxtDate, txtFullName, txtDesignation = "Partner";
    std::string txtFromDate, txtToDate;  // the range handed over as dates
    std::string txtTDSCircle;            // never filled
    double tdsRate = 0;

    // The checks, To first: false after the message, with `focusTarget`
    // naming the box at fault.
    bool ValidateDates();
    std::string focusTarget;

    // Validates, then sets the file, binds three tables and writes the
    // formulas, title and printer onto `report`; false when refused.
    bool Certificate(ReportRequest& report);

private:
    ZRGBL& g_;
};

}  // namespace veltrano
