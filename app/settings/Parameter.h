// The company settings screen "Parameters": a modal dialog with the tree of
// topics `tvwPar` on the left and, beside it, one of the 32 panels
// `picParPanel(0)`..`picParPanel(31)` stacked in one place (exactly one
// shown). The controls are built from ParameterRules' control table and
// carry its names; every click, choice and edit goes through the rules and
// the controls then show the rules' states, so the screen holds no rule of
// its own.
//
// Construction runs the load (Par and the five global settings); OK
// (`cmdOK`, off below level 99 and after a failed load) saves and closes,
// Cancel and Escape close without saving. Enter presses neither button. The
// main window opens it through zrmdi::ShowCompanySettings (SettingsScreens.h).
// Read next: ParameterRules.h.
#pragma once

#include <map>
#include <string>

#include <QDialog>
#include <QString>

#include "app/settings/ParameterRules.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class ZRGBL;

class Parameter : public QDialog {
    Q_OBJECT
public:
    explicit Parameter(ZRGBL& g, QWidget* parent = nullptr);

    // Hides the panel shown and shows `panel` (0..31) in its place.
    void ShowPanel(int panel);
    int CurrentPanel() const { return currentPanel_; }
    ParameterRules& Rules() { return rules_; }

    // OK: saves through the rules and closes when they stored the row.
    void Ok();

signals:
    void helpText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void BuildPanels();
    void FillTree();
    void NodeClicked(QTreeWidgetItem* item);
    void ChooseFile(const SeriesInfo& series);
    // Shows every control as the rules hold it.
    void Sync();

    ZRGBL& g_;
    ParameterRules rules_;
    int currentPanel_ = kBlankPanel;
    QTreeWidget* tvwPar_ = nullptr;
    QWidget* panels_[kPanelCount] = {};
    std::map<std::string, QWidget*> controls_;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace veltrano
