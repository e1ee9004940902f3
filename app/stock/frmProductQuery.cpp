/*
 * Searches for products by a typed criterion and shows one at a time with its stock figures per
 * godown. Query runs the search and sets the scroll bar to the number of hits, and moving the bar
 * makes rules_ step to another hit. Both end in Show, which redraws everything from the current
 * state of rules_. Since Query and Show also move the bar themselves, the moving_ flag keeps those
 * moves from being taken for the user's.
 */
#include "app/stock/frmProductQuery.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// A missing figure gives a blank cell and a real zero gives 0.00, so the two can be told apart;
// 12.5 becomes 12.50.
QString Figure(const std::optional<double>& v) { return v ? Q(FormatNumber(*v, "0.00")) : QString(); }
}  // namespace

frmProductQuery::frmProductQuery(ZRGBL& g, QWidget* parent) : QDialog(parent), rules_(g) {
    setObjectName("frmProductQuery");
    setWindowTitle("Product Query");
    auto box = [this](bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(readOnly);
        return e;
    };
    txtProductCriteria_ = box(false);
    txtProductCriteria_->setObjectName("txtProductCriteria");
    txtRecordsFetched_ = box(true);
    txtRecordsFetched_->setObjectName("txtRecordsFetched");
    txtProduct_ = box(true);
    txtProduct_->setObjectName("txtProduct");
    txtClass_ = box(true);
    txtClass_->setObjectName("txtClass");
    txtUOM_ = box(true);
    txtUOM_->setObjectName("txtUOM");
    cmdQuery_ = new QPushButton("Query", this);
    cmdQuery_->setObjectName("cmdQuery");
    cmdQuery_->setDefault(true);
    fsbRecordNavigator_ = new QScrollBar(Qt::Horizontal, this);
    fsbRecordNavigator_->setObjectName("fsbRecordNavigator");
    // Stays disabled until a search finds something, as there is no record to step to before that.
    fsbRecordNavigator_->setEnabled(false);
    ssProductBreakup_ = new QTableWidget(0, 8, this);
    ssProductBreakup_->setObjectName("ssProductBreakup");
    ssProductBreakup_->setHorizontalHeaderLabels(
        {"GodownCode", "Godown", "RG", "Non RG", "OverAll", "Opening", "Inward", "Outward"});
    // The godown code is hidden but still filled, so column numbers here and in Show count it as
    // column 0.
    ssProductBreakup_->hideColumn(0);
    ssProductBreakup_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* find = new QHBoxLayout;
    find->addWidget(txtProductCriteria_);
    find->addWidget(cmdQuery_);
    auto* fields = new QFormLayout;
    fields->addRow("Find What", find);
    fields->addRow(txtRecordsFetched_, fsbRecordNavigator_);
    fields->addRow("Product", txtProduct_);
    fields->addRow("Class", txtClass_);
    fields->addRow("Unit", txtUOM_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(ssProductBreakup_, 1);

    connect(cmdQuery_, &QPushButton::clicked, this, Guard([this] { Query(); }));
    // The signal fires for changes made in code as well as by the user. The test of moving_ drops
    // the former, which would otherwise navigate and redraw again in the middle of an update.
    connect(fsbRecordNavigator_, &QScrollBar::valueChanged, this, Guard([this](int value) {
                if (moving_) return;
                rules_.Navigate(value);
                Show();
            }));

    // Guarded, so a failure to load the godowns does not stop the constructor from finishing and
    // drawing what the rules hold.
    RunGuarded([&] { rules_.LoadGodowns(); });
    Show();
}

// Puts a preset product code in the search box each time the dialog is shown, without running the
// search. A blank code leaves the earlier text there.
void frmProductQuery::showEvent(QShowEvent* event) {
    if (!TrimBlanks(ProductCode).empty()) txtProductCriteria_->setText(Q(ProductCode));
    QDialog::showEvent(event);
}

// Hits are numbered from 1: three hits give the bar a range of 1 to 3 and put it on 1. With no hit
// the bar is disabled and keeps its old range. moving_ is raised only after Search, so an
// exception there cannot leave it set.
void frmProductQuery::Query() {
    const bool found = rules_.Search(txtProductCriteria_->text().toStdString());
    moving_ = true;
    fsbRecordNavigator_->setEnabled(found);
    if (found) {
        fsbRecordNavigator_->setRange(1, rules_.Count());
        fsbRecordNavigator_->setValue(1);
    }
    moving_ = false;
    Show();
}

void frmProductQuery::Show() {
    // Null when there is no current product; class and unit are then blanked, so nothing stays
    // from an earlier search.
    const FoundProduct* p = rules_.Current();
    txtProduct_->setText(Q(rules_.ProductText()));
    txtClass_->setText(p ? Q(p->classText) : QString());
    txtUOM_->setText(p ? Q(p->uom) : QString());
    txtRecordsFetched_->setText(Q(rules_.RecordsFetched()));
    moving_ = true;
    // Positions start at 1, so 0 means no record and the bar is left where it is.
    if (rules_.Position() > 0) fsbRecordNavigator_->setValue(rules_.Position());
    moving_ = false;
    const auto& rows = rules_.Rows();
    ssProductBreakup_->setUpdatesEnabled(false);
    // Drops surplus rows left from the previous product; in the rows that remain, setItem below
    // deletes the old cell items as it replaces them.
    ssProductBreakup_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[r];
        // OverAll gives a plain number, not an optional one, so this flag decides whether the
        // column is blank or shows a figure such as 0.00.
        const bool any = rules_.Totalled();
        // The order must match the column headings set in the constructor, and the count must
        // match the 8 in the loop below.
        const QString cells[] = {Q(row.code),        Q(row.name),        Figure(row.rg),
                                 Figure(row.nonRg), any ? Q(FormatNumber(row.OverAll(), "0.00")) : QString(),
                                 Figure(row.opening), Figure(row.inward), Figure(row.outward)};
        QColor back = Qt::white, fore = Qt::black;
        // The rules choose the row's colour and this only maps it: red on yellow for the overall
        // kind, black on grey for silver, and the black on white set above for the rest.
        switch (rules_.RowColour(r)) {
        case ProductRowColour::OverallYellow:
            back = Qt::yellow;
            fore = Qt::red;
            break;
        case ProductRowColour::Silver:
            back = QColor(0xC0, 0xC0, 0xC0);
            break;
        case ProductRowColour::White:
            break;
        }
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns 2 to 7 hold figures; the code and name before them keep the default left
            // alignment.
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(back);
            item->setForeground(fore);
            ssProductBreakup_->setItem(r, c, item);
        }
    }
    // Painting was switched off while the cells were replaced, so the table is redrawn once
    // instead of cell by cell.
    ssProductBreakup_->setUpdatesEnabled(true);
}

}  // namespace veltrano
