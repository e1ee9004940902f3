#include "app/shell/frmProcessChart.h"

#include <cmath>

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

// The picture's colours: the flows on an orange ground, sales boxes yellow,
// purchase boxes light blue, report boxes green; the band's buttons are
// bold black captions on orange.
const QColor kGround(255, 153, 51);
const QColor kSalesBox(255, 255, 128);
const QColor kPurchaseBox(173, 216, 230);
const QColor kReportBox(144, 224, 144);
const QColor kBandButton(255, 190, 90);
// Room a caption keeps from its box's edges, in pixels.
constexpr int kCaptionPadding = 3;

bool IsBand(const ChartArea& area) { return area.top >= ProcessChart::kPictureHeight; }

QColor BoxColour(const ChartArea& area) {
    const std::string& c = area.control;
    if (c.rfind("imgReports", 0) == 0) return kReportBox;
    if (c.rfind("imgPurchase", 0) == 0 || c.rfind("imgPurchReports", 0) == 0) return kPurchaseBox;
    return kSalesBox;
}

int ScaledPixels(int twips, double scale) { return static_cast<int>(std::lround(twips * scale / 15.0)); }

QRect ScaledRect(const ChartArea& area, double scale) {
    const int left = ScaledPixels(area.left, scale), top = ScaledPixels(area.top, scale);
    return QRect(left, top, ScaledPixels(area.left + area.width, scale) - left,
                 ScaledPixels(area.top + area.height, scale) - top);
}

QRect BoxOf(const char* control, double scale) { return ScaledRect(*ProcessChart::Find(control), scale); }

// A line from `from` to `to` with a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, double scale) {
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double length = 7 * scale, spread = 0.45;
    QPainterPath head(to);
    head.lineTo(to.x() - length * std::cos(angle - spread), to.y() - length * std::sin(angle - spread));
    head.lineTo(to.x() - length * std::cos(angle + spread), to.y() - length * std::sin(angle + spread));
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

// From the right edge of one box to the left edge of the next in a flow.
void Along(QPainter& p, const QRect& a, const QRect& b, double scale) {
    const double y = (a.center().y() + b.center().y()) / 2.0;
    Arrow(p, QPointF(a.right() + 1, y), QPointF(b.left() - 1, y), scale);
}

// From a box of a flow to a box above or below it: straight up or down where
// the two share columns, else from edge middle to edge middle.
void Between(QPainter& p, const QRect& from, const QRect& to, double scale) {
    const bool down = to.top() > from.bottom();
    const double fromY = down ? from.bottom() + 1 : from.top() - 1;
    const double toY = down ? to.top() - 1 : to.bottom() + 1;
    const int left = std::max(from.left(), to.left()), right = std::min(from.right(), to.right());
    if (right - left > 10) {
        const double x = (left + right) / 2.0;
        Arrow(p, QPointF(x, fromY), QPointF(x, toY), scale);
    } else {
        Arrow(p, QPointF(from.center().x(), fromY), QPointF(to.center().x(), toY), scale);
    }
}

}  // namespace

frmProcessChart::frmProcessChart(ProcessChartHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frmProcessChart");
    setWindowTitle(QString::fromUtf8(kProductTitle) + " Business Process Chart");
    scale_ = FittingScale();

    for (const ChartArea& area : ProcessChart::Areas()) {
        const QRect place = PixelRect(area);
        auto* button = new QPushButton(Lines(area, place.width() - 2 * kCaptionPadding).join(u'\n'), this);
        button->setObjectName(QString::fromStdString(area.control));
        button->setGeometry(place);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(FontFor(area));
        // The picture under it draws the box; a band button is a caption
        // picture of its own.
        button->setStyleSheet(
            IsBand(area) ? QString("QPushButton{background:%1;color:black;border:1px solid black;padding:%2px;}")
                               .arg(kBandButton.name())
                               .arg(kCaptionPadding - 1)
                         : QString("QPushButton{background:transparent;color:black;border:none;padding:%1px;}")
                               .arg(kCaptionPadding));
        button->setFocusPolicy(Qt::NoFocus);
        if (IsBand(area)) band_.push_back(button);
        const ChartArea* target = &area;
        connect(button, &QPushButton::clicked, this, [this, target] {
            RunGuarded([this, target] {
                if (target->hourglass) {
                    WaitCursor wait;
                    ProcessChart::Click(*target, host_);
                } else {
                    ProcessChart::Click(*target, host_);
                }
            });
        });
    }
    const char* toggleText[2] = {"v", "^"};
    for (int i = 0; i < 2; ++i) {
        imgView_[i] = new QPushButton(toggleText[i], this);
        imgView_[i]->setObjectName(QString("imgView(%1)").arg(i));
        imgView_[i]->setGeometry(Pixels(ProcessChart::kToggleLeft), Pixels(ProcessChart::kToggleTop),
                                 Pixels(ProcessChart::kToggleLeft + ProcessChart::kToggleWidth) -
                                     Pixels(ProcessChart::kToggleLeft),
                                 Pixels(ProcessChart::kToggleTop + ProcessChart::kToggleHeight) -
                                     Pixels(ProcessChart::kToggleTop));
        imgView_[i]->setCursor(Qt::PointingHandCursor);
        imgView_[i]->setFocusPolicy(Qt::NoFocus);
        const bool show = i == 0;
        connect(imgView_[i], &QPushButton::clicked, this, Guard([this, show] { ShowBand(show); }));
    }
    imgView_[0]->setToolTip("Click for More");
    ShowBand(false);
}

int frmProcessChart::Pixels(int twips) const { return ScaledPixels(twips, scale_); }

QRect frmProcessChart::PixelRect(const ChartArea& area) const { return ScaledRect(area, scale_); }

QFont frmProcessChart::FontFor(const ChartArea& area) const {
    QFont f = font();
    f.setBold(IsBand(area));
    return f;
}

QStringList frmProcessChart::Lines(const ChartArea& area, int width) const {
    const QFontMetrics metrics(FontFor(area));
    QStringList lines;
    for (const QString& word : QString::fromStdString(area.box).split(u' ', Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > width) return {};
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + u' ' + word) <= width) {
            lines.back() += u' ' + word;
        } else {
            lines << word;
        }
    }
    return lines;
}

double frmProcessChart::FittingScale() const {
    // The picture was laid out for a smaller font than most desktops use; a
    // caption the box cannot hold would be cut, so the whole chart grows.
    auto fits = [this](double scale) {
        for (const ChartArea& area : ProcessChart::Areas()) {
            const QRect room = ScaledRect(area, scale).adjusted(kCaptionPadding, kCaptionPadding, -kCaptionPadding,
                                                                -kCaptionPadding);
            const QStringList lines = Lines(area, room.width());
            const QFontMetrics metrics(FontFor(area));
            if (lines.isEmpty() || lines.size() * metrics.lineSpacing() > room.height()) return false;
        }
        return true;
    };
    double scale = 1.0;
    while (!fits(scale) && scale < 4.0) scale += 0.05;
    return scale;
}

void frmProcessChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGround);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = scale_;

    for (const ChartArea& area : ProcessChart::Areas()) {
        if (IsBand(area)) continue;
        const QRect box = PixelRect(area);
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(BoxColour(area));
        p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }

    p.setPen(QPen(Qt::black, 1.5));
    // The sales flow, from the customer's inquiry to the bank receipt, each
    // step with the document list it fills above it.
    const char* sales[] = {"imgSales1(0)", "imgSales1(1)", "imgSales1(2)", "imgSales1(3)", "imgSales1(4)"};
    for (int i = 0; i + 1 < 5; ++i) Along(p, BoxOf(sales[i], s), BoxOf(sales[i + 1], s), s);
    const char* salesLists[][2] = {{"imgSales1(1)", "imgSaleReports(0)"},
                                   {"imgSales1(2)", "imgSaleReports(1)"},
                                   {"imgSales1(3)", "imgSaleReports(2)"},
                                   {"imgSales1(4)", "imgSaleReports(3)"}};
    for (const auto& pair : salesLists) Between(p, BoxOf(pair[0], s), BoxOf(pair[1], s), s);

    // The purchase flow, from the reorder level to the bank payment, and the
    // back-to-back orders from a quotation or sales order.
    const char* purchase[] = {"imgPurchase1(0)", "imgPurchase1(1)", "imgPurchase1(2)", "imgPurchase1(3)"};
    for (int i = 0; i + 1 < 4; ++i) Along(p, BoxOf(purchase[i], s), BoxOf(purchase[i + 1], s), s);
    const QRect order = BoxOf("imgPurchase1(0)", s);
    const QRect quotation = BoxOf("imgSales1(0)", s);
    const QRect salesOrder = BoxOf("imgSales1(1)", s);
    // Between the Balance Sheet and Stock Reports boxes, clear of both.
    const double quotationX = Pixels(2420), salesOrderX = Pixels(2600);
    Arrow(p, QPointF(quotationX, quotation.bottom() + 1), QPointF(quotationX, order.top() - 1), s);
    const double turnY = Pixels(2300);
    p.drawLine(QPointF(Pixels(3600), salesOrder.bottom() + 1), QPointF(Pixels(3600), turnY));
    p.drawLine(QPointF(Pixels(3600), turnY), QPointF(salesOrderX, turnY));
    Arrow(p, QPointF(salesOrderX, turnY), QPointF(salesOrderX, order.top() - 1), s);

    // What comes in from outside: the customer's inquiry and the reorder level.
    const double inquiryY = quotation.center().y(), reorderY = order.center().y();
    Arrow(p, QPointF(Pixels(120), inquiryY), QPointF(quotation.left() - 1, inquiryY), s);
    Arrow(p, QPointF(Pixels(120), reorderY), QPointF(order.left() - 1, reorderY), s);
    const QFontMetrics metrics(font());
    const int labelWidth = quotation.left() - Pixels(120);
    p.drawText(QRect(Pixels(120), int(inquiryY) - 2 * metrics.lineSpacing() - 2, labelWidth, 2 * metrics.lineSpacing()),
               Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, "Inquiry");
    p.drawText(QRect(Pixels(120), int(reorderY) - 2 * metrics.lineSpacing() - 2, labelWidth, 2 * metrics.lineSpacing()),
               Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, "Reorder Level");

    // The reports each step feeds, from the flows above and below them.
    const char* feeds[][2] = {
        {"imgSales1(1)", "imgReports(0)"},    {"imgSales1(2)", "imgReports(1)"},    {"imgSales1(2)", "imgReports(2)"},
        {"imgSales1(3)", "imgReports(3)"},    {"imgSales1(3)", "imgReports(4)"},    {"imgSales1(4)", "imgReports(4)"},
        {"imgPurchase1(1)", "imgReports(0)"}, {"imgPurchase1(1)", "imgReports(1)"}, {"imgPurchase1(2)", "imgReports(2)"},
        {"imgPurchase1(2)", "imgReports(3)"}, {"imgPurchase1(2)", "imgReports(5)"}, {"imgPurchase1(3)", "imgReports(5)"},
    };
    for (const auto& pair : feeds) Between(p, BoxOf(pair[0], s), BoxOf(pair[1], s), s);
}

void frmProcessChart::ShowBand(bool shown) {
    bandShown_ = shown;
    imgView_[0]->setVisible(!shown);
    imgView_[1]->setVisible(shown);
    for (QPushButton* button : band_) button->setVisible(shown);
    // Back to the top left corner, wherever the user moved the window. The
    // window's own height less its caption bar is the room inside it.
    const int height = (shown ? ProcessChart::kExpandedHeight : ProcessChart::kCollapsedHeight) -
                       ProcessChart::kFrameHeight;
    setFixedSize(Pixels(ProcessChart::kWidth), Pixels(height));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->adjustSize();
        sub->move(0, 0);
    } else {
        move(0, 0);
    }
}

void frmProcessChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (framed_) return;
    framed_ = true;
    // A fixed frame: the chart has one size (or the band's) and one place, so
    // there is nothing to minimise or maximise. Changing the flags hides the
    // frame, hence the show.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        sub->move(0, 0);
        sub->show();
    }
}

void frmProcessChart::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit unloaded();
}

}  // namespace veltrano
