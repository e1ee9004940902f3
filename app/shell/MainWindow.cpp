#include "app/shell/MainWindow.h"

#include <QKeyEvent>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <vector>
#include <utility>

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/core/InstallationOwnership.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CompanyFileTools.h"
#include "app/shell/ProcessChart.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/RegModule.h"
#include "app/shell/frmCompany.h"
#include "app/shell/frmProcessChart.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "app/shell/clsFormControl.h"
#include "platform/config/IniFile.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

constexpr const char* kPrintKey = "SOFTWARE\\VELTRANO\\Document Printing";
constexpr const char* kSaveAndPrint = "Save And Print";
constexpr const char* kPreview = "Preview";
constexpr const char* kLevelMessage = "Only Level 99 users can use this option";
// Before the reason, which names the system database's file or server.
constexpr const char* kLevelUnreadMessage = "Your user level could not be read from the system database, so nothing was opened.\n\n";

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

QString ProductName() { return QString::fromUtf8(kProductTitle); }

void ShowToolError(const Error& e) {
    ShowMessage("Error Number : " + std::to_string(e.Number()) + "\n" + FailureText(e), Icon::Exclamation);
}

}  // namespace

struct zrmdi::Item {
    const MenuEntry* entry = nullptr;
    QAction* action = nullptr;
    QMenu* menu = nullptr;  // menus and submenus
    ScreenFactory factory;
    Manner manner = Manner::None;
    std::function<void()> command;
    QPointer<QWidget> instance;  // Single and Kept screens
};

// The process chart's view of the window: menu items by name.
class zrmdi::ChartHost : public ProcessChartHost {
public:
    explicit ChartHost(zrmdi& w) : w_(w) {}
    void RunMenu(const std::string& menuName) override { w_.RunMenuCommand(Q(menuName)); }
    void PopupMenu(const std::string& menuName) override {
        if (QMenu* menu = w_.Menu(Q(menuName))) menu->exec(QCursor::pos());
    }
    bool IsMenuItemVisible(const std::string& itemName) const override {
        QAction* a = w_.MenuItem(Q(itemName));
        return a && a->isVisible();
    }
    void SetMenuItemVisible(const std::string& itemName, bool visible) override {
        if (QAction* a = w_.MenuItem(Q(itemName))) a->setVisible(visible);
    }
    void OpenReport(const std::string& family, const std::string& reportKey) override {
        if (w_.reportOpener_) {
            w_.reportOpener_(w_, family, reportKey);
        } else {
            w_.SetStatusText(Q(kNotAvailableYet));
        }
    }

private:
    zrmdi& w_;
};

zrmdi::zrmdi(ZRGBL& context, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      gbl_(context),
      options_(std::move(options)),
      voucherOpeners_(std::make_unique<DocNoScheme::VoucherOpenerRegistry>()),
      chartHost_(std::make_unique<ChartHost>(*this)) {
    setObjectName("zrmdi");
    setWindowTitle(ProductName());
    // Screens naming no close setting of their own follow the session's
    // (APPLICATION/FORMCLOSECNF, read at login). Without it they would see an
    // empty setting and ask their discard question in every mode, Inquiry
    // included, with nothing typed. The setting is found through the window
    // present at each close, never held, so it cannot outlive its context.
    ScreenFrame::InstallCloseSetting([] {
        const zrmdi* window = Of(nullptr);
        return window ? window->Context().gFormCloseCnf : std::string();
    });
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdi_);
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    connect(mdi_, &QMdiArea::subWindowActivated, this, Guard([this](QMdiSubWindow*) {
        // A screen that offers ReduceByPercent shows button 5 itself when it
        // becomes active; any other active screen hides it again.
        QMdiSubWindow* sub = mdi_->activeSubWindow();
        QWidget* w = sub ? sub->widget() : nullptr;
        const bool offers = w && w->metaObject()->indexOfMethod("ReduceByPercent()") >= 0;
        if (!offers) SetReduceByPercentVisible(false);
        // A screen whose kinds differ in this says so by its property.
        const QVariant kindOffers = w ? w->property("offersReduceByPercent") : QVariant();
        if (offers && kindOffers.isValid()) SetReduceByPercentVisible(kindOffers.toBool());
        if (!w) {
            // The last screen closed took the keyboard with it: the window
            // keeps it, so the menus' keys still reach their bar.
            // After the closing screen has gone.
            QTimer::singleShot(0, this, Guard([this] {
                if (isActiveWindow() && !QApplication::focusWidget()) mdi_->setFocus(Qt::OtherFocusReason);
            }));
            return;
        }
        // Lists of masters follow what other screens added meanwhile.
        if (auto* frame = qobject_cast<ScreenFrame*>(w)) frame->BroughtToFront();
        // A screen that comes to the front shows the help text of the control
        // that has its focus (none empties the panel).
        ConnectHelpText(w);
        WatchScreenClosing(w);
        QWidget* focused = w->focusWidget();
        if (focused && (focused == w || w->isAncestorOf(focused))) {
            SetStatusText(HelpTextOnActivation(focused, w));
            ShowGridCellHint(focused, StatusText());
        }
    }));
    // Every screen's controls show their help texts as the keyboard reaches
    // them: the rule is the window's, the texts are the screens'.
    connect(qApp, &QApplication::focusChanged, this, Guard([this](QWidget*, QWidget* now) { ShowFocusHelp(now); }));
}

zrmdi::~zrmdi() {
    // Qt deletes the child widgets only after this body and the members have
    // gone. Screens still open then go down with their frames, change the
    // active sub-window and send their texts, and each of those handlers
    // would run on a window that no longer exists: cut them off first.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- building

void zrmdi::BuildMenus() {
    std::map<std::string_view, QMenu*> menus;
    for (const MenuEntry& e : MenuMapEntries()) {
        auto item = std::make_unique<Item>();
        item->entry = &e;
        item->manner = e.manner;
        const QString name = Q(e.name);
        QMenu* parentMenu = e.parent.empty() ? nullptr : menus.at(e.parent);
        switch (e.kind) {
            case MenuEntryKind::TopMenu: {
                auto* menu = new QMenu(Q(e.caption), this);
                menu->setObjectName(name);
                menu->installEventFilter(this);
                // The hidden choice lists never enter the menu bar.
                if (!(e.flags & kMenuChoice)) menuBar()->addMenu(menu);
                item->menu = menu;
                item->action = menu->menuAction();
                menus[e.name] = menu;
                break;
            }
            case MenuEntryKind::Submenu: {
                QMenu* menu = parentMenu->addMenu(Q(e.caption));
                menu->setObjectName(name);
                menu->installEventFilter(this);
                item->menu = menu;
                item->action = menu->menuAction();
                menus[e.name] = menu;
                break;
            }
            case MenuEntryKind::Separator:
                item->action = parentMenu->addSeparator();
                break;
            case MenuEntryKind::Item: {
                QAction* a = parentMenu->addAction(Q(e.caption));
                if (!e.shortcut.empty()) a->setShortcut(QKeySequence(Q(e.shortcut)));
                a->setCheckable(e.flags & kMenuCheckable);
                a->setChecked(e.flags & kMenuChecked);
                item->action = a;
                if (e.flags & kMenuChoice) {
                    // A choice list's handler only sets the mark; the screen
                    // that popped the list up reads and clears it.
                    connect(a, &QAction::triggered, a, Guard([a] { a->setChecked(true); }));
                } else {
                    a->setEnabled(false);
                    a->setStatusTip(Q(kNotAvailableYet));
                    a->setToolTip(Q(kNotAvailableYet));
                    connect(a, &QAction::triggered, this, [this, name] { RunGuarded([&] { RunMenuCommand(name); }); });
                }
                break;
            }
        }
        item->action->setObjectName(name);
        if (e.flags & kMenuHidden) item->action->setVisible(false);
        items_[name] = std::move(item);
    }

    // The window's own commands.
    RegisterCommand("mnu_selectcompany", [this] { SelectCompany(); });
    RegisterCommand("mnu_closecompany", [this] { CloseCompany(); });
    RegisterCommand("mnu_repair", [this] { RepairDatabase(); });
    RegisterCommand("mnu_compact", [this] { CompactDatabase(); });
    RegisterCommand("mnu_Logout", [this] { Logout(); });
    RegisterCommand("mnu_exit", [this] { ExitProgram(); });
    RegisterCommand("mnu_toolbar", [this] { toolbarPanel_->setVisible(MenuItem("mnu_toolbar")->isChecked()); });
    RegisterCommand("mnu_statusbar", [this] { statusPanel_->setVisible(MenuItem("mnu_statusbar")->isChecked()); });
    RegisterCommand("mnu_BusProChart", [this] { ToggleProcessChart(); });
    RegisterCommand("mnu_cascade", [this] { mdi_->cascadeSubWindows(); });
    RegisterCommand("mnu_horizontaltile", [this] { ArrangeTiles(true); });
    RegisterCommand("mnu_verticaltile", [this] { ArrangeTiles(false); });
    RegisterCommand("mnu_arrangeicons", [this] { ArrangeIcons(); });
    RegisterCommand("mnu_closeall", [this] { CloseAll(); });

    if (QMenu* windows = Menu("mnu_window"))
        connect(windows, &QMenu::aboutToShow, this, Guard([this] { ListOpenWindows(); }));
    RegisterCommand("mnu_ViewHelp", [this] { OpenUserManual(); });
}

void zrmdi::BuildToolbar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName("pantoolbar");
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            Guard([this, bar](const QPoint& p) { ShowToolbarPopup(bar->mapToGlobal(p)); }));
    addToolBar(Qt::TopToolBarArea, bar);
    toolbarPanel_ = bar;

    // One panel inside the bar, so each control shows and hides on its own.
    auto* panel = new QWidget(bar);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    const char* tips[6] = {"Click to select Company", "Click to Exit", "About Screen", "Stock Viewer",
                           "Select Voucher", "Apply Tax Exclusive Rate"};
    const char* captions[6] = {"Company", "Exit", "About", "Stock", "Voucher", "Tax Excl."};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(captions[i], panel);
        b->setObjectName(QString("cmdtoolbar(%1)").arg(i));
        b->setToolTip(tips[i]);
        b->setFocusPolicy(Qt::NoFocus);
        cmdtoolbar_[i] = b;
    }
    auto makeSwitch = [panel](const char* name, const char* caption, const char* tip) {
        auto* s = new QToolButton(panel);
        s->setObjectName(name);
        s->setText(caption);
        s->setToolTip(tip);
        s->setCheckable(true);
        return s;
    };
    ssrSaveAndPrint_ = makeSwitch("ssrSaveAndPrint", "Save && Print", "Save & Print");
    ssrPreview_ = makeSwitch("ssrPreview", "Preview", "Allow Preview Before Print");
    auto makePanel = [](QWidget* parent, const char* name, const char* tip) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        if (tip) l->setToolTip(tip);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    panFinYear_ = makePanel(panel, "panFinYear", "Financial Year");
    panVersion_ = makePanel(panel, "panVersion", "Version");

    row->addWidget(cmdtoolbar_[0]);
    row->addWidget(cmdtoolbar_[1]);
    row->addWidget(cmdtoolbar_[3]);
    row->addWidget(ssrSaveAndPrint_);
    row->addWidget(ssrPreview_);
    row->addStretch(1);
    row->addWidget(cmdtoolbar_[5]);
    row->addWidget(cmdtoolbar_[4]);
    row->addWidget(panFinYear_);
    row->addWidget(panVersion_);
    row->addWidget(cmdtoolbar_[2]);
    bar->addWidget(panel);

    for (int i : {3, 4, 5}) cmdtoolbar_[i]->setVisible(false);
    ssrSaveAndPrint_->setVisible(false);
    ssrPreview_->setVisible(false);

    connect(cmdtoolbar_[0], &QPushButton::clicked, this, [this] { RunGuarded([&] { RunMenuCommand("mnu_selectcompany"); }); });
    connect(cmdtoolbar_[1], &QPushButton::clicked, this, [this] { RunGuarded([&] { ExitProgram(); }); });
    connect(cmdtoolbar_[2], &QPushButton::clicked, this, [this] { RunGuarded([&] { RunMenuCommand("mnu_about"); }); });
    connect(cmdtoolbar_[3], &QPushButton::clicked, this,
            [this] { RunGuarded([&] { RunMenuCommand("mnuRSStockViewer"); }); });
    connect(cmdtoolbar_[4], &QPushButton::clicked, this, [this] { RunGuarded([&] { PromptVoucherNumber(); }); });
    connect(cmdtoolbar_[5], &QPushButton::clicked, this, [this] { RunGuarded([&] { ReduceByPercent(); }); });
    connect(ssrSaveAndPrint_, &QToolButton::clicked, this,
            [this](bool on) { RunGuarded([&] { SavePrintSwitch(kSaveAndPrint, on); }); });
    connect(ssrPreview_, &QToolButton::clicked, this,
            [this](bool on) { RunGuarded([&] { SavePrintSwitch(kPreview, on); }); });
    // The two switches have no place in a menu: a key each turns them, as
    // their click does, while they are shown (a company is open).
    for (auto [button, key] : {std::pair{ssrSaveAndPrint_, "Ctrl+Shift+S"}, std::pair{ssrPreview_, "Ctrl+Shift+P"}}) {
        auto* turn = new QAction(button);
        turn->setShortcut(QKeySequence(QString::fromLatin1(key)));
        turn->setShortcutContext(Qt::WindowShortcut);
        addAction(turn);
        connect(turn, &QAction::triggered, button, Guard([button] {
            if (button->isVisible()) button->click();
        }));
    }
    // What the tool bar offers to the mouse alone is on a key as well: the
    // voucher by its number, the tax-exclusive rate of the screen in front,
    // and Next Financial Year, which each company opening hides from the
    // Options menu until a right click on the bar brings it back.
    const std::pair<const char*, std::function<void()>> keys[] = {
        {"Ctrl+Shift+V", [this] { if (cmdtoolbar_[4]->isVisible()) cmdtoolbar_[4]->click(); }},
        {"Ctrl+Shift+X", [this] { if (cmdtoolbar_[5]->isVisible()) cmdtoolbar_[5]->click(); }},
        {"Ctrl+Shift+Y", [this] { if (companyOpen_) RunMenuCommand("mnuONextFY"); }},
    };
    for (const auto& [key, command] : keys) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, Guard(command));
    }
    SyncToolbarButtons();
}

void zrmdi::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("panstatus");
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    statusPanel_ = bar;
    auto makePanel = [bar](const char* name, const char* tip) {
        auto* l = new QLabel(bar);
        l->setObjectName(name);
        if (tip) l->setToolTip(tip);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    panhelp_ = makePanel("panhelp", nullptr);
    panUser_ = makePanel("panUser", "Current user");
    pandate_ = makePanel("pandate", "Current date");
    pantime_ = makePanel("pantime", "Current time");
    pancompany_ = makePanel("pancompany", nullptr);
    bar->addWidget(panhelp_, 1);
    bar->addPermanentWidget(panUser_);
    bar->addPermanentWidget(pandate_);
    bar->addPermanentWidget(pantime_);
    bar->addPermanentWidget(pancompany_);

    tmrtime_ = new QTimer(this);
    tmrtime_->setObjectName("tmrtime");
    tmrtime_->setInterval(60000);
    connect(tmrtime_, &QTimer::timeout, this, Guard([this] { UpdateClock(); }));
    tmrtime_->start();
}

// ---------------------------------------------------------------- load

void zrmdi::Load(bool runChooser) {
    ReadReportPath();
    ReadPrintSwitches();
    pandate_->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    UpdateClock();
    setWindowTitle(ProductName());
    panVersion_->setText(
        QString("%1.%2.%3").arg(options_.versionMajor).arg(options_.versionMinor).arg(options_.versionRevision));
    panUser_->setText(Q(gbl_.gUserId));
    SetStatusText("Ready");
    // Maximising is the window manager's to grant; without one (a bare X
    // server) the window would keep two thirds of the screen and cut the
    // larger forms off at the bottom. It takes the screen's whole free area
    // first, so it is as large either way.
    if (QScreen* where = screen()) setGeometry(where->availableGeometry());
    showMaximized();
    // Security Manager follows the user, not the company: set it before the
    // chooser runs so the menus are right even while it is open.
    ApplySecurityManagerItem();
    // An installation an earlier version set up is the administrator's to
    // take over, once, the first time he starts the program.
    if (IsAdministrator()) PutInstallationUnderAdministrator(gbl_, kProductTitle);
    if (runChooser) SelectCompany();
    ApplySecurityManagerItem();
}

void zrmdi::ReadReportPath() {
    std::string value;
    try {
        value = options_.iniFile.empty() ? ReadIniValue("PATHS", "REPORT")
                                         : ReadIniValue(options_.iniFile, "PATHS", "REPORT");
    } catch (const Error&) {
        value.clear();  // an unreadable INI gives the empty setting, as a missing one does
    }
    gbl_.SetReportPathFromIni(value);
}

void zrmdi::ReadPrintSwitches() {
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kPrintKey);
    const bool saveAndPrint = key && Val(RegModule::ReadRegistryString(key, kSaveAndPrint)) != 0;
    const bool preview = key && Val(RegModule::ReadRegistryString(key, kPreview)) != 0;
    RegModule::CloseRegistryKey(key);
    ssrSaveAndPrint_->setChecked(saveAndPrint);
    ssrPreview_->setChecked(preview);
}

void zrmdi::SavePrintSwitch(const char* valueName, bool pressed) {
    RegModule::SaveRegistryValue(kPrintKey, valueName, pressed ? "-1" : "0", kRegSz);
}

QString zrmdi::ClockText(int hour, int minute) {
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QString("%1:%2 %3")
        .arg(h12, 2, 10, QChar('0'))
        .arg(minute, 2, 10, QChar('0'))
        .arg(hour < 12 ? "AM" : "PM");
}

void zrmdi::UpdateClock() {
    const QTime now = QTime::currentTime();
    pantime_->setText(ClockText(now.hour(), now.minute()));
}

// ---------------------------------------------------------------- items

zrmdi::Item* zrmdi::FindItem(const QString& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second.get();
}

QAction* zrmdi::MenuItem(const QString& objectName) const {
    Item* item = FindItem(objectName);
    return item ? item->action : nullptr;
}

QMenu* zrmdi::Menu(const QString& objectName) const {
    Item* item = FindItem(objectName);
    return item ? item->menu : nullptr;
}

void zrmdi::SetItemVisible(const char* name, bool visible) {
    if (QAction* a = MenuItem(name)) a->setVisible(visible);
}

void zrmdi::RegisterScreen(const QString& itemName, ScreenFactory factory, std::optional<Manner> manner) {
    Item* item = FindItem(itemName);
    if (!item || item->entry->kind != MenuEntryKind::Item || (item->entry->flags & kMenuChoice))
        throw Error(kErrProgramFault, "zrmdi", "No menu item " + itemName.toStdString() + " opens a screen.");
    item->factory = std::move(factory);
    item->command = nullptr;
    item->manner = manner.value_or(item->entry->manner == Manner::None ? Manner::Single : item->entry->manner);
    item->action->setEnabled(true);
    item->action->setStatusTip({});
    item->action->setToolTip({});
    SyncToolbarButtons();
}

void zrmdi::RegisterCommand(const QString& itemName, std::function<void()> command) {
    Item* item = FindItem(itemName);
    if (!item || item->entry->kind != MenuEntryKind::Item || (item->entry->flags & kMenuChoice))
        throw Error(kErrProgramFault, "zrmdi", "No menu item " + itemName.toStdString() + " runs a command.");
    item->command = std::move(command);
    item->factory = nullptr;
    item->action->setEnabled(true);
    item->action->setStatusTip({});
    item->action->setToolTip({});
    SyncToolbarButtons();
}

bool zrmdi::RunMenuCommand(const QString& itemName) {
    Item* item = FindItem(itemName);
    if (!item || (!item->command && !item->factory)) {
        // The menus keep such items disabled; the process chart reaches them.
        SetStatusText(Q(kNotAvailableYet));
        return false;
    }
    // Level and status as they stand now: a user demoted or deactivated
    // since the login opens nothing of his former level. A level that could
    // not be read opens nothing either, and says why: a failed read is no
    // missing right.
    std::string failure;
    if (!gbl_.ReadUserLevelAgain(&failure)) {
        ShowMessage(std::string(kLevelUnreadMessage) + failure, Icon::Critical);
        return true;
    }
    // The Security Manager changes users and rights: showing the item only to
    // the administrator is not enough, the command checks again.
    if (itemName == "mnu_Security" && !IsAdministrator()) {
        ShowMessage(kLevelMessage, Icon::Information);
        return true;
    }
    const QList<QMdiSubWindow*> before = mdi_->subWindowList();
    if (item->command) {
        item->command();
    } else {
        ShowScreenFor(*item);
    }
    // Screens apply their rights as they load or first come forward, so the
    // new ones speak once that has run.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (before.contains(sub) || !sub->widget()) continue;
        QTimer::singleShot(0, this, Guard([this, screen = QPointer<QWidget>(sub->widget())] {
                               if (screen) SayRefusedRights(*screen);
                           }));
    }
    return true;
}

bool zrmdi::HasMenuCommand(const QString& itemName) const {
    const Item* item = FindItem(itemName);
    return item && (item->command || item->factory);
}

void zrmdi::SyncToolbarButtons() {
    auto enabled = [this](const char* name) {
        QAction* a = MenuItem(name);
        return a && a->isEnabled();
    };
    if (cmdtoolbar_[2]) cmdtoolbar_[2]->setEnabled(enabled("mnu_about"));
    if (cmdtoolbar_[3]) cmdtoolbar_[3]->setEnabled(enabled("mnuRSStockViewer"));
}

// ---------------------------------------------------------------- screens

QMdiSubWindow* zrmdi::OpenScreen(QWidget* screen) {
    ConnectHelpText(screen);
    QMdiSubWindow* sub = AddScreenWindow(*mdi_, screen);
    screen->show();
    sub->showNormal();
    KeepInsideArea(*sub);
    mdi_->setActiveSubWindow(sub);
    return sub;
}

void zrmdi::ShowKeptScreen(QWidget* screen) {
    if (screen->parentWidget() == this) {
        OpenScreen(screen);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        sub->showNormal();
        mdi_->setActiveSubWindow(sub);
    } else if (QWidget* frame = screen->parentWidget()) {
        frame->showNormal();
        frame->raise();
    }
}

void zrmdi::ShowScreenFor(Item& item) {
    const unsigned flags = item.entry->flags;
    if ((item.manner == Manner::Single || item.manner == Manner::Kept) && item.instance) {
        if (flags & kMenuLoadOnly) return;
        // Shown again where it is: a minimized one stays minimized, and the
        // active window stays active.
        if (flags & kMenuNoFront) {
            item.instance->show();
            return;
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(item.instance->parentWidget())) {
            sub->showNormal();
            mdi_->setActiveSubWindow(sub);
        } else {
            item.instance->showNormal();
            item.instance->raise();
            item.instance->activateWindow();
        }
        return;
    }
    if (item.manner == Manner::Modal) {
        std::unique_ptr<QWidget> widget(item.factory(*this));
        if (!widget) return;
        SayRefusedRights(*widget);
        if (auto* dialog = qobject_cast<QDialog*>(widget.get())) {
            dialog->exec();
        } else {
            widget->setWindowModality(Qt::ApplicationModal);
            widget->setAttribute(Qt::WA_DeleteOnClose);
            widget->show();
            widget.release();
        }
        return;
    }
    std::optional<WaitCursor> wait;
    if (!(flags & kMenuNoWait)) wait.emplace();
    QWidget* screen = item.factory(*this);
    if (!screen) return;
    if (item.manner != Manner::NewEach) item.instance = screen;
    OpenScreen(screen);
}

void zrmdi::SayRefusedRights(const QWidget& screen) {
    // A screen that greys its commands by the clerk's rights says which
    // rights he lacks as it opens, in the words of its greyed commands' tips;
    // one that leaves him nothing to do tells it in a message, as the
    // level 99 items do, so that an empty screen is not taken for a fault.
    if (!gbl_.gSecurityActive) return;
    const auto refusal = RefusalOnOpening(screen);
    if (!refusal) return;
    SetStatusText(refusal->text);
    if (refusal->nothingHeld) ShowMessage(refusal->text.toStdString(), Icon::Information);
}

// ---------------------------------------------------------------- states

bool zrmdi::IsAdministrator() const { return gbl_.IsAdministrator(); }

void zrmdi::ApplySecurityManagerItem() {
    const bool admin = IsAdministrator();
    SetItemVisible("mnu_line4", admin);
    SetItemVisible("mnu_Security", admin);
}

void zrmdi::HideNextYearMenu() {
    SetItemVisible("mnuONextFY", false);
    SetItemVisible("mnuOLine1", false);
}

void zrmdi::ApplyFeatureItems() {
    SetItemVisible("mnuTSServicesInvoice", gbl_.gServicesInvoice);
    SetItemVisible("mnuTSInvoiceFD", gbl_.gFreeDescInvoice);
    SetItemVisible("mnuTSLine2", gbl_.gServicesInvoice || gbl_.gFreeDescInvoice);
    SetItemVisible("mnuTPServicesInvoice", gbl_.gPServicesInvoice);
    SetItemVisible("mnuTPFDInvoice", gbl_.gPFreeDescInvoice);
    SetItemVisible("mnuTPLine1", gbl_.gPFreeDescInvoice || gbl_.gPServicesInvoice);
    SetItemVisible("mnuTSLine4", gbl_.gAllowSalesWithoutPurchase);
    SetItemVisible("mnuTSSwoPSqOff", gbl_.gAllowSalesWithoutPurchase);
    SetItemVisible("mnuTStkDN", gbl_.gDNReqd);
}

bool zrmdi::CloseOtherForms(QWidget* except) {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (except && sub->widget() == except) continue;
        if (!sub->close()) return false;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        if (except && (w == except || w->isAncestorOf(except))) continue;
        if (!w->close()) return false;
    }
    return true;
}

bool zrmdi::MenuManipulation(bool mode) {
    if (!CloseOtherForms()) return false;
    for (const char* name : {"mnu_master", "mnu_transaction", "mnu_reports", "mnuMIS", "mnu_window", "mnu_options",
                             "mnu_closecompany"})
        SetItemVisible(name, mode);
    ApplyFeatureItems();
    for (const char* name : {"mnu_line1", "mnu_repair", "mnu_compact"}) SetItemVisible(name, !mode);
    cmdtoolbar_[3]->setVisible(mode);
    cmdtoolbar_[4]->setVisible(mode);
    ssrPreview_->setVisible(mode);
    ssrSaveAndPrint_->setVisible(mode);
    if (!mode) cmdtoolbar_[5]->setVisible(false);
    companyOpen_ = mode;
    return true;
}

void zrmdi::ShowCompanyCaption() {
    setWindowTitle(ProductName() + " [" + Q(gbl_.gCompanyName) + "]");
    SetFinYearPanel(Q(gbl_.FinancialYearPanelText()));
    QAction* memo = MenuItem("mnuTSCashMemo");
    memo->setText(gbl_.gMemoCaption.empty() ? Q(FindMenuEntry("mnuTSCashMemo")->caption) : Q(gbl_.gMemoCaption));
}

bool zrmdi::ShowCompanySettings(int panel) {
    if (!companySettings_) {
        SetStatusText(Q(kNotAvailableYet));
        return false;
    }
    // Other screens' Options buttons come here without a menu item.
    std::string failure;
    if (!gbl_.ReadUserLevelAgain(&failure)) {
        ShowMessage(std::string(kLevelUnreadMessage) + failure, Icon::Critical);
        return false;
    }
    const bool saved = companySettings_(*this, panel);
    if (saved && companyOpen_) {
        ShowCompanyCaption();
        // A feature switched on or off (the services invoice, the delivery
        // note) shows or hides its menu item at once: only items change, no
        // screen is closed, where waiting for the company to be opened again
        // left a switch saved with nothing to show for it.
        ApplyFeatureItems();
    }
    return saved;
}

bool zrmdi::CompanyOpened() {
    ShowCompanyCaption();
    const bool switched = MenuManipulation(true);
    HideNextYearMenu();
    return switched;
}

// ---------------------------------------------------------------- commands

void zrmdi::SelectCompany() {
    if (!chooser_) chooser_ = new frmCompany(*this);
    // A list the system database could not give opens no chooser: the
    // failure has been shown, and Select Company tries again.
    if (!chooser_->ListsKept() && !chooser_->FillCompanies()) return;
    // New hides the chooser for the wizard and asks to be shown again.
    do {
        chooser_->exec();
    } while (chooser_ && chooser_->TakeShowAgain());
}

void zrmdi::CompanyRegisterChanged() {
    if (chooser_) chooser_->ForgetLists();
}

bool zrmdi::CloseCompany(QWidget* keepOpen) {
    if (!CloseOtherForms(keepOpen)) return false;
    if (chooser_ && keepOpen != chooser_.data()) chooser_->ForgetLists();
    // The windows are closed already; switching cannot be refused now.
    for (const char* name : {"mnu_master", "mnu_transaction", "mnu_reports", "mnuMIS", "mnu_window", "mnu_options",
                             "mnu_closecompany"})
        SetItemVisible(name, false);
    for (const char* name : {"mnu_line1", "mnu_repair", "mnu_compact"}) SetItemVisible(name, true);
    for (int i : {3, 4, 5}) cmdtoolbar_[i]->setVisible(false);
    ssrPreview_->setVisible(false);
    ssrSaveAndPrint_->setVisible(false);
    companyOpen_ = false;
    // No company name, year or database may outlive the company: a screen
    // opened later must not find the old company's values.
    gbl_.CloseCompany();
    ApplyFeatureItems();
    SetFinYearPanel({});
    setWindowTitle(ProductName());
    return true;
}

void zrmdi::ExitProgram() {
    if (companyOpen_) CloseCompany();
    close();
}

void zrmdi::Logout() {
    if (Ask("Logout will close all the open windows. Do you want to continue?", Buttons::YesNo, Answer::Yes) !=
        Answer::Yes)
        return;
    mSkipQuitQuestion = true;
    closingForLogout_ = true;
    if (!close()) {
        mSkipQuitQuestion = false;
        closingForLogout_ = false;
    }
}

void zrmdi::closeEvent(QCloseEvent* event) {
    // A failure on the way keeps the window open, as a refusal does.
    event->ignore();
    RunGuarded([&] {
        if (mSkipQuitQuestion) {
            mSkipQuitQuestion = false;
        } else if (Ask("Do you want to quit the application?", Buttons::YesNo, Answer::Yes) != Answer::Yes) {
            return;
        }
        if (!CloseOtherForms()) {
            closingForLogout_ = false;
            return;
        }
        tmrtime_->stop();
        gbl_.CloseCompany();
        companyOpen_ = false;
        event->accept();
        const bool logout = closingForLogout_;
        closingForLogout_ = false;
        if (logout) {
            emit loggedOut();
        } else {
            emit exited();
        }
    });
}

bool zrmdi::CloseAll() { return CloseOtherForms(); }

void zrmdi::RepairDatabase() {
    if (!IsAdministrator()) {
        ShowMessage(kLevelMessage, Icon::Information);
        return;
    }
    auto file = CurrentPrompt().OpenFile({"Repair Database", "Company (*.mdb *.db)", gbl_.gRootPath});
    if (!file || file->empty()) return;
    SetStatusText("Repairing Database ...");
    try {
        WaitCursor wait;
        RepairCompanyFile(*file);
    } catch (const Error& e) {
        SetStatusText("Ready");
        ShowToolError(e);
        return;
    }
    SetStatusText("Ready");
    ShowMessage("Database Successfully Repaired", Icon::Exclamation);
}

void zrmdi::CompactDatabase() {
    if (!IsAdministrator()) {
        ShowMessage(kLevelMessage, Icon::Information);
        return;
    }
    auto file = CurrentPrompt().OpenFile({"Compact Database", "Company (*.mdb *.db)", gbl_.gRootPath});
    if (!file || file->empty()) return;
    try {
        if (Ask("Do You Want To Delete Data From Temporary Tables?", Buttons::YesNo, Answer::Yes) == Answer::Yes) {
            SetStatusText("Deleting Data From Temporary Tables ...");
            WaitCursor wait;
            PurgeWorkTables(*file, [](long number, const std::string& description) {
                MessageRequest request;
                request.text = description;
                request.title = std::to_string(number);
                request.icon = Icon::Critical;
                request.buttons = Buttons::AbortRetryIgnore;
                return CurrentPrompt().Message(request);
            });
        }
        SetStatusText("Compacting Database ...");
        WaitCursor wait;
        CompactCompanyFile(*file);
    } catch (const Error& e) {
        SetStatusText("Ready");
        ShowToolError(e);
        return;
    }
    SetStatusText("Ready");
    ShowMessage("Database Successfully Compacted", Icon::Exclamation);
}

void zrmdi::PromptVoucherNumber() {
    InputAnswer answer = CurrentPrompt().Input("Please enter the voucher number", "", "");
    if (answer.cancelled) return;
    const auto first = answer.text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    if (DocNoScheme::OpenVoucherByNumber(gbl_, *voucherOpeners_, answer.text) == DocNoScheme::OpenOutcome::NoScreen)
        SetStatusText(Q(kNotAvailableYet));
}

void zrmdi::ReduceByPercent() {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (sub && sub->widget()) QMetaObject::invokeMethod(sub->widget(), "ReduceByPercent");
}

void zrmdi::ToggleProcessChart() {
    QAction* item = MenuItem("mnu_BusProChart");
    if (!item->isChecked()) {
        // Closing the frame closes the chart inside it, whose unloaded()
        // keeps the mark in step; closing only the chart would leave an
        // empty frame behind.
        if (processChart_) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(processChart_->parentWidget())) {
                sub->close();
            } else {
                processChart_->close();
            }
        }
        return;
    }
    if (processChart_) return;
    auto* chart = new frmProcessChart(*chartHost_);
    chart->setObjectName("frmProcessChart");
    connect(chart, &frmProcessChart::unloaded, this, Guard([this] {
        if (QAction* a = MenuItem("mnu_BusProChart")) a->setChecked(false);
    }));
    processChart_ = chart;
    OpenScreen(chart);
}

void zrmdi::ListOpenWindows() {
    QMenu* menu = Menu("mnu_window");
    if (!menu) return;
    for (QAction* a : windowList_) {
        menu->removeAction(a);
        a->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> open = mdi_->subWindowList();
    if (open.isEmpty()) return;
    windowList_.push_back(menu->addSeparator());
    int number = 0;
    for (QMdiSubWindow* sub : open) {
        if (!sub->isVisible() && !sub->isMinimized()) continue;
        ++number;
        QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        if (title.isEmpty()) title = sub->windowTitle();
        title.replace('&', "&&");
        // Digits mark the screens: the menu's own items hold its letters.
        // From the tenth on a screen is reached by the arrows.
        const QString caption = number <= 9 ? QString("&%1 %2").arg(number).arg(title) : QString("%1 %2").arg(number).arg(title);
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString("mnu_windowlist(%1)").arg(number));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, Guard([this, target] {
                    if (!target) return;
                    if (target->isMinimized()) target->showNormal();
                    mdi_->setActiveSubWindow(target);
                    if (QWidget* w = target->widget()) {
                        QWidget* field = w->focusWidget();
                        (field ? field : w)->setFocus(Qt::OtherFocusReason);
                    }
                }));
        windowList_.push_back(a);
    }
}

void zrmdi::ArrangeTiles(bool horizontal) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (!sub->isMinimized() && sub->isVisible()) windows << sub;
    if (windows.isEmpty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (horizontal) {
            const int h = area.height() / n;
            windows[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            windows[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void zrmdi::ArrangeIcons() {
    const QRect area = mdi_->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        sub->move(x, area.height() - sub->height());
        x += sub->width();
    }
}

void zrmdi::OpenUserManual() {
    const std::string manual = UserManualPath(gbl_.gRootPath, ProgramFolder());
    if (manual.empty()) {
        ShowMessage(std::string("The user manual ") + kUserManualName + " was not found in " +
                        (gbl_.gRootPath.empty() ? ProgramFolder() : gbl_.gRootPath) +
                        ". Run scripts/run.sh once: it puts the manual there.",
                    Icon::Information);
        return;
    }
    // The viewer is the desktop's choice; nothing is reported when there is none.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(manual)));
}

void zrmdi::ShowToolbarPopup(const QPoint& globalPos) {
    const char* hidden[] = {"mnuOLine1", "mnu_line14", "mnu_parameters", "mnuOMaintenance", "mnuONextFY"};
    for (const char* name : hidden) SetItemVisible(name, false);
    if (QMenu* options = Menu("mnu_options")) options->exec(globalPos);
    for (const char* name : hidden) SetItemVisible(name, true);
}

// ---------------------------------------------------------------- services

void zrmdi::SetStatusText(const QString& text) {
    panhelp_->setText(text);
    statusBeforeTip_ = text;
    emit statusTextChanged(text);
}

QString zrmdi::StatusText() const { return panhelp_->text(); }

void zrmdi::ConnectHelpText(QObject* source) {
    if (!source) return;
    const QMetaObject* meta = source->metaObject();
    const int signal = meta->indexOfSignal("helpText(QString)");
    if (signal < 0) return;
    const int slot = metaObject()->indexOfSlot("SetStatusText(QString)");
    // Unique: a screen activated again must not show each text twice. The
    // handler cannot throw: SetStatusText only sets the panel's text.
    connect(source, meta->method(signal), this, metaObject()->method(slot), Qt::UniqueConnection);
}

QWidget* zrmdi::ScreenHolding(QWidget* widget) const {
    if (mdi_->isAncestorOf(widget)) {
        for (QWidget* w = widget; w && w != mdi_; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
        return nullptr;
    }
    // A dialog over the window (a lookup, a wizard step) is a screen too; the
    // program's questions, progress boxes and drop-down lists are not, so a
    // question asked in the middle of a long job leaves its progress text.
    QWidget* window = widget->window();
    if (window == this || (window->windowFlags() & Qt::Popup) == Qt::Popup) return nullptr;
    if (qobject_cast<QMessageBox*>(window) || qobject_cast<QProgressDialog*>(window) ||
        qobject_cast<QInputDialog*>(window) || qobject_cast<QFileDialog*>(window))
        return nullptr;
    if (Of(window) != this) return nullptr;
    return window;
}

void zrmdi::ShowFocusHelp(QWidget* now) {
    if (!now) return;
    QWidget* screen = ScreenHolding(now);
    // A closing dialog hands the keyboard about among its hidden controls
    // after it has said "Ready".
    if (!screen || !now->isVisible()) return;
    // A dialog's grid tells of its lookup cells only as far as the dialog.
    if (screen->isWindow()) screen->installEventFilter(this);
    const std::optional<QString> text = HelpTextOnFocus(now, screen);
    if (text) SetStatusText(*text);
    ShowGridCellHint(now, text.value_or(QString()));
}

void zrmdi::ShowGridCellHint(QWidget* focused, const QString& helpText) {
    // The grid said so when the focus came in, and the panel's text has been
    // set since: the cell the keyboard is in says it again.
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget()) {
        auto* grid = qobject_cast<GridView*>(w);
        if (!grid) continue;
        const QModelIndex current = grid->currentIndex();
        if (!current.isValid()) return;
        const QString hint = QString::fromStdString(grid->Model().LookupHint(current.column() + 1));
        if (!hint.isEmpty()) panhelp_->setText(WithLookupHint(helpText, hint));
        return;
    }
}

void zrmdi::WatchScreenClosing(QWidget* screen) { screen->installEventFilter(this); }

namespace {

// An item without an access key is reached by its first letter, as long as
// no item of the menu takes that letter as its access key: the only item
// with that letter runs, several are stepped through.
bool ChooseByFirstLetter(QMenu& menu, const QKeyEvent& key) {
    if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const QString typed = key.text();
    if (typed.size() != 1 || !typed[0].isLetterOrNumber()) return false;
    const QChar letter = typed[0].toUpper();
    std::vector<QAction*> matches;
    for (QAction* a : menu.actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QString text = a->text();
        const int mark = text.indexOf(QLatin1Char('&'));
        if (mark >= 0 && mark + 1 < text.size() && text[mark + 1].toUpper() == letter) return false;
        if (mark < 0 && !text.isEmpty() && text[0].toUpper() == letter && a->isEnabled()) matches.push_back(a);
    }
    if (matches.empty()) return false;
    if (matches.size() == 1) {
        // Through the menu's own Enter, which opens a submenu or runs the
        // item and closes the whole chain of menus.
        menu.setActiveAction(matches.front());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu, &enter);
        return true;
    }
    auto at = std::find(matches.begin(), matches.end(), menu.activeAction());
    menu.setActiveAction(at == matches.end() || at + 1 == matches.end() ? matches.front() : *(at + 1));
    return true;
}

}  // namespace

bool zrmdi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && ChooseByFirstLetter(*menu, *static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (event->type() == QEvent::StatusTip && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        ShowTip(static_cast<QStatusTipEvent*>(event)->tip());
        return false;
    }
    // A screen that agreed to close is hidden before its frame goes and the
    // next screen comes to the front, which then shows its own text.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* screen = static_cast<QWidget*>(watched);
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        if (sub && screen->isHidden() && !sub->isMinimized() && !sub->isShaded()) SetStatusText("Ready");
    }
    return QMainWindow::eventFilter(watched, event);
}

void zrmdi::ShowTip(const QString& tip) {
    // Hovering an item that is not built yet says so in the status
    // panel; leaving it brings back what the panel said before.
    panhelp_->setText(tip.isEmpty() ? statusBeforeTip_ : tip);
}

zrmdi* zrmdi::Of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<zrmdi*>(const_cast<QWidget*>(w))) return window;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<zrmdi*>(w)) return window;
    return nullptr;
}

bool zrmdi::PlaceAtTopLeft(QWidget& screen) {
    auto* frame = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    zrmdi* window = Of(&screen);
    if (!frame || !window) return false;
    frame->move(0, 0);
    ResizeToDesigned(*frame, window->size() - QSize(TwipsToPixels(120), TwipsToPixels(1500)));
    // The screen shares out its own width next: lay out down to it first.
    if (frame->layout()) frame->layout()->activate();
    return true;
}

void zrmdi::SetFinYearPanel(const QString& text) { panFinYear_->setText(text); }

bool zrmdi::SaveAndPrintPressed() const { return ssrSaveAndPrint_->isChecked(); }

bool zrmdi::PreviewPressed() const { return ssrPreview_->isChecked(); }

void zrmdi::SetReduceByPercentVisible(bool visible) { cmdtoolbar_[5]->setVisible(visible && companyOpen_); }

bool zrmdi::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowTip(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

}  // namespace veltrano
