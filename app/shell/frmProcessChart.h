// The business process chart: a child window of the main window that shows
// the trading cycle as one picture whose boxes are click areas, with a band
// of further buttons below it that the small toggle shows and hides. The
// picture (ground, boxes, flows and arrows) is painted by the window itself
// under transparent click areas that carry the boxes' captions. One twip is
// drawn as 1/15 of a pixel times the chart's scale: 1 unless the font draws
// a caption wider or taller than its box, then just large enough for every
// caption to fit whole. Closing it, however it happens, emits unloaded() so
// the main window clears its Options item's check mark.
// Read next: ProcessChart.h (the click areas and what they do).
#pragma once

#include <QWidget>

#include "app/shell/ProcessChart.h"

class QPushButton;

namespace veltrano {

class frmProcessChart : public QWidget {
    Q_OBJECT
public:
    explicit frmProcessChart(ProcessChartHost& host, QWidget* parent = nullptr);

    int Pixels(int twips) const;
    QRect PixelRect(const ChartArea& area) const;
    double Scale() const { return scale_; }
    bool BandShown() const { return bandShown_; }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowBand(bool shown);
    // The smallest scale (from 1 up) at which every caption fits its box.
    double FittingScale() const;
    // The caption broken into lines that fit `width` pixels; empty when one
    // word alone is wider.
    QStringList Lines(const ChartArea& area, int width) const;
    QFont FontFor(const ChartArea& area) const;

    ProcessChartHost& host_;
    QPushButton* imgView_[2];
    std::vector<QPushButton*> band_;
    double scale_ = 1.0;
    bool bandShown_ = false;
    bool framed_ = false;
};

}  // namespace veltrano
