// The company chooser "List of Companies": the active companies of the
// system database and the active financial years of the selected one
// (Comp2FY joined with MstFY); with security on, only those the user is
// admitted to (the administrator sees all), checked again by Select. Select opens the chosen company-year's
// database on its engine (Comp2FY.ConnectionString, kind by DBType), loads
// Par into the context, writes the company and year into the login context
// and switches the main window's menus on. The main window shows it modally
// at its load and from Select Company; Close and Esc only hide it. New
// runs the new-company wizard the program handed to the main window, for the
// administrator alone, and lists the companies again afterwards.
//
// The screens of the company open before are closed first; when one refuses
// nothing changes and the chooser stays open. A company whose Par holds no
// row gets the company settings screen (zrmdi::ShowCompanySettings); it
// opens once that screen stored the row, and stays closed after Cancel: its
// settings are missing.
// Read next: MainWindow.h (the window it reports to), app/core/ZRGBL.h
// (FillCompanyList, FillYearList, LoadCompanyParameters).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <QDialog>

class QListWidget;
class QPushButton;

namespace veltrano {

class Connection;

// The New button's tip for a user who is not the administrator.
inline constexpr std::string_view kNewCompanyAdministratorOnly = "Only the administrator makes a new company.";

class zrmdi;

inline constexpr const char* kNoCompanyYear = "Please create a new Company.";
inline constexpr const char* kNoDatabaseLocation =
    "Database location not available. Please contact your system administrator";
inline constexpr const char* kCompanyYearNotAdmitted =
    "You have no rights in this company and year. Please contact your system administrator";
inline constexpr const char* kCompanySettingsMissing =
    "The settings of this company are missing. The company cannot be opened. Please contact your system "
    "administrator";

// Before the reason (FailureText), when the system database cannot give the
// companies or years: the chooser lists nothing rather than "no company".
inline constexpr const char* kCompaniesUnread =
    "The companies and their years could not be read from the system database, so none can be chosen now.\n\n";

class frmCompany : public QDialog {
    Q_OBJECT
public:
    explicit frmCompany(zrmdi& window);

    // Refills the company list; the first company is selected and its years
    // listed. A read that fails leaves both lists empty, says so
    // (kCompaniesUnread and the reason) and returns false.
    bool FillCompanies();
    // Refills the year list of `companyId`; the last year (highest FYId) is selected.
    void FillYears(const std::string& companyId);
    // Opens the selected company-year. True when it is open and the menus are on.
    bool Select();
    // Runs the new-company wizard (administrator only) with the chooser out
    // of the way, then lists the companies again. A chooser that was showing
    // asks to be shown again (TakeShowAgain) once its modal run has ended.
    void New();
    // True once after New hid a showing chooser and the wizard ended well.
    bool TakeShowAgain() { return std::exchange(showAgain_, false); }
    // Close and Esc only hide the chooser: shown again, it offers its lists
    // and choices as they were left. After a company has been opened or
    // closed the next showing lists them afresh.
    bool ListsKept() const { return listsKept_; }
    void ForgetLists() { listsKept_ = false; }

    // Text after the last "=" of a connect string (the whole string without one).
    static std::string DataSourceFromConnect(std::string_view connect);
    // Text between the first "DATABASE=" (any case) and the next ";".
    static std::string DatabaseFromConnect(std::string_view connect);

protected:
    // Closing the chooser (Close, Esc, a Select that opened a company, the
    // main window closing it) cancels a pending showing again.
    void done(int result) override;

private:
    void WriteDataSource(const std::string& connectionString);
    void EnableNew();
    void BringUpToDate(Connection& db);

    zrmdi& window_;
    QListWidget* lvwCompany_;
    QListWidget* lvwFY_;
    QPushButton* cmdNew_;
    QPushButton* cmdSelect_;
    QPushButton* cmdClose_;
    bool listsKept_ = false;
    bool showAgain_ = false;
};

// The data source "QV_<database>" of a server company year, written once
// (an existing one is left as it is); no password is written. The company
// chooser writes it when a year opens, the year-end screen when it makes one.
void WriteCompanyDataSource(const std::string& connectionString, const std::string& sqlServer);

}  // namespace veltrano
