// Stock documents typed into the screens the menus open as a clerk types
// them, late ones of a closed year above all: a purchase invoice cum
// challan from the supplier, a challan cum invoice to the buyer on credit
// and an MTN Outward from the main godown to another, each ended with
// Cancel. Each hands back the messages its OK showed.
//
// A mixin over the journey fixture with the report readers: class X :
// public LateEntrySteps<ReportReading<Base>>.
// Read next: JourneyFixture.h (the company these steps type into).
#pragma once

#include <string>
#include <vector>

#include <QComboBox>
#include <QDate>
#include <QPushButton>

#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

template <typename Base>
class LateEntrySteps : public Base {
protected:
    // The purchase invoice cum challan `docNo` of `day`: `qty` bolts at
    // `rate` from the supplier into the main godown under his bill `bill`.
    std::vector<std::string> LatePurchase(const QString& docNo, const QString& bill, const QDate& day, double qty,
                                          double rate) {
        const std::vector<std::string> said = this->BoltsBought(docNo, bill, day, qty, rate);
        this->CheckStep("the late purchase " + docNo.toStdString());
        return said;
    }

    // The challan cum invoice `docNo` of `day` to the buyer on credit: `qty`
    // bolts at `rate` drawn from the main godown, the exempt head picked.
    std::vector<std::string> LateSale(const QString& docNo, const QString& day, double qty, double rate) {
        const std::vector<std::string> said = this->BoltsSoldOnCredit(docNo, day, qty, rate);
        this->CheckStep("the late sale " + docNo.toStdString());
        return said;
    }

    // The MTN Outward `docNo` of `day`: `qty` bolts drawn from the main
    // godown and sent to the godown `to`.
    std::vector<std::string> LateTransfer(const QString& docNo, const QDate& day, const QString& to, double qty) {
        ModalSteps steps;
        this->Menu("mnuTStkMTNOutward");
        QWidget* screen = this->Screen("frmStockOutward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        Click(*screen, "cmdNew");
        this->TypeAndLeave(*screen, "txtDocNo", docNo);
        this->TypeAndLeave(*screen, "txtDocDate", day.toString("dd/MM/yyyy"));
        this->TypeAndLeave(*screen, "txtConsignorCode", "GD0001");
        this->TypeAndLeave(*screen, "txtConsigneeCode", to);
        this->ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "BOLT10");
        TypeInCell(items, socol::kQty, 1, Base::AmountText(qty));
        Base::ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << this->prompt.LastMessage();
        this->prompt.Clear();
        Click(*screen, "cmdOK");
        const std::vector<std::string> said = this->Shown();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        this->CancelAsked(*screen);
        this->CheckStep("the late transfer " + docNo.toStdString());
        return said;
    }
};

}  // namespace veltrano::test
