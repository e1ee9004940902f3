/*
 * Runs one lookup as a dialog: the settings become a query, its rows are held both as text in the
 * tree and as typed values in rows_, and the chosen row is copied out before the dialog is
 * accepted. Refresh may run before the window is shown and can then settle the lookup alone,
 * through TakeSelected or reject. orderByCol_, counted from 1, ties together the header mark, the
 * label and the query's search column, so the constructor brings it into range before a search can
 * run.
 */
#include "controls/frmLookup.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/db/Connection.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

const char* const frmLookup::kTooManyRows =
    "Search result exceeded 1000 entries\rPlease give a more specific search criteria";

namespace {

// The division drops the remainder: 6645 twips become 443 pixels, and 14 would become 0.
int Px(int twips) { return TwipsToPixels(twips); }

QPixmap MarkPixmap() {
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::darkBlue);
    painter.setPen(Qt::NoPen);
    const QPoint triangle[3] = {QPoint(1, 2), QPoint(9, 2), QPoint(5, 8)};
    painter.drawPolygon(triangle, 3);
    return pixmap;
}

QString CellText(const Value& value) { return QString::fromStdString(value.TextOr("")); }

}  // namespace

frmLookup::frmLookup(LookupSettings settings, Connection& connection, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(std::move(settings)),
      connection_(connection),
      orderByCol_(settings_.orderByCol) {
    setObjectName("frmLookup");
    setFixedSize(Px(6645), Px(4845));

    mark_ = new QLabel(this);
    mark_->setObjectName("imgMark");
    mark_->setPixmap(MarkPixmap());
    mark_->setGeometry(Px(120), Px(120), Px(150), Px(150));
    fieldName_ = new QLabel("Field Name", this);
    fieldName_->setObjectName("lblFieldName");
    fieldName_->setGeometry(Px(300), Px(120), Px(5175), Px(195));
    search_ = new QLineEdit(this);
    search_->setObjectName("txtSearch");
    search_->setGeometry(Px(120), Px(360), Px(6375), Px(315));
    list_ = new QTreeWidget(this);
    list_->setObjectName("lvwList");
    list_->setGeometry(Px(120), Px(720), Px(6375), Px(3435));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setSectionsClickable(true);
    // These tops fall on pixel rows 284 and 285, so the two lines touch and form one divider.
    for (int top : {4260, 4275}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, Px(top), width(), 1);
    }
    refresh_ = new QPushButton("&Refresh", this);
    refresh_->setObjectName("cmdRefresh");
    refresh_->setGeometry(Px(120), Px(4380), Px(1215), Px(375));
    refresh_->setDefault(true);
    auto* records = new QLabel("Records :", this);
    records->setObjectName("lblRecords");
    records->move(Px(1800), Px(4440));
    count_ = new QLabel(this);
    count_->setObjectName("lblCount");
    count_->move(Px(2640), Px(4440));
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setGeometry(Px(4020), Px(4380), Px(1215), Px(375));
    // OK stays disabled until a search has listed rows. The double-click handler below tests the
    // same state, so both ways of taking a row follow one rule.
    ok_->setEnabled(false);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setGeometry(Px(5280), Px(4380), Px(1215), Px(375));
    // Buttons in a QDialog are auto-default and would claim Enter on gaining the focus; with that
    // off, OK becomes the default only where eventFilter makes it so.
    for (QPushButton* b : {ok_, cancel_}) b->setAutoDefault(false);

    search_->installEventFilter(this);
    list_->installEventFilter(this);
    LetSearchBoxMoveList(search_, list_);
    connect(refresh_, &QPushButton::clicked, this, Guard([this] { Refresh(); }));
    connect(ok_, &QPushButton::clicked, this, Guard([this] { TakeSelected(); }));
    connect(cancel_, &QPushButton::clicked, this, Guard([this] { reject(); }));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, Guard([this] {
                if (ok_->isEnabled()) TakeSelected();
            }));
    connect(list_->header(), &QHeaderView::sectionClicked, this, Guard([this](int column) { ChooseSearchColumn(column); }));

    BuildColumns();
}

void frmLookup::BuildColumns() {
    const auto& columns = settings_.request.columns;
    list_->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const LookupColumn& c : columns)
        headers << QString::fromStdString(c.hidden ? c.Key() : c.caption);
    list_->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (columns[i].hidden) {
            // A hidden column keeps its position, so one index serves the request's columns, the
            // tree and, less one, orderByCol_.
            list_->setColumnHidden(i, true);
        } else {
            list_->setColumnWidth(i, Px(columns[i].width));
        }
    }
    // A host that names no column searches in the first.
    if (orderByCol_ < 1 || orderByCol_ > static_cast<int>(columns.size())) orderByCol_ = 1;
    if (!columns.empty()) {
        list_->headerItem()->setIcon(orderByCol_ - 1, QIcon(MarkPixmap()));
        fieldName_->setText("Search on: " + list_->headerItem()->text(orderByCol_ - 1));
    }
}

void frmLookup::ChooseSearchColumn(int column) {
    if (column < 0 || column >= list_->columnCount()) return;
    // The old mark has to go before orderByCol_ is overwritten, as only that field tells which
    // header carries it. With orderByCol_ at 1, a click on column 2 clears header 0, marks header
    // 2 and stores 3.
    list_->headerItem()->setIcon(orderByCol_ - 1, QIcon());
    list_->headerItem()->setIcon(column, QIcon(MarkPixmap()));
    orderByCol_ = column + 1;
    fieldName_->setText("Search on: " + list_->headerItem()->text(column));
    // Reorders the rows already listed, without a new query, and compares them as text, so "10"
    // comes before "9". The new search column reaches the query at the next Refresh.
    list_->sortItems(column, Qt::AscendingOrder);
}

void frmLookup::SetSearchText(const std::string& text) { search_->setText(QString::fromStdString(text)); }

void frmLookup::Refresh() {
    WaitCursor wait;
    // The search column may have moved by a header click; without a sort of
    // the host's own, the order follows it.
    const LookupQuery query =
        BuildLookupQuery(settings_.request, connection_.Kind(), orderByCol_ - 1, search_->text().toStdString());

    // The old result is dropped before the connection is touched: if opening or querying throws,
    // the window is left with an empty list and OK disabled, not with rows of an earlier search.
    list_->clear();
    rows_.clear();
    ok_->setEnabled(false);

    // A host may hand over its connection closed: it is opened again with
    // its own settings, as the host would.
    if (!connection_.IsOpen()) connection_.Open();
    Recordset rs = connection_.OpenRecordset(query.sql, query.params, RecordsetType::Snapshot);
    const long count = static_cast<long>(rs.RecordCount());
    count_->setText(QString::number(count));
    count_->adjustSize();
    // Exactly 1000 rows are still listed. With 1001 the label shows 1001, but the list stays
    // empty, recordCount_ keeps its earlier figure and nothing is decided, so a search run ahead
    // of the window still leads to showing it.
    if (count > kMaxRows) {
        wait.Release();
        ShowMessage(kTooManyRows, Icon::Information);
        return;
    }

    const int columns = rs.FieldCount();
    list_->setSortingEnabled(false);
    for (long row = 0; !rs.Eof(); rs.MoveNext(), ++row) {
        std::vector<Value> values;
        values.reserve(columns);
        QStringList texts;
        for (int c = 0; c < columns; ++c) {
            values.push_back(rs.Field(c));
            texts << CellText(values.back());
        }
        auto* item = new QTreeWidgetItem(texts);
        // The item carries its index into rows_, because a header sort moves the items while rows_
        // stays in the order read.
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(row));
        list_->addTopLevelItem(item);
        rows_.push_back(std::move(values));
    }
    rs.Close();
    wait.Release();
    recordCount_ = count;

    // With no rows, nothingFound_ is set before closing so that Decided() is true and the caller
    // does not open the window. When the host wants the window kept, the code falls through with
    // OK still disabled.
    if (count <= 0 && !settings_.showIfNoRecords) {
        nothingFound_ = true;
        reject();
        return;
    }
    if (count == 1) {
        list_->setCurrentItem(list_->topLevelItem(0));
        // Before the window is shown, a single hit is taken at once. In a visible window it is
        // only selected, and the user still confirms it.
        if (!isVisible()) {
            TakeSelected();
            return;
        }
    }
    if (list_->topLevelItemCount() > 0) {
        ok_->setEnabled(true);
        // Focus moves only once the window has been shown; eventFilter then makes OK the default
        // button, so Enter takes the row.
        if (activated_) list_->setFocus();
    }
}

void frmLookup::TakeSelected() {
    QTreeWidgetItem* item = list_->currentItem();
    // Without a current item the first row as now sorted is taken; an empty list leaves the dialog
    // open and the outcome unchanged.
    if (!item) item = list_->topLevelItem(0);
    if (!item) return;
    const auto& columns = settings_.request.columns;
    // A return field that names no column gives empty text.
    auto textOf = [&](const std::string& key) -> std::string {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            if (columns[c].Key() == key) return item->text(c).toStdString();
        }
        return {};
    };
    returnValue1_ = textOf(settings_.returnField1);
    returnValue2_ = textOf(settings_.returnField2);
    const auto row = static_cast<size_t>(item->data(0, Qt::UserRole).toLongLong());
    // The two return values hold the cell text, while chosen_ gets the typed values from rows_. An
    // index outside rows_ leaves chosen_ empty.
    chosen_.clear();
    for (size_t c = 0; c < columns.size() && row < rows_.size(); ++c)
        chosen_.emplace_back(columns[c].Key(), rows_[row][c]);
    accept();
}

// QDialog also sends Escape and the title bar's close button through here, so those exits clear
// the return values just as Cancel does.
void frmLookup::reject() {
    returnValue1_.clear();
    returnValue2_.clear();
    QDialog::reject();
}

void frmLookup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activated_ = true;
    if (!settings_.likeString.empty()) list_->setFocus();
}

bool frmLookup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Enter searches from the search box and takes the row from the list.
        if (watched == search_) {
            ok_->setDefault(false);
            refresh_->setDefault(true);
        } else if (watched == list_) {
            refresh_->setDefault(false);
            ok_->setDefault(true);
        }
    }
    // The focus change is only observed; the event goes on to the base class, so the watched
    // widget still receives it.
    return QDialog::eventFilter(watched, event);
}

}  // namespace veltrano
