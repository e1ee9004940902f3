// The duty a despatch's drawings take off the RG23D register: what the screen
// shows at OK is what the save keeps and the register and the printed excise
// invoice read, whatever is saved after it, back-dated invoices among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/stock/StockOutwardPrinting.h"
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

DA_ON_BOTH_ENGINES(ExciseDrawings);

}  // namespace
}  // namespace veltrano::test
