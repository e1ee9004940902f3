// The main window `zrmdi`: the frame every screen of the program opens in. A
// QMainWindow around a QMdiArea, with the menu bar of the menu map
// (MenuMap.h), the toolbar panel `pantoolbar` along the top and the status
// panel `panstatus` along the bottom. It has two menu states, without a
// company and with one company-year open, switched only by
// MenuManipulation; the company chooser (frmCompany.h) opens a company and
// switches it on, Close Company switches it off.
//
// How start-up hands over the session: after a good login, start-up fills
// the context (gUserId upper-cased, gUserLevel, gSystemDb, gVossysPath,
// gRootPath, gSqlServer, gSecurityActive, gFormCloseCnf) and puts a
// SessionRights (app/core/SessionRights.h, the logged-in boCurrentSession) into
// gCurrentSession, then constructs the window and calls Load(). Load shows
// the window, runs the company chooser modally and returns when the chooser
// has closed. The session must be in place before Load, because the chooser
// writes the chosen company and year into it.
//
// How it ends: Exit and the window's own close ask "Do you want to quit the
// application?"; Logout asks its own question and closes without the quit
// question. When the window has really closed it emits exited() or
// loggedOut(); start-up reacts (quit, or banner and login
// again) and deletes the window (deleteLater): each login builds a new one.
// Start-up should turn off QApplication's quit-on-last-window-closed, since
// the window closes on Logout too.
//
// Screens open as MDI children through OpenScreen (a screen that refuses
// its close event, ScreenFrame's discard question, keeps itself and the
// company open). Menu items are enabled by RegisterScreen or RegisterCommand
// as their screens get built; the rest stay disabled with the status text
// "Not available yet".
//
// Repair and Compact (offered while no company is open) work on a company
// file the administrator (level 99) chooses, and only while no other
// program holds it: integrity check, VACUUM INTO a temporary file beside it,
// atomic rename keeping the previous file as "<name>.bak"
// (platform/db/FileDatabase.h). Close Company also empties the company part of the
// context, so nothing opened later finds the old company's name or database.
// Read next: MenuMap.h (every item and its object name), frmCompany.h,
// clsFormControl.h (the rights holder screens use).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "app/shell/MenuMap.h"

class QAction;
class QCloseEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace veltrano {

class ZRGBL;
class frmCompany;
namespace DocNoScheme {
class VoucherOpenerRegistry;
}

// What start-up gives the window besides the context.
struct MainWindowOptions {
    // The program version shown in panVersion ("2.1.57").
    int versionMajor = 0;
    int versionMinor = 0;
    int versionRevision = 0;
    // KV2003.INI; empty means IniFilePath().
    std::filesystem::path iniFile;
    // The system database password, for the short-lived system connections
    // of the screen rights (clsFormControl) and the security manager.
    std::string systemDatabasePassword;
};

class zrmdi : public QMainWindow {
    Q_OBJECT
public:
    // How a menu item shows its screen (MenuMap.h): Single, Kept, NewEach, Modal.
    using Manner = ScreenManner;
    // Builds the screen for a menu item; nullptr when it declines.
    using ScreenFactory = std::function<QWidget*(zrmdi& window)>;

    zrmdi(ZRGBL& context, MainWindowOptions options, QWidget* parent = nullptr);
    ~zrmdi() override;

    // The load: report folder, print switches, date, time and version panels,
    // caption, user panel, then shows the window and (when `runChooser`) the
    // company chooser modally, then the Security Manager item.
    void Load(bool runChooser = true);

    ZRGBL& Context() const { return gbl_; }
    const MainWindowOptions& Options() const { return options_; }
    QMdiArea* MdiArea() const { return mdi_; }

    // --- screens ---
    // Shows `screen` as an MDI child (the window takes ownership; the child
    // is deleted when it closes, and its frame goes when the screen closes
    // itself: platform/ui/MdiScreen.h) and activates it.
    QMdiSubWindow* OpenScreen(QWidget* screen);
    // Shows a screen the window keeps for later use: into the MDI area on its
    // first showing, after that its frame restored to normal and brought to
    // the front over whatever the user opened since.
    void ShowKeptScreen(QWidget* screen);
    // Connects the menu item `itemName` (an object name of MenuMap.h) to a
    // screen and enables it. Unknown names throw Error.
    // The manner defaults to the map's. A Modal factory's widget should be a
    // QDialog; it is run with exec() and deleted afterwards.
    void RegisterScreen(const QString& itemName, ScreenFactory factory, std::optional<Manner> manner = {});
    // Connects the item to a plain command and enables it.
    void RegisterCommand(const QString& itemName, std::function<void()> command);
    // Runs the item's command as its click would (the process chart calls
    // menu commands this way); false, with "Not available yet" in the status
    // panel, when the item has none.
    bool RunMenuCommand(const QString& itemName);
    // True when the item has a screen or a command. A hidden item has one
    // all the same (its action then reads disabled), so ask here, not the action.
    bool HasMenuCommand(const QString& itemName) const;
    // Where the voucher screens register themselves, for toolbar button 4
    // (a voucher by its number).
    DocNoScheme::VoucherOpenerRegistry& VoucherOpeners() { return *voucherOpeners_; }

    // The company settings screen. Its library lies above this one, so the
    // program hands it over: the function shows it modally on `panel` (-1:
    // the blank panel) and says whether OK stored the settings.
    using CompanySettingsScreen = std::function<bool(zrmdi& window, int panel)>;
    void SetCompanySettingsScreen(CompanySettingsScreen screen) { companySettings_ = std::move(screen); }
    bool HasCompanySettingsScreen() const { return static_cast<bool>(companySettings_); }
    // Shows it for any user (below level 99 its OK is off): the menu item,
    // the Options buttons of other screens and the opening of a company whose
    // settings are missing come here. After a save with a company open the
    // caption, the year panel and the cash memo item follow the stored row;
    // the menus stay as they are until the company is opened again. False
    // when nothing was saved or no screen was handed over.
    bool ShowCompanySettings(int panel = -1);

    // The new-company wizard, handed over by the program for the same
    // reason; the chooser's New runs it for the administrator alone.
    using NewCompanyWizard = std::function<void(zrmdi& window, QWidget* parent)>;
    void SetNewCompanyWizard(NewCompanyWizard wizard) { newCompanyWizard_ = std::move(wizard); }
    bool HasNewCompanyWizard() const { return static_cast<bool>(newCompanyWizard_); }
    void RunNewCompanyWizard(QWidget* parent) {
        if (newCompanyWizard_) newCompanyWizard_(*this, parent);
    }
    // "ADMIN" at level 99.
    bool IsAdministrator() const;

    // The report criteria screen, handed over for the same reason: opens the
    // family `family` ("RM006") on the report node `reportKey` ("R0127"), as
    // the process chart's report hot-spots ask.
    using ReportOpener = std::function<void(zrmdi& window, const std::string& family, const std::string& reportKey)>;
    void SetReportOpener(ReportOpener opener) { reportOpener_ = std::move(opener); }

    // --- menu state ---
    // Closes every other window first (false, nothing changed, when one
    // refuses), then switches menus and toolbar to the state with (true) or
    // without (false) a company.
    bool MenuManipulation(bool mode);
    // Closes every MDI child and every other visible top-level window of the
    // program but this one (and `except`); false at the first that refuses.
    bool CloseOtherForms(QWidget* except = nullptr);
    bool CompanyOpen() const { return companyOpen_; }
    // The Security Manager item: visible only to "ADMIN" at level 99.
    void ApplySecurityManagerItem();
    // After each company opening: hides Next Financial Year and its separator.
    void HideNextYearMenu();

    // --- commands ---
    void SelectCompany();
    // The register of companies and years has changed behind the chooser (a
    // year carried forward): its next showing lists afresh.
    void CompanyRegisterChanged();
    // False when a screen refused to close: the company stays open. The
    // company chooser passes itself so that it stays open.
    bool CloseCompany(QWidget* keepOpen = nullptr);
    // After the chooser opened a company: caption, year panel, menus.
    // False when a window refused to close (the menus stay as they were).
    bool CompanyOpened();
    void ExitProgram();
    void Logout();
    bool CloseAll();
    void RepairDatabase();
    void CompactDatabase();

    // --- services for screens ---
    // The window itself shows each screen's help texts as the keyboard moves
    // (platform/ui/HelpText.h has the rules) and "Ready" when a screen closes.
    // A screen or dialog with a signal helpText(QString) has every text it
    // sends shown in panhelp. Screens opened through OpenScreen or added to
    // the MDI area any other way are connected when they first become
    // active; a dialog connects itself through the window found by Of().
    void ConnectHelpText(QObject* source);
    // The main window `widget` belongs to; without one, the program's main
    // window; nullptr when there is none.
    static zrmdi* Of(const QWidget* widget);
    // An explorer-like screen's frame at the main window's top left, as large
    // as the main window less 120 by 1500 twips. False where the screen is
    // not framed in a main window.
    static bool PlaceAtTopLeft(QWidget& screen);
    QString StatusText() const;
    void SetFinYearPanel(const QString& text);
    bool SaveAndPrintPressed() const;
    bool PreviewPressed() const;
    // Screens that offer ReduceByPercent show toolbar button 5 while active.
    void SetReduceByPercentVisible(bool visible);

    // Lookup by object name, for start-up, the process chart and tests.
    QAction* MenuItem(const QString& objectName) const;
    QMenu* Menu(const QString& objectName) const;

    // The clock panel's text for a time, "hh:mm AM" (12-hour clock).
    static QString ClockText(int hour, int minute);

public slots:
    void SetStatusText(const QString& text);

signals:
    // The window closed through Exit or its own close box (quit question answered Yes).
    void exited();
    // The window closed through Logout: start-up shows the banner and the login again.
    void loggedOut();
    // Every text written into the status panel panhelp, in order.
    void statusTextChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item;
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void ReadReportPath();
    void ReadPrintSwitches();
    void SavePrintSwitch(const char* valueName, bool pressed);
    void UpdateClock();
    void ShowScreenFor(Item& item);
    void SayRefusedRights(const QWidget& screen);
    void ShowToolbarPopup(const QPoint& globalPos);
    void ApplyFeatureItems();
    void SyncToolbarButtons();
    void PromptVoucherNumber();
    void ReduceByPercent();
    void ToggleProcessChart();
    void ArrangeTiles(bool horizontal);
    void ArrangeIcons();
    // The open screens at the foot of the Window menu, each by its number.
    void ListOpenWindows();
    void OpenUserManual();
    // Caption, year panel and cash memo item from the context's company.
    void ShowCompanyCaption();
    Item* FindItem(const QString& name) const;
    void SetItemVisible(const char* name, bool visible);
    // The screen (an MDI child or a dialog of this window) `widget` is part
    // of; nullptr for the window's own bars and for the program's questions.
    QWidget* ScreenHolding(QWidget* widget) const;
    void ShowFocusHelp(QWidget* now);
    // The Insert words of the grid cell the keyboard is in, after `helpText`,
    // until the keyboard leaves the cell.
    void ShowGridCellHint(QWidget* focused, const QString& helpText);
    void WatchScreenClosing(QWidget* screen);
    void ShowTip(const QString& tip);

    class ChartHost;

    ZRGBL& gbl_;
    MainWindowOptions options_;
    std::unique_ptr<DocNoScheme::VoucherOpenerRegistry> voucherOpeners_;
    CompanySettingsScreen companySettings_;
    NewCompanyWizard newCompanyWizard_;
    ReportOpener reportOpener_;
    std::unique_ptr<ChartHost> chartHost_;
    QPointer<QWidget> processChart_;
    QPointer<frmCompany> chooser_;
    QString statusBeforeTip_;
    QMdiArea* mdi_ = nullptr;
    QWidget* toolbarPanel_ = nullptr;
    QWidget* statusPanel_ = nullptr;
    QLabel* panhelp_ = nullptr;
    QLabel* panUser_ = nullptr;
    QLabel* pandate_ = nullptr;
    QLabel* pantime_ = nullptr;
    QLabel* panFinYear_ = nullptr;
    QLabel* panVersion_ = nullptr;
    QLabel* pancompany_ = nullptr;
    QToolButton* ssrSaveAndPrint_ = nullptr;
    QToolButton* ssrPreview_ = nullptr;
    QPushButton* cmdtoolbar_[6] = {};
    QTimer* tmrtime_ = nullptr;
    std::map<QString, std::unique_ptr<Item>> items_;
    std::vector<QAction*> windowList_;
    bool companyOpen_ = false;
    bool mSkipQuitQuestion = false;
    bool closingForLogout_ = false;
};

using MainWindow = zrmdi;

}  // namespace veltrano
