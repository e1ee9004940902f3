#include "app/shell/frmCompany.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyUpgrade.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MenuMap.h"
#include "app/shell/RegModule.h"
#include "app/core/SessionRights.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerLogin.h"
#include "platform/db/Connection.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

void AddEntries(QListWidget* list, const std::vector<ListEntry>& entries) {
    for (const ListEntry& e : entries) {
        auto* item = new QListWidgetItem(Q(e.text), list);
        item->setData(Qt::UserRole, Q(e.key));
    }
}

std::string SelectedKey(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

struct CompanyYearRow {
    std::string connectionString;
    std::string dbType;
    std::string companyId;
    std::string comp2FYId;
    std::string fyId;
};

std::optional<CompanyYearRow> ReadCompanyYear(Connection& system, const std::string& comp2FYId) {
    Recordset rs = system.OpenRecordset(
        "SELECT \"ConnectionString\", \"DBType\", \"CompanyId\", \"Comp2FYId\", \"FYId\" FROM \"Comp2FY\""
        " WHERE \"Comp2FYId\" = ?",
        {comp2FYId}, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    return CompanyYearRow{rs["ConnectionString"].TextOr(""), rs["DBType"].TextOr(""), rs["CompanyId"].TextOr(""),
                          rs["Comp2FYId"].TextOr(""), rs["FYId"].TextOr("")};
}

}  // namespace

frmCompany::frmCompany(zrmdi& window) : QDialog(&window), window_(window) {
    setObjectName("frmCompany");
    setWindowTitle("List of Companies");
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    lvwCompany_ = new QListWidget(this);
    lvwCompany_->setObjectName("lvwCompany");
    lvwFY_ = new QListWidget(this);
    lvwFY_->setObjectName("lvwFY");
    cmdNew_ = new QPushButton("&New", this);
    cmdNew_->setObjectName("cmdNew");
    cmdSelect_ = new QPushButton("&Select", this);
    cmdSelect_->setObjectName("cmdSelect");
    cmdSelect_->setDefault(true);
    cmdClose_ = new QPushButton("&Close", this);
    cmdClose_->setObjectName("cmdClose");
    EnableNew();

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Company", this));
    left->addWidget(lvwCompany_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Financial Year", this));
    right->addWidget(lvwFY_);
    lists->addLayout(left, 2);
    lists->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew_);
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    connect(lvwCompany_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        RunGuarded([&] { FillYears(item->data(Qt::UserRole).toString().toStdString()); });
    });
    connect(cmdSelect_, &QPushButton::clicked, this, [this] { RunGuarded([&] { Select(); }); });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { RunGuarded([&] { New(); }); });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCompany::EnableNew() {
    // Making a company writes the system register and creates databases and
    // roles: the administrator's alone.
    const bool wizard = window_.HasNewCompanyWizard();
    const bool administrator = window_.IsAdministrator();
    cmdNew_->setEnabled(wizard && administrator);
    // A clerk should learn who can make the company, not that it cannot be made.
    std::string_view why;
    if (!wizard) why = kNotAvailableYet;
    else if (!administrator) why = kNewCompanyAdministratorOnly;
    cmdNew_->setToolTip(QString::fromUtf8(why.data(), static_cast<int>(why.size())));
}

void frmCompany::New() {
    if (!window_.HasNewCompanyWizard() || !window_.IsAdministrator()) return;
    // The chooser steps aside while the wizard's modal steps run (hiding it
    // ends its own modal run) and comes back with the companies listed
    // afresh. A wizard that fails leaves it hidden.
    const bool wasShown = isVisible();
    showAgain_ = false;
    hide();
    window_.RunNewCompanyWizard(&window_);
    FillCompanies();
    showAgain_ = wasShown;
}

void frmCompany::done(int result) {
    showAgain_ = false;
    QDialog::done(result);
}

bool frmCompany::FillCompanies() {
    EnableNew();
    lvwCompany_->clear();
    lvwFY_->clear();
    try {
        AddEntries(lvwCompany_, window_.Context().FillCompanyList());
        if (lvwCompany_->count() > 0) {
            lvwCompany_->setCurrentRow(0);
            FillYears(SelectedKey(lvwCompany_));
        }
        listsKept_ = true;
        return true;
    } catch (const Error& e) {
        // An unread list is no empty one: "Please create a new Company"
        // would send the administrator to make a company that exists.
        lvwCompany_->clear();
        lvwFY_->clear();
        listsKept_ = false;
        ShowMessage(std::string(kCompaniesUnread) + FailureText(e), Icon::Critical);
        return false;
    }
}

void frmCompany::FillYears(const std::string& companyId) {
    lvwFY_->clear();
    AddEntries(lvwFY_, window_.Context().FillYearList(companyId));
    if (lvwFY_->count() > 0) lvwFY_->setCurrentRow(lvwFY_->count() - 1);
}

bool frmCompany::Select() {
    ZRGBL& g = window_.Context();
    WaitCursor wait;
    struct ReadyOnExit {
        zrmdi& w;
        ~ReadyOnExit() { w.SetStatusText("Ready"); }
    } ready{window_};

    const std::string yearKey = SelectedKey(lvwFY_);
    if (yearKey.empty()) {
        wait.Release();
        ShowMessage(kNoCompanyYear, Icon::Information);
        return false;
    }
    try {
        if (!g.gSystemDb) throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
        std::optional<CompanyYearRow> row = ReadCompanyYear(*g.gSystemDb, yearKey);
        if (!row) {
            wait.Release();
            ShowMessage(kNoDatabaseLocation, Icon::Critical);
            return false;
        }
        // Listed is not admitted: the admission may have been taken away
        // since the list was read.
        if (!g.MayOpenCompanyYear(row->comp2FYId)) {
            wait.Release();
            ShowMessage(kCompanyYearNotAdmitted, Icon::Critical);
            return false;
        }
        // Where to connect comes from this desk; the row names the database.
        std::string connection = CompanyConnectionString(row->connectionString);
        // The screens of the company open now go first: none of them may go on
        // writing once the context names the next company. One that refuses
        // keeps everything as it is.
        if (!window_.CloseCompany(this)) return false;

        g.gConnectionString = std::move(connection);
        g.gDBType = row->dbType.empty() ? "ACC" : row->dbType;
        g.gComp2FYId = row->comp2FYId;
        const QListWidgetItem* company = lvwCompany_->currentItem();
        window_.SetStatusText("Opening " + (company ? company->text() : QString()));

        auto db = std::make_shared<Connection>(g.gConnectionString);
        if (g.IsServerKind()) {
            WriteDataSource(g.gConnectionString);
            // The role signs in with the installation's password for it, or
            // libpq finds one in the user's password file.
            UseInstallationPassword(*db);
        }
        db->Open();
        BringUpToDate(*db);
        g.gCompanyDb = db;

        if (TrimBlanks(g.gReportPathIni).empty()) g.ApplyReportPathSetting();

        window_.SetStatusText("Reading Parameters");
        ParLoad load = g.LoadCompanyParameters();
        if (load == ParLoad::Missing && window_.HasCompanySettingsScreen()) {
            // A company without its parameter row gets the settings screen
            // first; once its OK stored the row the company opens with it.
            wait.Release();
            window_.SetStatusText("Ready");
            if (window_.ShowCompanySettings()) load = g.LoadCompanyParameters();
        }
        if (load != ParLoad::Loaded) {
            // Without its parameters the company has no name, year or dates:
            // every screen would work on nothing. It is not opened.
            g.CloseCompany();
            if (load == ParLoad::Missing) {
                wait.Release();
                ShowMessage(kCompanySettingsMissing, Icon::Critical);
            }
            return false;
        }

        boCurrentSession& session = CurrentSession(g);
        session.Company()->CompanyId = row->companyId;
        session.FYear()->FYId = row->fyId;

        window_.CompanyOpened();
        listsKept_ = false;
        showAgain_ = false;
        if (isVisible()) accept();
        return true;
    } catch (const Error& e) {
        // A company half opened is no company: close what was opened.
        g.CloseCompany();
        wait.Release();
        // The failure's own number and text, never a chain's routine names.
        const bool ours = e.Number() == schema::kErrSchemaVersion || e.Number() == kErrNotCompanyDatabase;
        ShowMessage(ours ? e.Description() : std::to_string(e.CauseNumber()) + " - " + FailureText(e), Icon::Critical);
        return false;
    }
}

// A database of an earlier build is brought up to date before anything reads
// it, with its progress in a dialog and the status bar; one of a newer build,
// or one that cannot be brought up, raises the refusal that names both
// versions.
void frmCompany::BringUpToDate(Connection& db) {
    std::unique_ptr<QProgressDialog> progress;
    BringCompanyUpToDate(window_.Context(), db, [&](std::string_view text, int done, int total) {
        const QString label = QString::fromStdString(std::string(text));
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(label, QString(), 0, total, this);
            progress->setObjectName("progressUpgrade");
            // Not modal and no event processing: the chooser is inside its
            // own handler, and windows closed earlier must not be deleted
            // under it. The dialog paints itself as it moves.
            progress->setWindowModality(Qt::NonModal);
            progress->setMinimumDuration(0);
            progress->setCancelButton(nullptr);
            progress->show();
        }
        progress->setLabelText(label);
        progress->setMaximum(total);
        progress->setValue(done);
        progress->repaint();
        window_.SetStatusText(label);
    });
    TellUnansweredSaves(db);
}

std::string frmCompany::DataSourceFromConnect(std::string_view connect) {
    const auto pos = connect.rfind('=');
    return std::string(pos == std::string_view::npos ? connect : connect.substr(pos + 1));
}

std::string frmCompany::DatabaseFromConnect(std::string_view connect) {
    const std::string upper = ToUpperAscii(connect);
    const auto pos = upper.find("DATABASE=");
    if (pos == std::string::npos) return {};
    const auto start = pos + 9;
    const auto end = connect.find(';', start);
    return std::string(connect.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void frmCompany::WriteDataSource(const std::string& connectionString) {
    WriteCompanyDataSource(connectionString, window_.Context().gSqlServer);
}

void WriteCompanyDataSource(const std::string& connectionString, const std::string& sqlServer) {
    // The server company's data source, as other tools of the package look
    // for it: "QV_" and the database name. Nothing secret is written: the
    // connection string holds no password.
    const std::string database = frmCompany::DatabaseFromConnect(connectionString);
    if (database.empty()) return;
    const std::string name = "QV_" + database;
    const std::string key = std::string("SOFTWARE\\ODBC\\ODBC.INI\\") + name;
    RegHandle existing = RegModule::OpenRegistryKey(kHkeyLocalMachine, key);
    if (existing) {
        RegModule::CloseRegistryKey(existing);
        return;
    }
    std::string user;
    {
        const std::string upper = ToUpperAscii(connectionString);
        const auto pos = upper.find("USER ID=");
        if (pos != std::string::npos) {
            const auto end = connectionString.find(';', pos + 8);
            user = connectionString.substr(pos + 8, end == std::string::npos ? std::string::npos : end - pos - 8);
        }
    }
    RegModule::SaveRegistryValue(key, "Database", database);
    RegModule::SaveRegistryValue(key, "Description", name);
    RegModule::SaveRegistryValue(key, "Driver", "PostgreSQL");
    RegModule::SaveRegistryValue(key, "LastUser", user);
    RegModule::SaveRegistryValue(key, "Server", sqlServer);
    RegModule::SaveRegistryValue("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources", name, "PostgreSQL");
}

}  // namespace veltrano
