// Returns typed by keys alone into the screens the menus open: a buyer's
// goods back into a godown (Sales > Return), naming his invoice or none, and
// goods back to their supplier (Purchase > Return). Each types the item and
// its quantity and only Tabs over the rate, so the document goes out at the
// rate the screen proposed; the tax head is the one the screen proposed,
// the exempt head from its lookup when it proposed none. Each hands back
// the rate the line was given and the message its OK showed.
//
// A mixin over the keyboard steps: class X : public
// ReturnSteps<KeyboardSteps<Base>>, Base a journey fixture.
// Read next: KeyboardSteps.h, JourneyFixture.h (the company typed into).
#pragma once

#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {

// One return as the clerk has it in hand. Dates are typed as the screen's
// date boxes take them: "15042007" on the receipt screen, "20/04/2007" on
// the despatch screen. An empty number is left to the series.
struct ReturnByKeys {
    QString docNo;
    QString day;
    QString godown;   // the godown the goods come into or leave
    QString party;    // the buyer's or supplier's party code
    QString account;  // his ledger account
    QString invoiceNo;  // the buyer's invoice, none when empty (sales returns)
    QString challanNo;  // the buyer's return challan (sales returns)
    QString item;
    QString qty;
};

struct ReturnTyped {
    double rate = 0;      // the rate the line went out at
    std::string message;  // what OK said
    bool headPicked = false;  // the screen proposed no tax head: the clerk picked one
};

template <typename Base>
class ReturnSteps : public Base {
protected:
    // A Sales Return [With Value] from the buyer into the godown.
    ReturnTyped SalesReturnByKeys(ModalSteps& steps, const ReturnByKeys& r) {
        ReturnTyped out;
        NewByKeys(Qt::Key_S, "frmStockInward", r);
        TypeInto("cmbPurchaseAccount", "Sales");
        TypeInto("txtInvoiceNo", r.invoiceNo);
        TypeInto("txtInvoiceDate", r.day);
        TypeInto("txtConsigneeCode", r.godown);
        TypeInto("cmbConsignor", "B");  // Buyer
        TypeInto("txtConsignorCode", r.party);
        TypeInto("txtChallanNo", r.challanNo);
        TypeInto("txtChallanDate", r.day);
        TypeInto("txtaccount", r.account);
        this->PressKey(Qt::Key_Tab);
        this->PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
        GridView* grid = this->FocusedGrid();
        EXPECT_NE(grid, nullptr) << this->FocusText();
        if (!grid) return out;
        this->TypeKeys(r.item);
        this->TabOnToCell(ircol::kQty, 1);
        this->TypeKeys(r.qty);
        this->TabOnToCell(ircol::kRate, 1);
        this->PressKey(Qt::Key_Tab);  // the rate as proposed
        out.rate = grid->Model().Value(ircol::kRate, 1);
        out.message = SaveWithTaxHead(steps, "cmdlkupcode2", false, out.headPicked);
        return out;
    }

    // A Purchase Return from the godown to the supplier, its stock drawn
    // from the godown by Space on the line's stock cell.
    ReturnTyped PurchaseReturnByKeys(ModalSteps& steps, const ReturnByKeys& r) {
        ReturnTyped out;
        NewByKeys(Qt::Key_P, "frmStockOutward", r);
        TypeInto("txtConsignorCode", r.godown);
        TypeInto("cmbConsignee", "S");  // Supplier
        TypeInto("txtConsigneeCode", r.party);
        TypeInto("txtaccount", r.account);
        TypeInto("cmbSalesAccount", "Purchase");
        this->PressKey(Qt::Key_G, Qt::AltModifier);  // Goto Items
        GridView* grid = this->FocusedGrid();
        EXPECT_NE(grid, nullptr) << this->FocusText();
        if (!grid) return out;
        GridModel& items = grid->Model();
        this->TypeKeys(r.item);
        this->TabOnToCell(socol::kQty, 1);
        this->TypeKeys(r.qty);
        this->TabOnToCell(socol::kRate, 1);
        this->PressKey(Qt::Key_Tab);  // the rate as proposed
        out.rate = items.Value(socol::kRate, 1);
        // The stock cell is no stop of Tab: the arrows reach it once Escape
        // has closed the cell Tab opened, and Space draws the line.
        if (QApplication::focusWidget() != this->FocusedGrid()) this->PressKey(Qt::Key_Escape);
        for (int i = 0; i < 12 && items.ActiveCol() != socol::kStock; ++i)
            this->PressKey(items.ActiveCol() < socol::kStock ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(items.ActiveCol(), socol::kStock) << this->FocusText();
        this->PressKey(Qt::Key_Space);
        EXPECT_EQ(items.Text(socol::kView, 1), "A") << "the stock was not drawn; " << this->prompt.LastMessage();
        // The supplier's own tax type may be another: told Yes.
        out.message = SaveWithTaxHead(steps, "cmdlkupcode(2)", true, out.headPicked);
        return out;
    }

private:
    // Transaction > `submenu` > Return opened by keys, New pressed, the
    // number (unless the series draws it) and the date typed.
    void NewByKeys(Qt::Key submenu, const char* screen, const ReturnByKeys& r) {
        this->BackToWindow();
        this->MenuByKeys(Qt::Key_T, {submenu, Qt::Key_R});
        EXPECT_NE(this->Screen(screen), nullptr) << this->FocusText();
        this->PressKey(Qt::Key_N, Qt::AltModifier);
        if (!r.docNo.isEmpty() && this->FocusName() == "txtDocNo") this->TypeKeys(r.docNo);
        TypeInto("txtDocDate", r.day);
    }

    // Tab on to the box `name` and type `text` (nothing when empty).
    void TypeInto(const char* name, const QString& text) {
        this->TabOnTo(name);
        if (!text.isEmpty()) this->TypeKeys(text);
    }

    // OK by its key; when the screen asks for a tax head (none proposed),
    // the exempt head from the lookup Space opens on the button the refusal
    // put the keyboard on, and OK again. `yes` answers the screen's question
    // on a head of another tax type; `picked` tells whether the head was
    // picked.
    std::string SaveWithTaxHead(ModalSteps& steps, const char* lookupButton, bool yes, bool& picked) {
        const std::vector<Answer> answers = yes ? std::vector<Answer>{Answer::Yes} : std::vector<Answer>{};
        std::string said = this->SaveByKeys(answers);
        if (said != "Please select a valid Sales Tax") return said;
        picked = true;
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        EXPECT_TRUE(button && button->objectName() == lookupButton) << this->FocusText();
        steps.On("frmExtLookup", [this](QDialog& lookup) {
            this->Opened(lookup);
            this->TypeKeys("Tax Exempt");
            this->PressKey(Qt::Key_Return);  // Filter
            this->PressKey(Qt::Key_Return);
        });
        this->PressKey(Qt::Key_Space);
        this->BackToWindow();
        return this->SaveByKeys(answers);
    }
};

}  // namespace veltrano::test
