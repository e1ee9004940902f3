/*
 * Builds the modal pick list around an ExtLookup, which holds the rows, the filter and the pick,
 * while the dialog looks after widgets, focus and keys. The session carries values both ways:
 * gExtLookupFindIndex must hold the search column before the dialog is built, and gExtLookupResult
 * receives the picked row. RunExtLookup keeps that order and reads the result once the dialog is
 * gone. Enter on the list, OK and a double click all meet in PickRow.
 */
#include "app/shell/frmExtLookup.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

frmExtLookup::frmExtLookup(ZRGBL& g, ExtLookupRequest request, Connection& db, QWidget* parent)
    : QDialog(parent), g_(g), rules_(std::move(request), db) {
    setObjectName("frmExtLookup");
    setWindowTitle("Lookup");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // Loaded ahead of the widgets: the names for the combo box and the sheet under the view are
    // both read from rules_ below.
    rules_.findIndex = g_.gExtLookupFindIndex;
    rules_.Load();

    cmbFindWhat_ = new QComboBox(this);
    cmbFindWhat_->setObjectName("cmbFindWhat");
    for (const std::string& name : rules_.ColumnNames()) cmbFindWhat_->addItem(QString::fromStdString(name));
    cmbFindWhat_->setCurrentIndex(rules_.findIndex);
    txtFindWhat_ = new QLineEdit(this);
    txtFindWhat_->setObjectName("txtFindWhat");
    txtFindWhat_->installEventFilter(this);
    cmdFilter_ = new QPushButton("Filter", this);
    cmdFilter_->setObjectName("cmdFilter");
    ssExtLookup_ = new GridView(rules_.Sheet(), this);
    ssExtLookup_->setObjectName("ssExtLookup");
    LetSearchBoxMoveList(txtFindWhat_, ssExtLookup_);
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Look in", this), 0, 0);
    top->addWidget(cmbFindWhat_, 0, 1);
    top->addWidget(new QLabel("Find What", this), 1, 0);
    top->addWidget(txtFindWhat_, 1, 1);
    top->addWidget(cmdFilter_, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ssExtLookup_);
    layout->addLayout(buttons);

    // QComboBox::activated comes only from the user's own choice, so setCurrentIndex above writes
    // nothing to the session. A new column is just noted here; the rows change at the next
    // filtering.
    connect(cmbFindWhat_, &QComboBox::activated, this, Guard([this](int index) {
                rules_.findIndex = index;
                g_.gExtLookupFindIndex = index;
            }));
    connect(cmdFilter_, &QPushButton::clicked, this, Guard([this] { ApplyFilter(); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { PickRow(rules_.Sheet().ActiveRow()); }));
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    rules_.Sheet().Events().doubleClick = [this](int, int row) { RunGuarded([&] { PickRow(row); }); };
    ssExtLookup_->installEventFilter(this);
    // The list first, "Look in" and "Find What" after it by Tab.
    setTabOrder(ssExtLookup_, cmbFindWhat_);
    setTabOrder(cmbFindWhat_, txtFindWhat_);
    setTabOrder(txtFindWhat_, cmdFilter_);
    setTabOrder(cmdFilter_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    OnFirstRow();
}

void frmExtLookup::OnFirstRow() {
    // The keyboard on the list with its first row chosen: Down walks the
    // rows and Enter takes the one chosen. "Look in" had it, and Down
    // changed the column searched while OK took the first row.
    if (rules_.RowCount() > 0) {
        // Columns count from 1 and hidden ones are passed over: with 1 and 2 hidden out of 4, the
        // active cell lands in column 3. The bound ends the search on the last column, hidden or
        // not.
        int col = 1;
        while (col < rules_.Sheet().MaxCols() && rules_.Sheet().IsColumnHidden(col)) ++col;
        rules_.Sheet().SetActiveCell(col, 1);
    }
    ssExtLookup_->setFocus(Qt::OtherFocusReason);
}

frmExtLookup::~frmExtLookup() {
    // The view observes the grid model in rules_, which goes before the
    // dialog's children do: the view goes first.
    delete ssExtLookup_;
}

// Without a match the focus stays where it is, so the text can be changed and tried again. The box
// then shows the text that Filter handed back.
void frmExtLookup::ApplyFilter() {
    rules_.findIndex = cmbFindWhat_->currentIndex() < 0 ? 0 : cmbFindWhat_->currentIndex();
    txtFindWhat_->setText(QString::fromStdString(rules_.Filter(txtFindWhat_->text().toStdString())));
    if (rules_.RowCount() > 0) OnFirstRow();
}

void frmExtLookup::PickRow(int row) {
    if (rules_.Pick(row, g_.gExtLookupResult)) accept();
}

bool frmExtLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ssExtLookup_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift and the keypad flag are masked out, so Shift+A still searches for "A" and the
        // keypad's Enter still picks, while combinations with Ctrl or Alt go on to the grid.
        const auto mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            RunGuarded([this] { PickRow(rules_.Sheet().ActiveRow()); });
            return true;
        }
        // Typing on the list searches: the text goes into "Find What".
        if (mods == Qt::NoModifier && !key->text().isEmpty() && key->text().front().isPrint()) {
            txtFindWhat_->setFocus(Qt::OtherFocusReason);
            // The character replaces any earlier search text. As the focus has moved, the next
            // ones follow it: of "ab" typed on the list, "a" is set here and "b" is typed into the
            // box itself.
            txtFindWhat_->setText(key->text());
            return true;
        }
    }
    // While "Find What" has the focus, Enter filters instead of picking.
    if (watched == txtFindWhat_) {
        if (event->type() == QEvent::FocusIn) {
            cmdFilter_->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            cmdOK_->setDefault(true);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                RunGuarded([this] { ApplyFilter(); });
                // The key must end here. ApplyFilter may have moved the focus to the list, which
                // makes OK the default again; passed on, the same Enter would reach the dialog and
                // pick the first row.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::array<std::string, kExtLookupSlots> RunExtLookup(ZRGBL& g, ExtLookupRequest request, int lookIn,
                                                      QWidget* parent) {
    g.gExtLookupResult = {};
    g.gExtLookupFindIndex = lookIn;
    {
        frmExtLookup lookup(g, std::move(request), CompanyDbOf(g), parent);
        lookup.exec();
    }
    // The copy has to come before the clearing. What exec returned is not needed, since a
    // cancelled dialog leaves the slots as they were emptied above.
    std::array<std::string, kExtLookupSlots> row = g.gExtLookupResult;
    ClearExtLookupGlobals(g);
    return row;
}

}  // namespace veltrano
