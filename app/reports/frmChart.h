// The sales or purchase chart window (ChartRules.h holds its rules): the
// period, the kind, the scale and the basis across the top, and below them
// either the chart (drawn by ChartPainter) or the datasheet (a grid over the
// rules' datasheet), one at a time. The main window keeps one window per
// chart type and gives the type when it creates it. 9600 by 5820 twips at
// the top left of the main window's area, without a maximise button.
//
// ChartPainter draws one series of points as bars with their labels and
// values on any paint device (a widget, a printer or a PDF page).
// Read next: ChartRules.h.
#pragma once

#include <vector>

#include <QWidget>

#include "app/reports/ChartRules.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPaintDevice;
class QPainter;
class QPushButton;

namespace veltrano {

class GridView;
class ZRGBL;
class zrmdi;

class ChartPainter {
public:
    // Draws the points inside `area` of the painter's device.
    static void Paint(QPainter& painter, const QRect& area, const std::vector<ChartPoint>& points);
    // A page of its own: the points over the whole device.
    static void PaintOn(QPaintDevice& device, const std::vector<ChartPoint>& points);
};

class frmChart : public QWidget {
    Q_OBJECT
public:
    // `chartType` 1 sales, 2 purchase.
    frmChart(ZRGBL& g, int chartType, QWidget* parent = nullptr);
    ~frmChart() override;

    ChartRules& Rules() { return rules_; }
    const std::vector<ChartPoint>& Shown() const { return shown_; }

    // The buttons and the percentage box, as the clerk uses them.
    void Display();
    void ToggleDatasheet();
    void PercentageToggled(bool on);
    void SizeControls();

protected:
    void showEvent(QShowEvent* event) override;
    // A double-click on the criteria frame fills the percentages, ticked box or not.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReadControls();
    void FillLists();

    ZRGBL& g_;
    ChartRules rules_;
    // What the chart shows: a blank point until the first refresh.
    std::vector<ChartPoint> shown_{{" ", 0}};
    QGroupBox* fraCriteria_;
    QDateEdit *txtFrom_, *txtTo_;
    QCheckBox* chkPercentage_;
    QComboBox *cmbShow_, *cmbValueIn_, *cmbBasis_;
    QPushButton *cmdDisplay_, *cmdDatasheet_;
    QWidget* mscChart_;
    GridView* ssDatasheet_;
};

// mnuMISCSales and mnuMISCPurchase: one kept window each.
void RegisterChartScreens(zrmdi& window);

}  // namespace veltrano
