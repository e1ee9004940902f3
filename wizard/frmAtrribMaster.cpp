/*
 * Leads the user through a stack of attribute lists, one page at a time, each with its own grid
 * model, row rules and view. rules_ holds the position and does the writing, while this class
 * shows the page rules_ names and hands it that page's values. Next checks the lists of all pages,
 * writes the current one, and then either shows the following page or closes the dialog. The
 * arrays frames_, views_, grids_ and rows_ share one page index with kNames and AttributePages(),
 * so their orders must stay the same.
 */
#include "wizard/frmAtrribMaster.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "wizard/CompanyCreation.h"
#include "wizard/StepButtons.h"

namespace veltrano::wizard {

namespace {

// Column 1 holds the attribute type and is hidden, so this is the only column the user sees.
constexpr int kValueCol = 2;
// AttributeDtls holds at most this many characters of a value.
constexpr int kValueWidth = 100;

// The controls of each page, named as the step names them.
struct PageNames {
    const char* frame;
    const char* grid;
    const char* addRow;
    const char* deleteRow;
};
// Indexed by page number. An entry moved here without moving its AttributePages() entry would put
// the names on the wrong list.
constexpr PageNames kNames[kAttributePageCount] = {
    {"framAttribCC", "ssAttribCC", "cmdAddRowAttribCC", "cmdDeleteAttribCC"},
    {"framAttribSG", "ssAttribSG", "cmdAddRowAttribSG", "cmdDelSG"},
    {"framAttribMK", "ssAttribMK", "cmdAddRowAttribMK", "cmdDelMK"},
    {"framAttribRG", "ssAttribRG", "cmdAddRowAttribRG", "cmdDeleteAttribRG"},
};
// Counted from 0: the fourth entry of kNames, framAttribRG.
constexpr int kRegionPage = 3;

QPushButton* Button(QWidget* parent, const char* name, const char* text, const char* tip = nullptr) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (tip) button->setToolTip(tip);
    return button;
}

}  // namespace

frmAtrribMaster::frmAtrribMaster(COMPGBL& context, QWidget* parent)
    : QDialog(parent), rules_(context.gCompanyCommon, context.templatesFolder) {
    setObjectName("frmAtrribMaster");
    setWindowTitle(QString(kWizardTitle) + " - " + kGeneralMasterTitle);
    lblStart_ = new QLabel(this);
    lblStart_->setObjectName("lblStart");
    pages_ = new QStackedWidget(this);

    for (int page = 0; page < kAttributePageCount; ++page) {
        const PageNames& names = kNames[page];
        // The last row of a grid is always the free entry row. The region page starts with two
        // rows because row 1 is filled with "Others" below, leaving row 2 free; the other pages
        // start with the free row alone.
        auto grid = std::make_unique<GridModel>(2, page == kRegionPage ? 2 : 1);
        grid->SetHeading(1, "Attribute Type");
        grid->SetHeading(kValueCol, AttributePages()[static_cast<std::size_t>(page)].heading);
        grid->SetColumnHidden(1, true);
        grid->SetColumnWidth(kValueCol, 43);
        grid->SetCellKind(kValueCol, kGridAll, GridCellKind::Text(kValueWidth));
        if (page == kRegionPage) grid->SetText(kValueCol, 1, "Others", GridModel::Notify::No);
        // These lists take any text, so a blank entry row is passed over
        // rather than refused.
        auto rows = std::make_unique<EntryRows>(*grid, kValueCol, std::string());
        // The lambda keeps plain pointers to the model and its rows. They stay good when the
        // unique_ptrs are moved into grids_ and rows_ below, since a move changes the owner and
        // not the object's address.
        grid->Events().change = [model = grid.get(), entry = rows.get()](int col, int row) {
            if (!TrimBlanks(model->Text(col, row)).empty()) entry->Changed(col, row);
        };

        auto* frame = new QWidget(pages_);
        frame->setObjectName(names.frame);
        auto* view = new GridView(*grid, frame);
        view->setObjectName(names.grid);
        auto* add = Button(frame, names.addRow, "+");
        auto* remove = Button(frame, names.deleteRow, "-");
        auto* side = new QVBoxLayout;
        side->addWidget(add);
        side->addWidget(remove);
        side->addStretch();
        auto* row = new QHBoxLayout(frame);
        row->addWidget(view, 1);
        row->addLayout(side);
        // A plain pointer is taken for the button handlers because rows itself is emptied by the
        // move at the end of the loop.
        EntryRows* entry = rows.get();
        connect(add, &QPushButton::clicked, this, Guard([entry] { entry->AddRow(); }));
        connect(remove, &QPushButton::clicked, this, Guard([entry, view] {
                    entry->DeleteRow();
                    view->setFocus();
                }));
        pages_->addWidget(frame);
        frames_[static_cast<std::size_t>(page)] = frame;
        views_[static_cast<std::size_t>(page)] = view;
        grids_[static_cast<std::size_t>(page)] = std::move(grid);
        rows_[static_cast<std::size_t>(page)] = std::move(rows);
    }

    auto* cmdHelp = Button(this, "cmdHelp", " &Help", "Click To View More Info About this Window");
    cmdNext_ = Button(this, "cmdNext", "&Next>", "Click To Proceed Further");
    auto* cmdCancel = Button(this, "cmdCancel", "&Cancel", "Click To Exit Company Wizard");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdNext_);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(cmdHelp, &QPushButton::clicked, this, Guard([this] {
                // Keeps the index inside the page list once rules_ has gone past the last page:
                // with four pages, position 4 gives min(4, 3) = 3.
                const int page = std::min(rules_.Page(), kAttributePageCount - 1);
                CurrentPrompt().Board(kWizardHelpTitle, AttributePages()[static_cast<std::size_t>(page)].help);
            }));
    connect(cmdNext_, &QPushButton::clicked, this, Guard([this] { Next(); }));
    connect(cmdCancel, &QPushButton::clicked, this, Guard([this] { reject(); }));
    // Comes after the loop, as it uses the frames and views of all pages.
    ShowPage(0);
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Deleting pages_ takes the frames and their views with it and removes it from the dialog's
// children, so QWidget does not delete it again. The models and rows are members and are released
// after this body.
frmAtrribMaster::~frmAtrribMaster() {
    // The grids' views go before the models they show.
    delete pages_;
}

// Expects a page from 0 to kAttributePageCount - 1. The frame is enabled and brought to the front
// before its view is given the focus, because Qt gives no focus to a disabled widget. The other
// frames are disabled so that only the current list can be edited.
void frmAtrribMaster::ShowPage(int page) {
    for (int i = 0; i < kAttributePageCount; ++i) frames_[static_cast<std::size_t>(i)]->setEnabled(i == page);
    pages_->setCurrentWidget(frames_[static_cast<std::size_t>(page)]);
    lblStart_->setText(AttributePages()[static_cast<std::size_t>(page)].caption);
    views_[static_cast<std::size_t>(page)]->setFocus();
}

void frmAtrribMaster::Next() {
    AttributeValues values;
    for (std::size_t page = 0; page < values.size(); ++page) {
        const GridModel& grid = *grids_[page];
        // Stops before the last row, which is the free entry row. A grid of three rows gives the
        // values of rows 1 and 2, and a grid with only its entry row gives an empty list.
        for (int row = 1; row < grid.MaxRows(); ++row) values[page].push_back(grid.Text(kValueCol, row));
    }
    // Looks at every page, not just the current one. A problem carries the page it was found on,
    // and the cursor goes to that page's grid.
    if (const auto problem = FirstEmptyAttribute(values)) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        const auto page = static_cast<std::size_t>(problem->page);
        views_[page]->setFocus();
        grids_[page]->SetActiveCell(kValueCol, problem->row);
        return;
    }
    const int page = rules_.Page();
    // The button is off while rules_ writes, so it cannot start a second write within the first.
    cmdNext_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the current page's values are handed over, with the same limit on the index as in the
    // help handler.
    const bool written = rules_.Next(values[static_cast<std::size_t>(std::min(page, kAttributePageCount - 1))]);
    QApplication::restoreOverrideCursor();
    cmdNext_->setEnabled(true);
    // Nothing moves on after a failed write: the same page stays up with its entries for another
    // try.
    if (!written) return;
    // Done is asked before Page is used, since ShowPage has no page to show after the last one.
    if (rules_.Done()) {
        accept();
    } else {
        ShowPage(rules_.Page());
    }
}

}  // namespace veltrano::wizard
