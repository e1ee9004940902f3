// The party opening bills frame ("Opening Balances"): a party picked by
// lookup, and four tabs captioned for its side, sales or purchase, over an
// empty grid. It stores nothing. The main window shows it through
// ShowOpeningBills (ReceivablesScreens.h), which no menu runs.
// Read next: OpeningBills.h.
#pragma once

#include <functional>

#include <QWidget>

#include "platform/grid/GridModel.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class ZRGBL;
class frmExtLookup;

class frmOpnBal : public QWidget {
    Q_OBJECT
public:
    explicit frmOpnBal(ZRGBL& g, QWidget* parent = nullptr);
    ~frmOpnBal() override;

    void LookupParty();
    // The captions for the party in txtPartyCode; others keep theirs.
    void SetTabCaptions();

    std::function<void(frmExtLookup&)> showExtLookup;

private:
    ZRGBL& g_;
    GridModel sheet_{0, 0};
    QLineEdit *txtPartyCode_, *txtPartyName_;
    QPushButton* cmdLookup_;
    QTabWidget* tabOpnBal_;
    GridView* vaSpread1_;
};

}  // namespace veltrano
