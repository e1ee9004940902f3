// The report criteria screen: an MDI child (9600 x 5800 twips at the main
// window's top-left corner, no maximise button) over a ReportCriteria. The
// tree `trvReports` lists one menu family; a node click sets up the chosen
// report's criteria and, with security on, enables "&Window" by the user's
// "I" right and "&Printer"/"&File" by "P" on the report's program code. The
// widgets carry the controls' names; every user edit is written into the
// rules object, its handler runs, and the widgets show the state again.
// Several screens, also of one family, can be open at once; every report
// shown through the viewer face goes to the one frmRptVwr.
// Read next: ReportCriteria.h, frmRptVwr.h, frmReportScreens.h (the menus).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QEvent>
#include <QWidget>

#include "app/reports/ReportCriteria.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class frmRptCrit : public QWidget {
    Q_OBJECT
public:
    // Loads at once: the tree of `mainReportId`, the dates, the start node.
    frmRptCrit(ZRGBL& g, std::string mainReportId, const ReportSteps& steps = ReportSteps::Program(),
               QWidget* parent = nullptr);
    ~frmRptCrit() override;

    ReportCriteria& Rules() { return rules_; }

    // The tree's click on the node of `key` ("R0127"); false without such a node.
    bool ClickNode(const std::string& key);
    // Shows the state of the rules in the widgets.
    void Refresh();
    // For tests: what the "..." button shows in place of the lookup dialog.
    void SetLookupPicker(ReportCriteria::LookupPicker picker) { picker_ = std::move(picker); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void KeyboardToRefusedBox();
    bool FilterEvent(QObject* watched, const QString& name, QEvent::Type type, QEvent* event);
    void Build();
    void FillTree();
    void NodeClicked();
    // The node click's work on the window: the tree, the widgets, the rights.
    void ShowNodeClick();
    void RegisterOutputRights();
    // Runs a button's work with the hourglass and a busy progress window.
    void WithProgress(const std::function<void()>& work);
    void ShowStatus();
    ReportCriteria::LookupPicker Picker();

    ReportCriteria rules_;
    std::vector<std::function<void()>> pushes_;  // state -> widgets
    bool syncing_ = false;
    bool placed_ = false;
    ReportCriteria::LookupPicker picker_;
    QTreeWidget* trvReports_ = nullptr;
    QPushButton* cmdonscreen_ = nullptr;
    QPushButton* cmdtoprinter_ = nullptr;
    QPushButton* cmdtofile_ = nullptr;
};

}  // namespace veltrano
