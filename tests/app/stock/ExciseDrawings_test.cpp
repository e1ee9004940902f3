// The duty a despatch's drawings take off the RG23D register: what the screen
// shows at OK is what the save keeps and the register and the printed excise
// invoice read, whatever is saved after it, back-dated invoices among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "app/stock/StockOutwardPrinting.h"
#include "app/stock/frmStockOutward.h"
#include "tests/support/ScreenControls.h"
#include "common/ExciseDuty.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

constexpr const char* kEcc = "ECCNo.: AAACE1234FXM001";

class ExciseDrawings : public StockOutwardTest {
protected:
    // An RG23D receipt into GD1 on 01/04/2007 of `quantity` of F1 under one
    // manufacturer's document whose duties round awkwardly: 101.37 a unit at
    // 14 %, 2 % and 1 % of cess, 0.37 a unit of additional duty.
    std::string ReceiveIntoRegister(double quantity) {
        clsStocks docs(g);
        clsStock& in = NewDocument(docs, "11", "01/04/2007");
        in.Consignor = "S1";
        clsStockItem& line = AddLine(in, "F1", quantity);
        auto& entry = line.clsStockItemMfgDocs().Add("1");
        entry.RG23DNo = "RG-1";
        entry.MfgrCode = "S1";
        entry.MfgrExInvNo = "MX/1";
        entry.MfgrExInvDate = "01/04/2007";
        entry.MfgrExInvQty = entry.SuppQty = quantity;
        entry.UnitAssVal = 101.37;
        entry.ExDutyPercent = 14;
        entry.ExDutyEduCessPercent = 2;
        entry.SHEduCessPercent = 1;
        entry.AddlDuty1UnitVal = 0.37;
        EXPECT_TRUE(in.Add()) << LastMessage();
        return line.StockItemID;
    }

    // The entry's duties in paise, each amount apart.
    std::vector<std::int64_t> EntryDuty() {
        Recordset rs = Db().Query("SELECT \"Excise\", \"EduCess\", \"SHECess\", \"AddlDuty\" FROM \"MfgDocDuty\"");
        std::vector<std::int64_t> paise;
        for (int i = 0; i < 4; ++i) paise.push_back(ToPaise(rs.Field(i).AsDouble()));
        return paise;
    }

    // What the register keeps as drawn by the despatch `stockId`.
    std::string RegisterDuty(const std::string& stockId) {
        return FormatNumber(Db().Scalar("SELECT SUM(r.\"DrawnDuty\") FROM \"RG23DRegister\" r"
                                        " JOIN \"StockItem\" si ON si.\"StockItemId\" = r.\"StockItemOutId\""
                                        " WHERE si.\"StockId\" = ?",
                                        {stockId})
                                .DoubleOr(0),
                            "0.00");
    }
};

// 97 units drawn by 40 excise invoices of 2 or 3 each, saved in turn, every
// fifth dated back before all the others. Cut again by date, 20 of the 40
// shares ended a paisa or three away from what the invoices said. Each
// invoice keeps the duty OK showed: the register, its print and the screen
// showing it again say the same, and the 40 add up to the entry's duty to
// the paisa, amount by amount.
TEST_P(ExciseDrawings, ABackDatedInvoiceNeverReCutsTheDutyOfAnInvoiceAlreadyGiven) {
    ReceiveIntoRegister(97);
    struct Invoice {
        std::string no, stockId, shown;
    };
    std::vector<Invoice> invoices;
    for (int i = 0; i < 40; ++i) {
        const double qty = 2 + (i % 3 == 0 ? 1 : 0) + (i >= 37 ? 1 : 0);
        const int day = i % 5 == 4 ? 2 : 10 + i / 2;
        const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "/04/2007";
        StockOutwardRules r(g, "32");
        Begin(r, date.c_str());
        r.header.docNo = "EX/" + std::to_string(i + 1);
        r.header.eccCaption = kEcc;
        Line(r, "F1", qty);
        const std::string shown = r.DutyPassedOnText();
        ASSERT_TRUE(r.Ok()) << r.header.docNo << ": " << LastMessage();
        invoices.push_back({"EX/" + std::to_string(i + 1), r.SavedStockID(), shown});
    }
    ASSERT_EQ(Db().Scalar("SELECT SUM(\"Quantity\") FROM \"StockOutItemMfgDoc\"").AsDouble(), 97);

    for (const Invoice& inv : invoices) EXPECT_EQ(RegisterDuty(inv.stockId), inv.shown) << inv.no;
    std::vector<std::int64_t> drawn(4);
    Recordset rs = Db().Query("SELECT SUM(\"ExcisePaise\"), SUM(\"EduCessPaise\"), SUM(\"SHECessPaise\"),"
                              " SUM(\"AddlDutyPaise\") FROM \"StockOutItemMfgDoc\"");
    for (int i = 0; i < 4; ++i) drawn[static_cast<std::size_t>(i)] = rs.Field(i).AsInt();
    rs.Close();
    EXPECT_EQ(drawn, EntryDuty());

    // Printed, all 40 in one run: each invoice's duty passed on.
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    ReportRequest report;
    ASSERT_TRUE(PrepareDespatchPrint(
        g, {"42", invoices.front().stockId, invoices.front().no, *Date::FromParts(2007, 4, 10)},
        ReadDespatchPrintSettings(g), true, [](const auto&) -> std::optional<std::size_t> { return 0; }, report));
    report.SetSelectionFormula("");
    const std::string text = ReportPdfText(report, "excise-forty");
    for (const Invoice& inv : invoices) {
        const std::size_t at = text.find(" " + inv.no + " ");
        ASSERT_NE(at, std::string::npos) << inv.no << "\n" << text;
        const std::size_t duty = text.find("Duty passed on", at);
        ASSERT_NE(duty, std::string::npos) << inv.no;
        const std::size_t figure = text.find_first_not_of(' ', duty + 14);
        EXPECT_EQ(text.substr(figure, inv.shown.size()), inv.shown) << inv.no;
    }

    // Shown again, an early invoice and a back-dated one say what OK said.
    for (std::size_t k : {std::size_t{0}, std::size_t{4}, std::size_t{39}}) {
        StockOutwardRules again(g, "32");
        again.SetMode(FormMode::Modify);
        ASSERT_TRUE(again.DisplayRecordThruQL(invoices[k].stockId));
        EXPECT_EQ(again.DutyPassedOnText(), invoices[k].shown) << invoices[k].no;
    }
}

// A new excise invoice: the item page's duty shows as soon as the quantity
// is typed and the line drawn, with no press of its stock cell, and the
// cursor stays where the clerk was typing.
TEST_P(ExciseDrawings, TheItemPageShowsTheDutyAsSoonAsTheLineIsDrawn) {
    ReceiveIntoRegister(97);
    frmStockOutward screen(g, "32");
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.ModeButton(FormMode::New)->click();
    Type(screen, "txtDocDate", "10/04/2007");
    Type(screen, "txtConsignorCode", "GD1");
    GridModel& items = screen.Rules().Items();
    auto* duty = Child<QLineEdit>(screen, "txtDutyPassedOn");
    Child<QTabWidget>(screen, "tabSD")->setCurrentIndex(1);
    EXPECT_TRUE(duty->isVisible());
    EXPECT_EQ(duty->text(), "0.00");
    ASSERT_TRUE(items.TypeText(socol::kItemCode, 1, "F1"));
    items.SetActiveCell(socol::kQty, 1);
    ASSERT_TRUE(items.TypeText(socol::kQty, 1, "10"));
    QCoreApplication::processEvents();
    EXPECT_EQ(items.Text(socol::kView, 1), "A");
    // The first draw on the entry: 10 of its 97 units' duties.
    const ExciseDuty whole = WorkOutExciseDuty({97, 101.37, 0, 14, 2, 1, 0.37});
    EXPECT_EQ(duty->text().toStdString(), FormatNumber(DrawnExciseDuty(whole, 0, 10, 97).Total(), "0.00"));
    EXPECT_NE(duty->text(), "0.00");
    EXPECT_EQ(items.ActiveCol(), socol::kQty);
}

// A changed invoice's drawing is cut again from what is left on the entry
// without its own old share, as the screen shows it before OK; the shares
// of the invoices it leaves alone stay as they were given.
TEST_P(ExciseDrawings, AChangedInvoiceTakesItsNewShareFromWhatIsLeftAndLeavesTheOthersAlone) {
    ReceiveIntoRegister(97);
    const ExciseDuty whole = WorkOutExciseDuty({97, 101.37, 0, 14, 2, 1, 0.37});
    std::vector<std::string> ids, shown;
    for (const auto& [no, day, qty] : {std::tuple{"EX/1", "10/04/2007", 7.0}, std::tuple{"EX/2", "05/04/2007", 11.0},
                                       std::tuple{"EX/3", "12/04/2007", 13.0}}) {
        StockOutwardRules r(g, "32");
        Begin(r, day);
        r.header.docNo = no;
        r.header.eccCaption = kEcc;
        Line(r, "F1", qty);
        shown.push_back(r.DutyPassedOnText());
        ASSERT_TRUE(r.Ok()) << LastMessage();
        ids.push_back(r.SavedStockID());
    }
    const ExciseDuty first = DutyTakenOff(whole, 97, 0, {}, 7), second = DutyTakenOff(whole, 97, 7, first, 11);
    const ExciseDuty third = DutyTakenOff(whole, 97, 18, AddedDuty(first, second), 13);
    EXPECT_EQ(shown, (std::vector<std::string>{FormatNumber(first.Total(), "0.00"), FormatNumber(second.Total(), "0.00"),
                                               FormatNumber(third.Total(), "0.00")}));

    // EX/2 changed from 11 to 5: cut after EX/1 and EX/3, which keep theirs.
    StockOutwardRules edit(g, "32");
    edit.SetMode(FormMode::Modify);
    ASSERT_TRUE(edit.DisplayRecordThruQL(ids[1]));
    edit.header.eccCaption = kEcc;
    edit.header.taxType = "VAT";
    EXPECT_EQ(edit.DutyPassedOnText(), shown[1]);
    edit.EnterQuantity(1, 5);
    edit.StockButton(1);
    const ExciseDuty changed = DutyTakenOff(whole, 97, 20, AddedDuty(first, third), 5);
    EXPECT_EQ(edit.DutyPassedOnText(), FormatNumber(changed.Total(), "0.00"));
    ASSERT_TRUE(edit.Ok()) << LastMessage();
    EXPECT_EQ(RegisterDuty(ids[0]), shown[0]);
    EXPECT_EQ(RegisterDuty(ids[1]), FormatNumber(changed.Total(), "0.00"));
    EXPECT_EQ(RegisterDuty(ids[2]), shown[2]);
}

// Goods bought from the manufacturer under the register go back to him: 10
// of the entry's 97 were sold on an excise invoice, 5 go back on a debit
// note, 2 more on a return challan, though ordinary stock of the item bought
// from him earlier lies in the same godown. Each return draws on the entry
// the goods came in on, taking the duty of what it sends back from what is
// left on it, so the register's balance falls by those units and that duty;
// the debit note charges that duty before its VAT, and its postings credit
// the purchases with goods and duty (the bill had charged the duty to them).
TEST_P(ExciseDrawings, AReturnToTheManufacturerSendsItsDutyBackOutOfTheRegisterAndIntoItsDebitNote) {
    Receive("25/03/2007", 50);  // ordinary stock, drawn first by any other despatch
    const std::string inLine = ReceiveIntoRegister(97);
    Insert(*Company(), "AccountMaster", {{"Categorycode", "SD"}, {"Subcategorycode", "01"}, {"Accountcode", "SUP1"},
                                         {"Accounttitle", "Supplier One"}});
    Insert(*Company(), "AccountMaster", {{"Categorycode", "SL"}, {"Subcategorycode", "01"}, {"Accountcode", "PURCH"},
                                         {"Accounttitle", "Purchases"}});
    const ExciseDuty whole = WorkOutExciseDuty({97, 101.37, 0, 14, 2, 1, 0.37});
    const auto entryLeft = [&] {
        return Text("SELECT m.\"SuppQty\" - SUM(d.\"Quantity\") FROM \"StockItemMfgDoc\" m"
                    " JOIN \"StockOutItemMfgDoc\" d ON d.\"StockMfgDocId\" = m.\"StockMfgDocId\""
                    " GROUP BY m.\"StockMfgDocId\", m.\"SuppQty\"") +
               " units, " +
               FormatNumber(whole.Total() - Db().Scalar("SELECT SUM(\"DrawnDuty\") FROM \"RG23DRegister\"").DoubleOr(0),
                            "0.00");
    };
    StockOutwardRules sale(g, "32");
    Begin(sale);
    sale.header.docNo = "EX/1";
    sale.header.eccCaption = kEcc;
    Line(sale, "F1", 10);
    ASSERT_TRUE(sale.Ok()) << LastMessage();
    const ExciseDuty sold = DutyTakenOff(whole, 97, 0, {}, 10);
    EXPECT_EQ(entryLeft(), "87 units, " + FormatNumber(whole.Total() - sold.Total(), "0.00"));

    StockOutwardRules note(g, "38");
    Begin(note, "12/04/2007");
    note.header.consigneeType = 6;
    note.header.consigneeCode = "S1";
    note.header.account = "SUP1";
    note.salesAccount = "PURCH";
    const int row = Line(note, "F1", 5, 80);
    EXPECT_EQ(Draws(note, row), inLine + ":5 ");
    const ExciseDuty back = DutyTakenOff(whole, 97, 10, sold, 5);
    EXPECT_EQ(note.DutyPassedOnText(), FormatNumber(back.Total(), "0.00"));
    ASSERT_TRUE(note.Ok()) << LastMessage();
    const std::string noteNo = note.SavedDocNo();
    const ExciseDuty sent = AddedDuty(sold, back);
    EXPECT_EQ(entryLeft(), "82 units, " + FormatNumber(whole.Total() - sent.Total(), "0.00"));
    EXPECT_EQ(RegisterDuty(note.SavedStockID()), FormatNumber(back.Total(), "0.00"));
    EXPECT_EQ(Text("SELECT \"OutwardType\" FROM \"RG23DRegister\" r JOIN \"StockItem\" si"
                   " ON si.\"StockItemId\" = r.\"StockItemOutId\" WHERE si.\"StockId\" = ?",
                   {note.SavedStockID()}),
              "38");

    // 400.00 of goods and the duty, VAT of 18 % on both, the whole rounded
    // to the rupee.
    const std::int64_t value = 40000 + ToPaise(back.Total());
    const std::int64_t vat = ToPaise(RoundPaiseHalfAway(FromPaise(value) * 18 / 100));
    const std::int64_t total = ToPaise(RoundHalfAway(FromPaise(value + vat), 0));
    EXPECT_EQ(Text("SELECT \"PreTaxDesc1\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ?", {noteNo}), "Excise Duty");
    EXPECT_EQ(Text("SELECT \"PreTaxAmt1\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ?", {noteNo}),
              NumberText(back.Total()));
    EXPECT_EQ(Text("SELECT \"Total\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ?", {noteNo}),
              NumberText(FromPaise(total)));
    EXPECT_EQ(Entries(noteNo, "U"), "1 SUP1 " + FormatNumber(FromPaise(total), "0.00") + " Dr; 2 PURCH " +
                                        FormatNumber(FromPaise(total - vat), "0.00") + " Cr; 3 STAX " +
                                        FormatNumber(FromPaise(vat), "0.00") + " Cr; ");

    // A return challan to him draws on the same entry; it bills nothing.
    StockOutwardRules challan(g, "33");
    Begin(challan, "13/04/2007");
    challan.header.consigneeType = 6;
    challan.header.consigneeCode = "S1";
    const int challanRow = Line(challan, "F1", 2, 80);
    EXPECT_EQ(Draws(challan, challanRow), inLine + ":2 ");
    ASSERT_TRUE(challan.Ok()) << LastMessage();
    const ExciseDuty more = DutyTakenOff(whole, 97, 15, sent, 2);
    EXPECT_EQ(RegisterDuty(challan.SavedStockID()), FormatNumber(more.Total(), "0.00"));
    EXPECT_EQ(entryLeft(), "80 units, " + FormatNumber(whole.Total() - AddedDuty(sent, more).Total(), "0.00"));
}

DA_ON_BOTH_ENGINES(ExciseDrawings);

}  // namespace
}  // namespace veltrano::test
