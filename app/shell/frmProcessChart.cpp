#include "app/shell/frmProcessChart.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

// The chart picture's colours: the flows on orange, sales boxes yellow,
// purchase boxes light blue, band buttons black on orange.
QString StyleFor(const ChartArea& area) {
    const QString control = QString::fromStdString(area.control);
    if (area.top >= 6000) return "QPushButton{background:#ff9900;color:black;font-weight:bold;border:1px solid black;}";
    if (control.startsWith("imgPurchase") || control.startsWith("imgPurchReports"))
        return "QPushButton{background:#add8e6;border:1px solid #404040;}";
    if (control.startsWith("imgReports")) return "QPushButton{background:#ffffff;border:1px solid #404040;}";
    return "QPushButton{background:#ffff80;border:1px solid #404040;}";
}

}  // namespace

frmProcessChart::frmProcessChart(ProcessChartHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("frmProcessChart");
    setWindowTitle(QString::fromUtf8(kProductTitle) + " Business Process Chart");
    setStyleSheet("frmProcessChart{background:#ffcc66;}");
    setAttribute(Qt::WA_StyledBackground, true);

    for (const ChartArea& area : ProcessChart::Areas()) {
        auto* button = new QPushButton(QString::fromStdString(area.box), this);
        button->setObjectName(QString::fromStdString(area.control));
        button->setGeometry(Pixels(area.left), Pixels(area.top), Pixels(area.width), Pixels(area.height));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(StyleFor(area));
        button->setFocusPolicy(Qt::NoFocus);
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
                                 Pixels(ProcessChart::kToggleWidth), Pixels(ProcessChart::kToggleHeight));
        imgView_[i]->setCursor(Qt::PointingHandCursor);
        imgView_[i]->setFocusPolicy(Qt::NoFocus);
        const bool show = i == 0;
        connect(imgView_[i], &QPushButton::clicked, this, Guard([this, show] { ShowBand(show); }));
    }
    imgView_[0]->setToolTip("Click for More");
    ShowBand(false);
}

void frmProcessChart::ShowBand(bool shown) {
    bandShown_ = shown;
    imgView_[0]->setVisible(!shown);
    imgView_[1]->setVisible(shown);
    // Back to the top left corner, wherever the user moved the window.
    const int height = shown ? ProcessChart::kExpandedHeight : ProcessChart::kCollapsedHeight;
    setFixedSize(Pixels(ProcessChart::kWidth), Pixels(height));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->adjustSize();
        sub->move(0, 0);
    } else {
        move(0, 0);
    }
}

void frmProcessChart::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit unloaded();
}

}  // namespace veltrano
