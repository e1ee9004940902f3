/*
 * Shows the trading account, the profit and loss account and the balance sheet in three grids
 * behind an options page, and exports each to a text file. Refresh() has rules_ build the three
 * statements for the chosen view, then Show() copies each into its grid. Export() goes the other
 * way: it lays the grid's present texts over a copy of the statement and writes that. Grids are
 * numbered trading 0, profit and loss 1, balance sheet 2; the export buttons use another order.
 */
#include "app/ledger/frmProfitLoss.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"

namespace veltrano {

namespace {

QDate ToQ(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
Date FromQ(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }

}  // namespace

frmProfitLoss::frmProfitLoss(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("ProfitLoss");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Balance Sheet");

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabBalanceSheet");
    auto* options = new QWidget(tabs);
    cmbView_ = new QComboBox(options);
    cmbView_->setObjectName("cmbView");
    cmbView_->addItems({"Opening Balance", "Current Balance", "Upto Date"});
    txtUptoDate_ = new QDateEdit(ToQ(g.gFYTo), options);
    txtUptoDate_->setObjectName("txtUptoDate");
    txtUptoDate_->setDisplayFormat("dd/MM/yyyy");
    txtUptoDate_->setCalendarPopup(true);
    auto* cmdRefresh = new QPushButton("&Refresh", options);
    cmdRefresh->setObjectName("cmdRefresh");
    QPushButton* cmdView[3];
    const char* captions[] = {"Balance Sheet", "Trading Accounts", "Profit And Loss"};
    auto* layout = new QGridLayout(options);
    layout->addWidget(new QLabel("View transactions for", options), 0, 0);
    layout->addWidget(cmbView_, 0, 1);
    layout->addWidget(txtUptoDate_, 0, 2);
    layout->addWidget(cmdRefresh, 0, 3);
    layout->addWidget(new QLabel("Export to file", options), 1, 0);
    for (int i = 0; i < 3; ++i) {
        cmdView[i] = new QPushButton(captions[i], options);
        cmdView[i]->setObjectName(QString("cmdView(%1)").arg(i));
        layout->addWidget(cmdView[i], 2, i);
        connect(cmdView[i], &QPushButton::clicked, this, Guard([this, i] { Export(i); }));
    }
    layout->setRowStretch(3, 1);
    tabs->addTab(options, "&1 Options");
    const char* names[] = {"ssTradingAccount", "ssProfitLoss", "ssBalanceSheet"};
    const char* tabNames[] = {"&2 Trading Account", "&3 Profit && Loss Account", "&4 Balance Sheet"};
    const char* headings[] = {"Title", "Amount", " ", "Title", "Amount"};
    const double widths[] = {24.63, 11.08, 0.5, 24.63, 11.13};
    for (int i = 0; i < 3; ++i) {
        grids_[i] = std::make_unique<GridModel>(5, 0);
        // The statements' figures are the books'; a clerk may still type
        // over a cell the statement leaves unlocked, and that cell is then
        // marked as typed, on the screen and in its file.
        grids_[i]->SetMode(GridMode::ComputedFigures);
        // Every cell starts open; Show() then locks, one by one, the cells the statement marks.
        grids_[i]->SetLocked(kGridAll, kGridAll, false);
        // Columns 2 and 5 hold the amounts. Negative amounts are accepted in the balance sheet
        // grid alone; the other two start at 0.
        for (int c : {2, 5})
            grids_[i]->SetCellKind(c, kGridAll, GridCellKind::Number(2, i == 2 ? -9999999999.0 : 0, 9999999999.0));
        for (int c = 1; c <= 5; ++c) {
            grids_[i]->SetHeading(c, headings[c - 1]);
            // The trading grid's first column is a hair narrower, as designed.
            grids_[i]->SetColumnWidth(c, i == 0 && c == 1 ? 24.62 : widths[c - 1]);
        }
        views_[i] = new GridView(*grids_[i], tabs);
        views_[i]->setObjectName(names[i]);
        tabs->addTab(views_[i], tabNames[i]);
    }
    lblClosingStock_ = new QLabel(this);
    lblClosingStock_->setObjectName("lblClosingStock");
    lblClosingStock_->setWordWrap(true);
    lblClosingStock_->setStyleSheet("color: red;");
    lblClosingStock_->hide();
    auto* all = new QVBoxLayout(this);
    all->addWidget(tabs);
    all->addWidget(lblClosingStock_);
    ResizeToDesigned(*this, {TwipsToPixels(9600), TwipsToPixels(5820)});

    openFile = [](const std::filesystem::path& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    };
    // Connected before the index is set below: the filled combo stands at 0, so moving it to 2
    // runs this handler. The date box shows for Upto Date alone.
    connect(cmbView_, &QComboBox::currentIndexChanged, this,
            Guard([this](int index) { txtUptoDate_->setVisible(index == 2); }));
    connect(cmdRefresh, &QPushButton::clicked, this, Guard([this] { Refresh(); }));
    cmbView_->setCurrentIndex(2);

    if (g.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"E", cmdRefresh}, "E");
            controls.Add({"P", cmdView[0]}, "P");
            controls.Add({"P", cmdView[1]}, "KP");
            controls.Add({"P", cmdView[2]}, "PP");
            ApplyFormControls(g_, controls, "R0108", SystemDatabasePassword());
        });
    }
}

// Qt would delete the views as child widgets in the base destructor, after the members, grids_
// among them, are gone. Deleting a view here also removes it from its Qt parent, so it is not
// deleted twice.
frmProfitLoss::~frmProfitLoss() {
    // Views observe their grids: they go first.
    for (GridView*& v : views_) {
        delete v;
        v = nullptr;
    }
}

void frmProfitLoss::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceInCornerOnce(*this, placed_);
}

void frmProfitLoss::Show(const Statement& statement, GridModel& grid) {
    grid.SetRedraw(false);
    // 500 rows as designed, more when a statement needs them.
    grid.SetMaxRows(0);
    // A statement with its totals in row 40 gets 500 rows, one with totals in row 620 gets 620.
    // The loop below sets bold, colour and locks but never clears them, so it counts on starting
    // from the fresh rows made here.
    grid.SetMaxRows(std::max(500, statement.totalsRow));
    for (int r = 1; r <= statement.totalsRow; ++r) {
        for (int c = 1; c <= 5; ++c) {
            // Grid row 3, column 2 reads rows[2][1]. Rows up to the totals row that the statement
            // lacks come out blank. As one branch is a temporary, the expression yields a copy,
            // which the reference keeps alive.
            const StatementCell& cell = statement.rows.size() >= static_cast<size_t>(r)
                                            ? statement.rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]
                                            : StatementCell{};
            grid.SetText(c, r, cell.text, GridModel::Notify::No);
            if (cell.bold) grid.SetBold(c, r, true);
            if (cell.red) grid.SetColors(c, r, 0xFF0000u, std::nullopt);
            if (cell.locked) grid.SetLocked(c, r, true);
        }
    }
    grid.SetRedraw(true);
}

void frmProfitLoss::Refresh() {
    zrmdi* window = zrmdi::Of(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The position in the view list is cast to FinalView, so both orders must agree; no selection,
    // -1, becomes 0. The date is passed for each view, also while its box is hidden. The grids are
    // refilled only after this call returns.
    rules_.Refresh(static_cast<FinalView>(std::max(0, cmbView_->currentIndex())), FromQ(txtUptoDate_->date()),
                   [window](const std::string& s) {
                       if (window) window->SetStatusText(QString::fromStdString(s));
                   });
    Show(rules_.trading, *grids_[0]);
    Show(rules_.profitLoss, *grids_[1]);
    Show(rules_.balanceSheet, *grids_[2]);
    std::string note;
    // Two lines A and B become A, a line break, B, with nothing in front of the first. No lines
    // leave the note empty, and the label is hidden.
    for (const std::string& line : rules_.closingStockNote) note += (note.empty() ? "" : "\n") + line;
    lblClosingStock_->setText(QString::fromStdString(note));
    lblClosingStock_->setVisible(!note.empty());
}

void frmProfitLoss::Export(int index) {
    // Headed with the day its figures were built for, not a date changed since.
    const Date asOn = rules_.asOn;
    // The file holds the grid as shown; a cell the clerk typed over is
    // written as typed and marked so, with what the books hold.
    const auto shown = [this](const Statement& built, int grid) {
        // Works on a copy, so that the figures rules_ holds stay as built and typed cells reach
        // just the file.
        Statement s = built;
        for (int r = 1; r <= s.totalsRow; ++r) {
            // Column 3 is the narrow gap between the two sides and keeps what the statement has.
            for (int c : {1, 2, 4, 5}) {
                s.At(r, c).text = grids_[grid]->Text(c, r);
                s.At(r, c).books = grids_[grid]->TypedOver(c, r);
            }
        }
        return s;
    };
    struct Export {
        const Statement* statement;
        int grid;
        const char* file;  // the name offered, in the data folder
        const char* title;
        const char* caption;
        bool trading;
    };
    // Listed in the order of the export buttons, with the grid field leading to the grids' own
    // order: button 0 reads grid 2, button 1 grid 0 and button 2 grid 1.
    const Export exports[] = {
        {&rules_.balanceSheet, 2, "BS.TXT", "BALANCE SHEET", "Balance Sheet", false},
        {&rules_.trading, 0, "TA.TXT", "TRADING ACCOUNT", "Trading Account", true},
        {&rules_.profitLoss, 1, "PL.TXT", "PROFIT AND LOSS ACCOUNT", "Profit and Loss Account", false},
    };
    if (index < 0 || index > 2) return;
    const Export& e = exports[index];
    // Checked before the dialog, so a statement not yet prepared ends in a message and no file
    // name is asked for.
    if (const std::string unprepared = UnpreparedExportMessage(*e.statement, e.caption); !unprepared.empty()) {
        ShowMessage(unprepared, Icon::Information);
        return;
    }
    // Asked as every other export asks, where a fixed name in the data folder
    // replaced the last export without a word.
    FileRequest request;
    request.title = "Select Output File Name";
    request.filter = "Text (*.TXT);;All (*)";
    request.startPath = (DataFolder() / e.file).string();
    const std::optional<std::string> file = CurrentPrompt().SaveFile(request);
    if (!file || file->empty()) return;  // cancelled: no message
    const std::filesystem::path path(*file);
    // The grid is read here, after the dialog, while the totals row and the date come from the
    // build. If writing throws, neither the message nor the opening follows.
    WriteStatementFile(g_, shown(*e.statement, e.grid), e.statement->totalsRow, path, e.title, asOn, e.trading);
    ShowMessage(std::string("The ") + e.caption + " was written to " + path.string() + ".", Icon::Information);
    openFile(path);
}

}  // namespace veltrano
