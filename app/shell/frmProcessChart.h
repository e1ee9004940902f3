// The business process chart: a child window of the main window that shows
// the trading cycle as one picture whose boxes are click areas, with a band
// of further buttons below it that the small toggle shows and hides. One
// twip is drawn as 1/15 of a pixel. Closing it, however it happens, emits
// unloaded() so the main window clears its Options item's check mark.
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

    static int Pixels(int twips) { return twips / 15; }
    bool BandShown() const { return bandShown_; }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowBand(bool shown);

    ProcessChartHost& host_;
    QPushButton* imgView_[2];
    bool bandShown_ = false;
};

}  // namespace veltrano
