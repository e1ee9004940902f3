// The main program's session context: who is logged in, which company-year is
// open, the open system and company databases, the financial year's dates and
// code, the report folder, the company's feature switches read from Par, and
// the values screens and lookup dialogs hand to each other. There is one
// context for the run (Gbl()); the global routines read it, and tests build
// their own ZRGBL and pass it in.
//
// The routines of the context itself live here too: loading the company
// parameters, the spaced company name of report headings, the company and
// year lists of the chooser, the settings reader and the login checks, the
// password check, screen rights and the close question (ZRGBL_Settings.cpp).
// Read next: ZRTRANS.h (posting, voucher numbers, event log), DocNoScheme.h
// (document ids), ScreenRights.h (the rights interface screens hand over).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"
#include "platform/db/Connection.h"

namespace veltrano {

class UserRightsSource;
struct ScreenControl;

// One bank-details record handed between the account master screen and the
// bank details screen (columns of BankMaster).
struct BankInfo {
    std::string accountcode;
    std::string accountno;
    std::string bankcode;
    std::string bankname;
    std::string branchmanager;
    std::string address1;
    std::string address2;
    std::string address3;
    std::string address4;
    std::string telephone;
    std::string telex;
    std::string fax;
    std::string notes;
};

// What LoadCompanyParameters found.
enum class ParLoad {
    Loaded,   // the company parameters are set
    Missing,  // Par holds no row: the caller shows the company settings screen
    Failed,   // a database error or a broken row; the message was shown
};

// An item of the company chooser's lists: key and text.
struct ListEntry {
    std::string key;
    std::string text;
};

inline constexpr int kExtLookupSlots = 11;

class ZRGBL {
public:
    // --- session and databases ---
    std::string gUserId;           // upper-cased login id; the event log's user
    int gUserLevel = 0;            // 99 is the administrator
    std::shared_ptr<UserRightsSource> gCurrentSession;  // the rights check asks it
    bool gSecurityActive = false;  // SECURITY/ACTIVE upper-cased is "Y"
    std::string gFormCloseCnf;     // APPLICATION/FORMCLOSECNF: "N", "U", "D" or other
    // INI PATHS/VOSSYS: the system database file of a desk alone; every desk
    // writes it, as the data folder (reports, templates, file companies) is
    // found from it. Where the system database is, gSystemDb tells.
    std::string gVossysPath;
    std::string gRootPath;         // see RootPathOf
    std::string gSqlServer;        // INI GLOBAL/SERVER
    std::shared_ptr<Connection> gSystemDb;
    std::string gConnectionString;  // of the company database
    std::string gDBType;            // "ACC" or "SQL" (Comp2FY.DBType; empty reads as "ACC")
    std::string gComp2FYId;
    std::shared_ptr<Connection> gCompanyDb;
    std::string gReportPathIni;  // INI PATHS/REPORT as read
    std::string gReportPath;     // the report folder, ending in a separator

    // --- company parameters (LoadCompanyParameters) ---
    std::string gCompanyName;
    std::string gCompanyNameSpaced;
    Date gFYFrom;       // first day of the open financial year
    Date gFYTo;         // last day
    int gYearCode = 0;  // 2007-08 gives 708: the year column of every document and posting
    std::string gNextFYDB;
    std::string gMemoCaption;
    std::int32_t gDocSortOn = 0;
    bool gServicesInvoice = false;
    bool gPServicesInvoice = false;
    bool gFreeDescInvoice = false;
    bool gPFreeDescInvoice = false;
    bool gAllowSalesWithoutPurchase = false;
    bool gDNReqd = false;
    int gGraceCreditDays = 0;
    int gCreditLockOption = 0;

    // --- values handed between screens ---
    bool gBannerShown = false;
    int gScreenMode = 0;

    // --- lookup arguments and results ---
    std::string gLookupTable, gLookupCodeField, gLookupNameField, gLookupCriteria, gLookupDbPath;
    std::string gLookupCode, gLookupName;
    std::array<std::string, kExtLookupSlots> gExtLookupFields{};
    int gExtLookupFieldCount = 0;
    std::string gExtLookupFrom, gExtLookupWhere, gExtLookupGroupBy, gExtLookupHaving, gExtLookupOrderBy;
    bool gExtLookupDistinct = false;
    std::array<std::string, kExtLookupSlots> gExtLookupFilterFields{};
    int gExtLookupFindIndex = 0;
    std::array<std::string, kExtLookupSlots> gExtLookupResult{};
    std::string gItemLookupCode, gItemLookupName;
    std::string gBillLookupKind, gBillLookupAccount, gBillLookupVoucherNo, gBillLookupVoucherType;
    std::string gBillLookupBillNo;
    int gBillLookupBillYear = 0;
    double gBillLookupAmount = 0;
    BankInfo gBankInfo;

    // --- routines of the context ---

    // Reads the Par row of gCompanyDb into the company parameters. The
    // parameters are cleared first, so a company whose Par is empty or broken
    // never shows the previous company's name, year or dates. A database error
    // or a row without its name or year dates shows "<number> <description>"
    // with an exclamation icon and returns Failed with the parameters cleared.
    ParLoad LoadCompanyParameters();
    // Empties every company parameter (Close Company, and before each load).
    void ClearCompanyParameters();
    // Close Company: the company parameters, the company database and its kind.
    void CloseCompany();

    // "2007-2008": the main window's year panel; empty when no year is loaded.
    std::string FinancialYearPanelText() const;
    // gFYFrom/gFYTo as "dd/MM/yyyy".
    std::string FYFromText() const;
    std::string FYToText() const;
    // True when gDBType upper-cased is "SQL".
    bool IsServerKind() const;

    // gCompanyName with each non-blank character followed by a blank and each
    // blank written as four blanks ("AB C" gives "A B     C ").
    std::string SpaceOutCompanyName() const;

    // Active companies of the system database (key CompanyID, text
    // CompanyName), in the order read; with security on, only those with a
    // year the user is admitted to (CompanyYearsAdmitted).
    std::vector<ListEntry> FillCompanyList() const;
    // Active financial years of the company (key Comp2FYId, text FYName),
    // ordered by MstFY.FYId, narrowed like the companies; the chooser selects
    // the last one.
    std::vector<ListEntry> FillYearList(std::string_view companyId) const;
    // The company-years the user may open, read afresh from gSystemDb:
    // nothing (every one) while security is off and for the administrator,
    // else those the security manager admits him to
    // (business/security/CompanyAdmission.h). A failing read raises.
    std::optional<std::set<std::string>> CompanyYearsAdmitted() const;
    // The chooser's check at the opening itself, so a year that was listed
    // before the admission was taken away does not open.
    bool MayOpenCompanyYear(std::string_view comp2FYId) const;
    // "ADMIN" at level 99: the one user every door admits.
    bool IsAdministrator() const;

    // The setting's value, trimmed; "" when there is none. A blank filter
    // does not filter; the first value row read is used.
    std::string GetSetting(std::string_view groupName, std::string_view keyName,
                           std::string_view companyId = {}, std::string_view userId = {},
                           std::string_view terminalId = {}) const;
    // The login's reading of the settings into the context: gFormCloseCnf
    // from APPLICATION/FORMCLOSECNF, gSecurityActive from SECURITY/ACTIVE
    // upper-cased being "Y".
    void LoadLoginSettings();
    // A "-1"/"0" switch setting: on only when its numeric value is -1 (so
    // "Y", empty and text are off).
    bool IsSwitchOn(std::string_view groupName, std::string_view keyName) const;

    // The main window's load: gReportPathIni is the INI value as read and
    // gReportPath that value with a separator appended (empty for a blank
    // value, never a bare root folder).
    void SetReportPathFromIni(std::string iniValue);
    // Each company open: when the INI names no report folder, gReportPath
    // comes from REPORTPATH/REPORTPATHSQL or REPORTPATHACC by the kind.
    void ApplyReportPathSetting();

    // APPLICATION/VERSION empty, or exactly "major.minor.revision" written
    // without leading zeros ("3.2.15").
    bool CheckProgramVersion(int major, int minor, int revision) const;
    // APPLICATION/ROOTPATH empty, or exactly (with case) the folder the
    // program was started from; a trailing "/" of `programFolder` is not
    // counted except for "/" itself.
    bool CheckRootPath(std::string_view programFolder) const;

    // Each screen's opening reads the user's level and status again, as the
    // rights are read again: an active user gets his stored level, one made
    // inactive or deleted since the login has level 0, so a demotion takes
    // the level-99 screens away at once rather than at the next login.
    // Without a system database nothing changes. A failing read leaves
    // level 0 and returns false with the failure's description in
    // `failure`: the caller says the level could not be read, never that
    // the user lacks it.
    bool ReadUserLevelAgain(std::string* failure = nullptr);

    // -1 the password is right, 1 no such user, 2 wrong password (also for a
    // user without a stored hash), 0 after an error (its description shown
    // with the error number as title).
    int VerifyPassword(std::string_view userId, std::string_view password) const;

    // The stored form of a new password: its salted slow hash (the user id
    // no longer takes part; it is kept for the callers' shape).
    static std::string Encrypt(std::string_view userId, std::string_view password);

    // The connection string of the login's system database (gSystemDb), file
    // or server; before any login, the file gVossysPath names.
    std::string SystemDatabaseString() const;

    // Enables or disables each menu item and command button of `controls` by
    // the user's right letter on `programId`, asked through gCurrentSession on
    // a short-lived connection of its own to the system database
    // (SystemDatabaseString: a file or the installation's server), opened with
    // `systemDatabasePassword`. Other kinds of control are left alone;
    // `controls` is emptied. Screens call it only while gSecurityActive.
    // Rights that cannot be read raise, every menu item and button of
    // `controls` disabled first (and `controls` kept, for a second try): a
    // failed read is never taken for the rights the screen started with.
    void ApplyScreenRights(std::vector<ScreenControl>& controls, std::string_view programId,
                           std::string_view systemDatabasePassword) const;

    // The close question by gFormCloseCnf (mode 0 inquiry, 1 add, 2 modify,
    // 3 delete). True when the screen may close.
    bool ConfirmDiscardChanges(std::string_view formCaption, int currentMode, bool askFlag = true) const;
};

// The context of the running program.
ZRGBL& Gbl();

// gVossysPath less its last 20 characters when at least 20 long, else "".
std::string RootPathOf(std::string_view vossysPath);
// `path` less trailing blanks, with "/" appended unless it ends in "/" or "\".
std::string AppendBackslash(std::string_view path);
// The text before the first NUL character.
std::string CutAtNul(std::string_view text);

// The due date shown for an invoice date and its credit days (whole days
// counted; none without an invoice date, or for more days than a due date
// can mean).
std::string DueDateText(const std::optional<Date>& invoiceDate, double days);

}  // namespace veltrano
