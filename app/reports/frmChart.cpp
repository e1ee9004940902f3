/*
 * Draws one series of points as bars and runs the sales or purchase chart window around that
 * drawing. A refresh copies the period, the scale and the percentage mark into rules_, has
 * rules_.DisplayChart work out the figures, stores the points in shown_ and asks both views to
 * repaint. The chart area refers to shown_ itself and the grid looks at the datasheet inside
 * rules_, so these two members feed everything on view. The lists are filled from rules_ with
 * their signals blocked, and filled again when the kind changes.
 */
#include "app/reports/frmChart.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "common/Numbers.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

// 15 twips to a pixel.
constexpr int Px(int twips) { return twips / 15; }

QDate ToQDate(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
// Expects a valid date, because the parts become a Date without a check here. The date edits that
// feed it hold no invalid one.
Date FromQDate(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }

void Fill(QComboBox* box, const std::vector<std::string>& entries, int chosen) {
    // Clearing, adding and selecting each emit currentIndexChanged. Unblocked, refilling cmbShow_
    // would call its own handler, which chooses a kind and fills the lists again.
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& e : entries) box->addItem(QString::fromStdString(e));
    box->setCurrentIndex(chosen);
}

// The chart area: the window's points, redrawn whenever Qt asks.
class ChartArea : public QWidget {
public:
    // Keeps a reference and not a copy, so the vector must outlive the painting and be changed in
    // place. A temporary passed here would leave the reference dangling.
    ChartArea(const std::vector<ChartPoint>& points, QWidget* parent) : QWidget(parent), points_(points) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Painted first because Paint may return without drawing, and the area should then be
        // plain white.
        painter.fillRect(rect(), Qt::white);
        ChartPainter::Paint(painter, rect(), points_);
    }

private:
    const std::vector<ChartPoint>& points_;
};

}  // namespace

void ChartPainter::Paint(QPainter& painter, const QRect& area, const std::vector<ChartPoint>& points) {
    // An empty series must stop here, since the slot width below divides by the number of points.
    // Under 40 units either way there is no room left for bars between the margins.
    if (points.empty() || area.width() < 40 || area.height() < 40) return;
    const QFontMetrics metrics(painter.font());
    const int textHeight = metrics.height();
    // One text line plus 10 units stays free above and below, for the value over the tallest bar
    // and the labels under the plot.
    const QRect plot = area.adjusted(10, textHeight + 10, -10, -(textHeight + 10));
    // Both limits start at 0, so the zero line is inside the plot even when all the values have
    // the same sign.
    double top = 0, bottom = 0;
    for (const ChartPoint& p : points) {
        top = std::max(top, p.value);
        bottom = std::min(bottom, p.value);
    }
    // With nothing but zeros the span would be 0 and the divisions below would fail; 1 gives bars
    // of no height.
    const double span = top - bottom > 0 ? top - bottom : 1;
    // For the values 30, 10 and -10 in a plot 200 high, the span is 40 and the zero line lies 10 /
    // 40 * 200 = 50 above the bottom. The bars are then 150, 50 and 50 high.
    const int zeroY = plot.bottom() - static_cast<int>(std::lround(-bottom / span * plot.height()));
    painter.setPen(Qt::black);
    painter.drawLine(plot.left(), zeroY, plot.right(), zeroY);
    // Whole-number division: 3 points over a width of 600 get 200 each, and a bar starts 33 into
    // its slot and is 133 wide. Any remainder stays empty at the right.
    const int slot = plot.width() / static_cast<int>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const ChartPoint& p = points[i];
        const int left = plot.left() + static_cast<int>(i) * slot;
        const int barHeight = static_cast<int>(std::lround(std::fabs(p.value) / span * plot.height()));
        // A rectangle grows downwards from its top edge, so a positive bar starts its own height
        // above the zero line and a negative one starts on it.
        const QRect bar(left + slot / 6, p.value >= 0 ? zeroY - barHeight : zeroY, slot * 2 / 3, barHeight);
        painter.fillRect(bar, QColor(0x33, 0x66, 0x99));
        const QString value = QString::fromStdString(FormatNumber(p.value, "0.00"));
        const int valueY = p.value >= 0 ? bar.top() - textHeight : bar.bottom();
        painter.drawText(QRect(left, valueY, slot, textHeight), Qt::AlignCenter, value);
        painter.drawText(QRect(left, plot.bottom() + 4, slot, textHeight), Qt::AlignCenter,
                         QString::fromStdString(p.label));
    }
}

// Margins and the least size are counted in the device's own units, so the same 10 units are a
// much thinner margin on a fine printer than on the screen.
void ChartPainter::PaintOn(QPaintDevice& device, const std::vector<ChartPoint>& points) {
    QPainter painter(&device);
    Paint(painter, QRect(0, 0, device.width(), device.height()), points);
}

// Builds the controls, then the two views, then fills in the starting values, and connects the
// signals last, so setting up the window runs none of its handlers.
frmChart::frmChart(ZRGBL& g, int chartType, QWidget* parent) : QWidget(parent), g_(g), rules_(chartType) {
    setObjectName("frmChart");
    setWindowTitle(QString::fromStdString(rules_.Caption()));
    resize(Px(9600), Px(5820));

    fraCriteria_ = new QGroupBox(this);
    fraCriteria_->setObjectName("fraCriteria");
    fraCriteria_->setGeometry(Px(60), 0, Px(9360), Px(1200));
    auto label = [this](const char* text, int x, int y) {
        auto* l = new QLabel(text, fraCriteria_);
        l->move(Px(x), Px(y));
        return l;
    };
    // The labels' access keys reach the control each one names.
    QLabel* fromLabel = label("Using transactions &from", 120, 300);
    txtFrom_ = new QDateEdit(fraCriteria_);
    txtFrom_->setObjectName("txtFrom");
    txtTo_ = new QDateEdit(fraCriteria_);
    txtTo_->setObjectName("txtTo");
    for (QDateEdit* d : {txtFrom_, txtTo_}) d->setDisplayFormat("dd/MM/yyyy");
    txtFrom_->setGeometry(Px(2160), Px(240), Px(1500), Px(315));
    QLabel* toLabel = label("&to", 3780, 300);
    txtTo_->setGeometry(Px(4080), Px(240), Px(1500), Px(315));
    chkPercentage_ = new QCheckBox("Show Percentage", fraCriteria_);
    chkPercentage_->setObjectName("chkPercentage");
    chkPercentage_->move(Px(5820), Px(270));
    QLabel* showLabel = label("&Show", 120, 780);
    cmbShow_ = new QComboBox(fraCriteria_);
    cmbShow_->setObjectName("cmbShow");
    cmbShow_->setGeometry(Px(720), Px(720), Px(2820), Px(315));
    label("in", 3660, 780);
    cmbValueIn_ = new QComboBox(fraCriteria_);
    cmbValueIn_->setObjectName("cmbValueIn");
    cmbValueIn_->setGeometry(Px(3900), Px(720), Px(1500), Px(315));
    QLabel* basisLabel = label("&based on", 5520, 780);
    cmbBasis_ = new QComboBox(fraCriteria_);
    cmbBasis_->setObjectName("cmbBasis");
    cmbBasis_->setGeometry(Px(6360), Px(720), Px(1200), Px(315));
    cmdDisplay_ = new QPushButton("Refre&sh", fraCriteria_);
    cmdDisplay_->setObjectName("cmdDisplay");
    cmdDisplay_->setDefault(true);
    cmdDisplay_->setGeometry(Px(7800), Px(240), Px(1380), Px(375));
    cmdDatasheet_ = new QPushButton("Datasheet", fraCriteria_);
    cmdDatasheet_->setObjectName("cmdDatasheet");
    cmdDatasheet_->setGeometry(Px(7800), Px(690), Px(1380), Px(375));

    fromLabel->setBuddy(txtFrom_);
    toLabel->setBuddy(txtTo_);
    showLabel->setBuddy(cmbShow_);
    basisLabel->setBuddy(cmbBasis_);

    // Handed shown_ itself: Display assigns new points to the same vector, and the next repaint
    // picks them up.
    mscChart_ = new ChartArea(shown_, this);
    mscChart_->setObjectName("mscChart");
    ssDatasheet_ = new GridView(rules_.Datasheet(), this);
    ssDatasheet_->setObjectName("ssDatasheet");
    ssDatasheet_->hide();

    txtFrom_->setDate(ToQDate(g_.gFYFrom));
    txtTo_->setDate(ToQDate(g_.gFYTo));
    FillLists();
    // Needed here because Qt holds back the resize event of a window that has not been shown yet.
    // Both views must exist by now.
    SizeControls();

    // The new kind is set before the lists are filled again, since they are read back from rules_.
    connect(cmbShow_, &QComboBox::currentIndexChanged, this, Guard([this](int index) {
                rules_.ChooseKind(index);
                FillLists();
            }));
    connect(cmbValueIn_, &QComboBox::currentIndexChanged, this, Guard([this](int index) { rules_.scale = index; }));
    connect(cmdDisplay_, &QPushButton::clicked, this, Guard([this] { Display(); }));
    connect(cmdDatasheet_, &QPushButton::clicked, this, Guard([this] { ToggleDatasheet(); }));
    connect(chkPercentage_, &QCheckBox::toggled, this, Guard([this](bool on) { PercentageToggled(on); }));
    fraCriteria_->installEventFilter(this);
}

// Fills the percentages without touching rules_.showPercentage or the tick box, unlike
// PercentageToggled, which records the choice as well. The grid is told to repaint because its
// cells are filled behind its back.
bool frmChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fraCriteria_ && event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded([this] {
            rules_.ShowPercentage(true);
            ssDatasheet_->viewport()->update();
        });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

frmChart::~frmChart() {
    // The view observes the rules' grid: it goes first.
    delete ssDatasheet_;
}

void frmChart::FillLists() {
    Fill(cmbShow_, rules_.kinds, rules_.kind);
    Fill(cmbValueIn_, rules_.scales, rules_.scale);
    Fill(cmbBasis_, rules_.basis, 0);
}

void frmChart::ReadControls() {
    rules_.from = FromQDate(txtFrom_->date());
    rules_.to = FromQDate(txtTo_->date());
    // A list with nothing chosen reports -1, which becomes the first scale.
    rules_.scale = std::max(0, cmbValueIn_->currentIndex());
    rules_.showPercentage = chkPercentage_->isChecked();
}

// The dates have no handlers of their own, so a changed period counts only from the next call of
// this method.
void frmChart::Display() {
    WaitCursor wait;
    ReadControls();
    // On a refusal the chart keeps the points of the last refresh that worked.
    if (!rules_.DisplayChart(CompanyDbOf(g_))) return;
    shown_ = rules_.Points();
    mscChart_->update();
    ssDatasheet_->viewport()->update();
}

void frmChart::ToggleDatasheet() {
    // isHidden tells whether the grid itself was hidden, even while the whole window is not on
    // screen; isVisible would be false then in either state. The button names the view the next
    // click brings.
    const bool showGrid = ssDatasheet_->isHidden();
    ssDatasheet_->setVisible(showGrid);
    mscChart_->setVisible(!showGrid);
    cmdDatasheet_->setText(showGrid ? "Chart" : "Datasheet");
}

void frmChart::PercentageToggled(bool on) {
    rules_.showPercentage = on;
    rules_.ShowPercentage(on);
}

void frmChart::SizeControls() {
    // At 9600 by 5820 twips the window is 640 by 388 pixels, so the views get 640 - 19 = 621 by
    // 388 - 122 = 266, placed at 4, 84.
    const int w = width() - Px(285), h = height() - Px(1830);
    // A window smaller than its fixed parts leaves the views with their last geometry.
    if (w < 0 || h < 0) return;
    // Both views get the same place, so ToggleDatasheet need only swap which one shows. The cast
    // gives the two list entries one common type.
    for (QWidget* view : {static_cast<QWidget*>(ssDatasheet_), mscChart_}) view->setGeometry(Px(60), Px(1260), w, h);
}

void frmChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Applies only inside the main window's area; with any other parent the window stays where it
    // is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
        sub->move(0, 0);
    }
}

void frmChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SizeControls();
}

void RegisterChartScreens(zrmdi& window) {
    // Nothing is built at registration. The context comes from the window that the factory is
    // called with, so no pointer is kept here.
    window.RegisterScreen("mnuMISCSales", [](zrmdi& w) -> QWidget* { return new frmChart(w.Context(), kSalesChart); });
    window.RegisterScreen("mnuMISCPurchase",
                          [](zrmdi& w) -> QWidget* { return new frmChart(w.Context(), kPurchaseChart); });
}

}  // namespace veltrano
