// The New Company dialog of the main program's own company register: name,
// abbreviation, financial-year dates and the location of the new database;
// OK makes the database from the template and registers it (clsCompanies,
// clsCompany). Nothing in the main window opens it; it is kept for callers
// that register a company without the wizard.
// Read next: clsCompanies.h.
#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace veltrano {

class ZRGBL;

class frmNewCompany : public QDialog {
    Q_OBJECT
public:
    explicit frmNewCompany(ZRGBL& g, QWidget* parent = nullptr);

    // The year code of two days: "0506" for 2005 and 2006.
    static QString YearCode(const QDate& first, const QDate& last);

private:
    void UpdateYearCode();
    void ChooseLocation();
    void CreateCompany();

    ZRGBL& g_;
    QLineEdit* txtCompanyName_;
    QLineEdit* txtAbbr_;
    QDateEdit* txtFYFrom_;
    QDateEdit* txtFYTo_;
    QLineEdit* txtFY_;
    QLineEdit* txtLocation_;
};

}  // namespace veltrano
