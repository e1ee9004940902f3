// The pending documents and the stock movement reports on the shipped
// report files, over the stock reports' company (StockReportsFixture.h):
// what each list shows on both engines and both faces, the texts the steps
// hand to the files, and the item display the pending invoice lists
// remember per machine (in the fixture's own registry).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "app/reports/ReportCriteria.h"
#include "app/reports/TradingReports.h"
#include "app/shell/RegModule.h"
#include "platform/report/ReportEngine.h"
#include "tests/app/reports/StockReportsFixture.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

// The documents of `docs` that head a band of the list (their number first).
std::vector<std::string> DocumentsListed(const std::vector<std::string>& lines, std::vector<std::string> docs) {
    std::vector<std::string> out;
    for (const std::string& d : docs)
        for (const std::string& l : lines)
            if (l.rfind(d + " | ", 0) == 0) {
                out.push_back(d);
                break;
            }
    return out;
}

using DocList = std::vector<std::string>;

const Date kPendingClock = D(2007, 6, 30, 14, 5);

// The screen as opened at `clock`: its clock, and the Upto box at the day
// it offers then.
void OpenedAt(ReportCriteria& c, const Date& clock) {
    c.SetClock(clock);
    c.txtUptoDate.value = clock.DateOnly();
}

class PendingAndMovementTest : public StockReportsTest {
protected:
    void SetUp() override {
        StockReportsTest::SetUp();
        RegisterPendingDocuments(steps);
        RegisterStockMovement(steps);
    }

    // The formulas, selection and group selection a run hands to the control face.
    struct Handed {
        std::map<int, std::string> formulas;
        std::string selection, group;
    };
    template <typename Prepare>
    Handed HandedOver(int r, Prepare prepare) {
        auto c = Screen(r, true);
        OpenedAt(*c, kPendingClock);
        prepare(*c);
        c->RunSelectedReport();
        return {c->rptGeneral.Formulas(), c->rptGeneral.SelectionFormula(), c->rptGeneral.GroupSelectionFormula()};
    }

    // The file engine's plan of the statement the report `r` reads its rows
    // with, one step a line, its indent taken off.
    template <typename Prepare>
    std::vector<std::string> PlanOf(int r, Prepare prepare) {
        auto c = Screen(r, true);
        OpenedAt(*c, kPendingClock);
        prepare(*c);
        c->RunSelectedReport();
        (void)ReportEngine::Build(c->rptGeneral);
        return FilePlanSteps(Db(), c->rptGeneral.LastStatement(), c->rptGeneral.LastParams());
    }

    std::string StoredView(int r) {
        const RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, PendingViewKey(r));
        std::string view = RegModule::ReadRegistryString(key, "View");
        RegModule::CloseRegistryKey(key);
        return view;
    }

};

// The criteria as the screen sets them, on a fixed clock: a report whose
// header shows the time would otherwise differ between its two faces when
// a minute turns over between the renders.
auto kAsTheyStand = [](ReportCriteria& c) { OpenedAt(c, kPendingClock); };

TEST_P(PendingAndMovementTest, PendingPurchaseInvoicesCompareAtThreeDecimals) {
    // A line of 1.00 billed 0.70, 0.20 and 0.10 in that order: the doubles add
    // up to 0.9999999999999999, which is billed in full.
    Receipt("R9", "20/05/2007", "CH-19", {{"L9", "IT2", 1.00}});
    PurchaseBill("P7", "21/05/2007", "L9", 0.70, {12.00, 12.00, 12.00});
    PurchaseBill("P8", "22/05/2007", "L9", 0.20, {12.00, 12.00, 12.00});
    PurchaseBill("P9", "23/05/2007", "L9", 0.10, {12.00, 12.00, 12.00});

    const auto lines = RunBothFaces(202, kAsTheyStand);
    EXPECT_EQ(DocumentsListed(lines, {"R1", "R2", "R9"}), (DocList{"R2"})) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "IT1 | 60.000 | 40.000 | 20.000")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "IT2 | 200.000 | 0.000 | 200.000")) << Joined(lines);

    // One supplier's receipts only; another supplier has none pending.
    const auto other = RunBothFaces(202, [](ReportCriteria& c) { c.txtaccount.text = "DB7"; });
    EXPECT_TRUE(DocumentsListed(other, {"R1", "R2", "R9"}).empty()) << Joined(other);
}

TEST_P(PendingAndMovementTest, PendingSalesInvoicesByCommercialDetails) {
    // D1 is invoiced whole; D3 alone carries commercial details.
    const std::vector<std::pair<int, DocList>> cases{{0, {"D2", "D3"}}, {1, {"D3"}}, {2, {"D2"}}};
    for (const auto& [type, expected] : cases) {
        const auto lines = RunBothFaces(203, [type](ReportCriteria& c) { c.Choose(c.cmbOpt2, type); });
        EXPECT_EQ(DocumentsListed(lines, {"D1", "D2", "D3"}), expected) << "document type " << type << "\n"
                                                                         << Joined(lines);
    }

    // The group selection selects the same lines whether True is written as
    // True or as the old engine's -1 (False as 0).
    for (auto [type, was, old] : {std::tuple{1, "= True", "= -1"}, {2, "= False", "= 0 "}}) {
        auto c = Screen(203, true);
        c->Choose(c->cmbOpt2, type);
        c->RunSelectedReport();
        std::string group = c->rptGeneral.GroupSelectionFormula();
        ASSERT_EQ(group.substr(group.size() - std::string(was).size()), was);
        const auto now = BandLines(ReportEngine::Build(c->rptGeneral));
        group.replace(group.size() - std::string(was).size(), std::string::npos, old);
        c->rptGeneral.SetGroupSelectionFormula(group);
        const auto before = BandLines(ReportEngine::Build(c->rptGeneral));
        EXPECT_EQ(now, before) << old;
        EXPECT_EQ(DocumentsListed(before, {"D2", "D3"}), (DocList{type == 1 ? "D3" : "D2"})) << Joined(before);
    }
}

// The despatches are chosen by a pattern on their kind, which the server
// judged from the kinds' figures only when it read the kind as text: as it
// stands (citext) it guessed one document in two hundred, and large books
// were read by a plan for that few, a lookup of each line's invoice lines
// and commercial details one at a time.
TEST_P(PendingAndMovementTest, TheServerPlansThePendingSalesInvoicesForTheDespatchesRead) {
    if (Db().Kind() != DbKind::Server) return;
    constexpr int kDespatches = 80;
    {
        TransactionGuard tx(*Company()->Connection());
        for (int i = 0; i < kDespatches; ++i) {
            const std::string receipt = "RK" + std::to_string(i), despatch = "DK" + std::to_string(i);
            Header(receipt.c_str(), "01/06/2007", "11", "SP1", "GD0001");
            Line((receipt + "-1").c_str(), receipt.c_str(), "IT2", 10);
            Header(despatch.c_str(), "02/06/2007", "31", "GD0001", "DB7");
            Line((despatch + "-1").c_str(), despatch.c_str(), "IT2", 4);
        }
        tx.Commit();
    }
    Exec(*Company(), "ANALYZE");
    auto c = Screen(203, true);
    c->SetClock(kPendingClock);
    const auto lines = Run(*c);
    EXPECT_TRUE(HasLine(lines, "DK0 | ")) << Joined(lines);
    const PlannedRows rows = ServerPlannedRows(Db(), c->rptGeneral.LastStatement(), c->rptGeneral.LastParams());
    EXPECT_GE(rows.read, kDespatches) << rows.top;
    EXPECT_GE(rows.planned * 4, rows.read) << rows.top;
}

// The lists whose rule lives in the report file: despatches against direct
// dispatch orders not invoiced in full, transfers out that no receipt took in,
// and delivery-note lines not carried in full into a despatch.
TEST_P(PendingAndMovementTest, ListsWhoseRuleIsInTheFile) {
    auto order = [this](const char* no, int type, const char* despatchLine, double quantity) {
        Insert(*Company(), "SO", {{"SOId", no}, {"SONo", no}, {"OrderType", type}, {"PartyCode", "DB7"}});
        Insert(*Company(), "SOItem", {{"SOItemId", std::string(no) + "-1"}, {"SOId", no}, {"ItemCode", "IT1"},
                                      {"Quantity", quantity}});
        Insert(*Company(), "StockItemSOItem",
               {{"StockItemId", despatchLine}, {"SOItemId", std::string(no) + "-1"}, {"Quantity", quantity}});
    };
    order("SO1", 1, "D1-1", 70);  // invoiced whole by S1
    order("SO2", 2, "D2-1", 30);
    order("SO3", 0, "D3-1", 20);  // an ordinary order
    order("SO4", 1, "D2-1", 0);   // the same line against a second direct order
    const auto direct = RunBothFaces(239, kAsTheyStand);
    EXPECT_EQ(DocumentsListed(direct, {"D1", "D2", "D3"}), (DocList{"D2"})) << Joined(direct);
    // A line against two direct orders is still one line of the list.
    EXPECT_EQ(std::count_if(direct.begin(), direct.end(), [](const std::string& l) { return l.rfind("IT1 | ", 0) == 0; }),
              1)
        << Joined(direct);
    // On the file kind the list starts from the order links and seeks each
    // linked line by its key: no despatch or line of the books is read whole.
    if (GetParam() == DbKind::File) {
        const auto plan = PlanOf(239, kAsTheyStand);
        for (const std::string& line : plan) EXPECT_FALSE(line.starts_with("SCAN Stock")) << line;
        EXPECT_TRUE(std::ranges::count(plan, "SEARCH StockItem USING INDEX sqlite_autoindex_StockItem_1 (StockItemId=?)"))
            << Joined(plan);
    }

    Party("GD0002", "Branch Godown", "GD");
    for (const char* no : {"M1", "M2"}) {
        Insert(*Company(), "Stock", {{"StockID", no}, {"DocNo", no}, {"DocDate", SqlDate::Ymd(2007, 6, 1)},
                                     {"DocType", "36"}, {"Consignor", "GD0001"}, {"Consignee", "GD0002"}});
        Insert(*Company(), "StockItem", {{"StockItemId", std::string(no) + "-1"}, {"StockId", no}, {"ItemCode", "IT2"},
                                         {"Quantity", 5.0}});
    }
    Insert(*Company(), "Stock", {{"StockID", "T2"}, {"DocNo", "T2"}, {"DocDate", SqlDate::Ymd(2007, 6, 2)},
                                 {"DocType", "16"}, {"Consignor", "GD0001"}, {"Consignee", "GD0002"}});
    Insert(*Company(), "StockInward", {{"StockID", "T2"}, {"OutwardStockID", "M2"}});
    // M1 also sends 4 fans it drew from L2 (55.00 at cost); its bolts drew on
    // no receipt line and go at their price of 12.00.
    Insert(*Company(), "StockItem", {{"StockItemId", "M1-2"}, {"StockId", "M1"}, {"ItemCode", "IT1"}, {"Quantity", 4.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "M1-2"}, {"StockItemInId", "L2"}, {"Quantity", 4.0}});
    const auto transfers = RunBothFaces(231, [](ReportCriteria& c) { c.SetClock(kPendingClock); });
    EXPECT_EQ(DocumentsListed(transfers, {"M1", "M2", "T2"}), (DocList{"M1"})) << Joined(transfers);
    EXPECT_TRUE(HasLine(transfers, "As on 30/06/2007")) << Joined(transfers);
    EXPECT_TRUE(HasLine(transfers, "IT2 | Hex Bolt | 5.000 | 60.00")) << Joined(transfers);
    EXPECT_TRUE(HasLine(transfers, "IT1 | Ceiling Fan | 4.000 | 220.00")) << Joined(transfers);
    EXPECT_TRUE(HasLine(transfers, "Total value in transit | 280.00")) << Joined(transfers);
    // As on 01/06 T2 has not yet taken M2 in; as on 31/05 neither was sent.
    const auto beforeT2 = RunBothFaces(231, [](ReportCriteria& c) { c.SetToday(D(2007, 6, 1)); });
    EXPECT_EQ(DocumentsListed(beforeT2, {"M1", "M2", "T2"}), (DocList{"M1", "M2"})) << Joined(beforeT2);
    const auto beforeM = RunBothFaces(231, [](ReportCriteria& c) { c.SetToday(D(2007, 5, 31)); });
    EXPECT_TRUE(DocumentsListed(beforeM, {"M1", "M2", "T2"}).empty()) << Joined(beforeM);

    auto note = [this](const char* no, std::vector<std::tuple<const char*, double, double>> lines) {
        Insert(*Company(), "DeliveryNote", {{"DNID", no}, {"DNNo", no}, {"DNDate", SqlDate::Ymd(2007, 5, 14)},
                                            {"ConsigneeCode", "DB7"}});
        for (const auto& [line, quantity, carried] : lines) {
            Insert(*Company(), "DeliveryNoteItem",
                   {{"DNItemId", line}, {"DNId", no}, {"ItemCode", "IT1"}, {"Quantity", quantity}});
            if (carried > 0)
                Insert(*Company(), "DeliveryNote2StockItem",
                       {{"DNItemID", line}, {"StockItemId", "D1-1"}, {"Quantity", carried}});
        }
    };
    note("DN1", {{"N1", 10, 10}, {"N2", 5, 2}});
    note("DN2", {{"N3", 1, 0.9999999999999999}});
    const auto notes = RunBothFaces(240, kAsTheyStand);
    EXPECT_EQ(DocumentsListed(notes, {"DN1", "DN2"}), (DocList{"DN1"})) << Joined(notes);
    EXPECT_TRUE(HasLine(notes, "IT1 | Ceiling Fan | 5.000 | 2.000 | 3.000")) << Joined(notes);
    EXPECT_FALSE(HasLine(notes, "10.000")) << Joined(notes);
    // As on 14/05 D1 of 15/05 has carried nothing yet; as on 13/05 no note was made.
    const auto beforeD1 = RunBothFaces(240, [](ReportCriteria& c) { c.SetToday(D(2007, 5, 14)); });
    EXPECT_EQ(DocumentsListed(beforeD1, {"DN1", "DN2"}), (DocList{"DN1", "DN2"})) << Joined(beforeD1);
    EXPECT_TRUE(HasLine(beforeD1, "IT1 | Ceiling Fan | 10.000 | 0.000 | 10.000")) << Joined(beforeD1);
    const auto beforeNotes = RunBothFaces(240, [](ReportCriteria& c) { c.SetToday(D(2007, 5, 13)); });
    EXPECT_TRUE(DocumentsListed(beforeNotes, {"DN1", "DN2"}).empty()) << Joined(beforeNotes);
}

TEST_P(PendingAndMovementTest, ItemDisplayIsRememberedPerReport) {
    RegModule::SaveRegistryValue(PendingViewKey(202), "View", "1");
    auto c = Screen(202, true);
    EXPECT_EQ(c->cmbTaxCode.Text(), "Item name-wise");
    EXPECT_EQ(c->lblcmb.text, "Report Type");
    c->RunSelectedReport();
    EXPECT_EQ(c->rptGeneral.Formulas().at(4), "DisplayItemName=True");
    c->Choose(c->cmbTaxCode, 0);
    EXPECT_EQ(StoredView(202), "0");
    c->RunSelectedReport();
    EXPECT_EQ(c->rptGeneral.Formulas().at(4), "DisplayItemName=False");

    // The name-wise list shows item names where the code-wise one shows codes.
    RegModule::SaveRegistryValue(PendingViewKey(203), "View", "1");
    const auto byName = RunBothFaces(203, kAsTheyStand);
    EXPECT_TRUE(HasLine(byName, "Ceiling Fan | 30.000")) << Joined(byName);

    // Anything stored but 0 or 1 opens the first entry; the two reports keep
    // their own values.
    for (auto [stored, index] : {std::pair{"", 0}, {"1", 1}, {"0", 0}, {"2", 0}, {"-1", 0}, {"x1", 0}, {"1.2", 1}}) {
        RegModule::SaveRegistryValue(PendingViewKey(203), "View", stored);
        EXPECT_EQ(Screen(203, true)->cmbTaxCode.list.selected, index) << '"' << stored << '"';
    }
    EXPECT_EQ(StoredView(202), "0");
}

// The book prints its documents in the order its balances run: a receipt
// at 16:00 on the day of D1 (a bare day, midnight) comes after D1, and each
// balance is the one before it with the document's own in and out.
TEST_P(PendingAndMovementTest, StockBookLinesFollowTheirRunningBalances) {
    Receipt("R7", "2007-05-15 16:00:00", "CH-17", {{"L7", "IT1", 5}});
    const auto book = RunBothFaces(215, [](ReportCriteria& c) {
        c.txtTitle.text = "IT1";
        c.ChooseDateOption(2);
        c.txtToDate.value = D(2007, 6, 30);
    });
    const char* expected[] = {"R1 | Bharat Metals | 100.000 | 0.000 | 100.000",
                              "R2 | Bharat Metals | 60.000 | 0.000 | 160.000",
                              "D1 | Apex Traders | 0.000 | 70.000 | 90.000",
                              "R7 | Bharat Metals | 5.000 | 0.000 | 95.000",
                              "D2 | O'Neil & Co | 0.000 | 40.000 | 55.000"};
    std::vector<size_t> at;
    for (const char* line : expected) {
        const auto found = std::find_if(book.begin(), book.end(),
                                        [&](const std::string& l) { return l.find(line) != std::string::npos; });
        EXPECT_NE(found, book.end()) << line << "\n" << Joined(book);
        at.push_back(static_cast<size_t>(found - book.begin()));
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << Joined(book);
}

TEST_P(PendingAndMovementTest, StockMovementFigures) {
    // Stock in hand on 30/06: IT1 160 received less 70 and 40 drawn; D3's 20
    // of 05/07 is not yet drawn.
    const auto godowns = RunBothFaces(217, kAsTheyStand);
    EXPECT_TRUE(HasLine(godowns, "IT1 | Ceiling Fan | 160.000 | 110.000 | 50.000")) << Joined(godowns);
    EXPECT_TRUE(HasLine(godowns, "IT2 | Hex Bolt | 200.000 | 0.000 | 200.000")) << Joined(godowns);

    const auto lots = RunBothFaces(222, [](ReportCriteria& c) {
        c.txtaccount.text = "GD0001";
        c.txtaccountname.text = "Main Godown";
    });
    EXPECT_TRUE(HasLine(lots, "A | Bharat Metals | CH-12 | 30.000 | 10.000 | 20.000")) << Joined(lots);
    EXPECT_TRUE(HasLine(lots, "B | Bharat Metals | CH-12 | 30.000 | 20.000 | 10.000")) << Joined(lots);

    // D2 was saved at 14:00: a DO date of that day still counts.
    const auto oneDay = RunBothFaces(224, [](ReportCriteria& c) {
        c.ChooseDateOption(1);
        c.txtForDate.value = D(2007, 6, 10);
    });
    EXPECT_EQ(DocumentsListed(oneDay, {"DO-D1", "DO-D2", "DO-D3"}), (DocList{"DO-D2"})) << Joined(oneDay);
    const auto quarter = RunBothFaces(224, [](ReportCriteria& c) {
        c.ChooseDateOption(2);
        c.txtFromDate.value = D(2007, 5, 1);
        c.txtToDate.value = D(2007, 6, 30);
    });
    EXPECT_EQ(DocumentsListed(quarter, {"DO-D1", "DO-D2", "DO-D3"}), (DocList{"DO-D1", "DO-D2"})) << Joined(quarter);
    // The file kind reads the despatches whose DO falls in the range from
    // their DO days, over the year or a day: never every despatch of the
    // books, of which those made without a DO (no day) may be most. One
    // godown's despatches it may seek by the godown instead; it still scans
    // nothing.
    if (GetParam() == DbKind::File) {
        const std::string byDoDay = "SEARCH StockOutward USING INDEX StockOutward_ix2 (DODate>? AND DODate<?)";
        const std::pair<std::function<void(ReportCriteria&)>, bool> runs[] = {
            {kAsTheyStand, true},
            {[](ReportCriteria& c) {
                 c.ChooseDateOption(1);
                 c.txtForDate.value = D(2007, 6, 10);
             },
             true},
            {[](ReportCriteria& c) { c.txtaccount.text = "GD0001"; }, false},
        };
        for (const auto& [prepare, fromDoDays] : runs) {
            const auto plan = PlanOf(224, prepare);
            if (fromDoDays) {
                EXPECT_EQ(plan.at(0), byDoDay) << Joined(plan);
            }
            for (const std::string& line : plan) EXPECT_FALSE(line.starts_with("SCAN")) << Joined(plan);
        }
    }

    // The book runs per item and document with its balance; D3 falls after the To day.
    const auto book = RunBothFaces(215, [](ReportCriteria& c) {
        c.txtTitle.text = "IT*";
        c.ChooseDateOption(2);
        c.txtToDate.value = D(2007, 6, 30);
    });
    for (const char* line : {"R1 | Bharat Metals | 100.000 | 0.000 | 100.000",
                             "R2 | Bharat Metals | 60.000 | 0.000 | 160.000",
                             "D1 | Apex Traders | 0.000 | 70.000 | 90.000",
                             "D2 | O'Neil & Co | 0.000 | 40.000 | 50.000",
                             "R2 | Bharat Metals | 200.000 | 0.000 | 200.000"})
        EXPECT_TRUE(HasLine(book, line)) << line << "\n" << Joined(book);
    EXPECT_FALSE(HasLine(book, "D3")) << Joined(book);
    // ToDate reaches the selection as a formula field and still counts the
    // whole day: D2, saved at 14:00 on the To day, is in.
    const auto toD2 = RunBothFaces(215, [](ReportCriteria& c) {
        c.ChooseDateOption(1);
        c.txtForDate.value = D(2007, 6, 10);
    });
    EXPECT_TRUE(HasLine(toD2, "D2 | O'Neil & Co | 0.000 | 40.000 | 50.000")) << Joined(toD2);
    // From 01/05 on R1 makes up the opening.
    const auto fromMay = RunBothFaces(215, [](ReportCriteria& c) {
        c.txtTitle.text = "IT1";
        c.ChooseDateOption(2);
        c.txtFromDate.value = D(2007, 5, 1);
        c.txtToDate.value = D(2007, 6, 30);
    });
    EXPECT_TRUE(HasLine(fromMay, "IT1 | Ceiling Fan | Opening | 100.000")) << Joined(fromMay);
    EXPECT_FALSE(HasLine(fromMay, "R1 | ")) << Joined(fromMay);
    EXPECT_TRUE(HasLine(fromMay, "IT1 | 60.000 | 110.000 | 50.000")) << Joined(fromMay);

    // A despatch numbered as a receipt never shows among its disposals.
    Insert(*Company(), "Stock", {{"StockID", "X"}, {"DocNo", "R2"}, {"DocDate", SqlDate::Ymd(2007, 7, 6)},
                                 {"DocType", "31"}, {"Consignor", "GD0001"}, {"Consignee", "DB7"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "X-1"}, {"StockId", "X"}, {"ItemCode", "IT2"}, {"Quantity", 5.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "X-1"}, {"StockItemInId", "L3"}, {"Quantity", 5.0}});
    const auto disposal = RunBothFaces(216, [](ReportCriteria& c) {
        c.txtaccount.text = "R2";
        c.txtaccountname.text = "CH-12";
    });
    EXPECT_EQ(DocumentsListed(disposal, {"R2"}), (DocList{"R2"})) << Joined(disposal);
    EXPECT_TRUE(HasLine(disposal, "D2 | 10/06/2007 | O'Neil & Co | 10.000")) << Joined(disposal);
    EXPECT_TRUE(HasLine(disposal, "D3 | 05/07/2007 | Apex Traders | 20.000")) << Joined(disposal);
    EXPECT_TRUE(HasLine(disposal, "Left | 30.000")) << Joined(disposal);
    EXPECT_TRUE(HasLine(disposal, "R2 | 06/07/2007 | Apex Traders | 5.000")) << Joined(disposal);
    EXPECT_EQ(std::count_if(disposal.begin(), disposal.end(),
                            [](const std::string& l) { return l.rfind("R2 | ", 0) == 0; }),
              2)  // the receipt's heading and X-1 drawing on L3, never a heading of the despatch
        << Joined(disposal);
}

// Each report that prints "As on" a day, run for days inside the year
// before stock moved again: every figure is the one the fixture's documents
// up to that day give, worked out here from the documents as the fixture
// wrote them (StockReportsFixture.h), never from what the reports read.
TEST_P(PendingAndMovementTest, EachReportAsOnADayIsTheBooksOfThatDay) {
    struct In {
        const char *doc, *line, *item, *desc, *lot;
        Date day;
        double quantity;
    };
    struct Out {
        const char *doc, *buyer, *line, *lot;
        Date day;
        double quantity;
    };
    const std::vector<In> received{{"R1", "L1", "IT1", "Ceiling Fan", nullptr, D(2007, 4, 20), 100},
                                   {"R2", "L2", "IT1", "Ceiling Fan", "A", D(2007, 5, 10), 30},
                                   {"R2", "L2", "IT1", "Ceiling Fan", "B", D(2007, 5, 10), 30},
                                   {"R2", "L3", "IT2", "Hex Bolt", nullptr, D(2007, 5, 10), 200}};
    const std::vector<Out> drawn{{"D1", "Apex Traders", "L1", nullptr, D(2007, 5, 15), 70},
                                 {"D2", "O'Neil & Co", "L1", nullptr, D(2007, 6, 10), 30},
                                 {"D2", "O'Neil & Co", "L2", "A", D(2007, 6, 10), 10},
                                 {"D3", "Apex Traders", "L2", "B", D(2007, 7, 5), 20}};
    const auto q = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", v);
        return std::string(text);
    };
    // What bills took of the receipt lines, and invoices of the despatch lines.
    struct Set {
        const char *doc, *line;
        Date day;
        double quantity;
    };
    const std::vector<Set> billed{{"R1", "L1", D(2007, 4, 25), 100}, {"R2", "L2", D(2007, 5, 15), 40}};
    const std::vector<Set> invoiced{{"D1", "D1-1", D(2007, 5, 16), 70}};
    for (const Date day : {D(2007, 4, 22), D(2007, 4, 30), D(2007, 5, 15), D(2007, 5, 31), D(2007, 6, 20)}) {
        const std::string shown = FormatDate(day, "dd/MM/yyyy");
        SCOPED_TRACE(shown);
        // The screen opened on the day: its working day and the Upto box.
        const auto onDay = [day](ReportCriteria& c) {
            c.SetToday(day);
            c.txtUptoDate.value = day;
        };
        const auto upTo = [day](const Date& d) { return d.DateOnly() <= day; };
        // Per receipt line (and per lot): what came in and what went out by the day.
        std::map<std::string, std::pair<double, double>> byLine, byLot, byItem;
        for (const In& r : received) {
            if (!upTo(r.day)) continue;
            byLine[r.line].first += r.quantity;
            byItem[r.item].first += r.quantity;
            if (r.lot) byLot[std::string(r.line) + r.lot].first += r.quantity;
        }
        for (const Out& o : drawn) {
            if (!upTo(o.day)) continue;
            byLine[o.line].second += o.quantity;
            for (const In& r : received)
                if (std::string(r.line) == o.line) {
                    byItem[r.item].second += o.quantity;
                    break;
                }
            if (o.lot) byLot[std::string(o.line) + o.lot].second += o.quantity;
        }

        // Pending purchase invoices: the receipts of the day and before with a
        // line that the bills dated by then have not billed in full.
        DocList unbilled;
        for (const In& r : received) {
            if (!upTo(r.day) || (!unbilled.empty() && unbilled.back() == r.doc)) continue;
            double inLine = 0, billedOn = 0;
            for (const In& o : received)
                if (std::string(o.line) == r.line) inLine += o.quantity;
            for (const Set& b : billed)
                if (std::string(b.line) == r.line && upTo(b.day)) billedOn += b.quantity;
            if (inLine - billedOn > 0.0005) unbilled.push_back(r.doc);
        }
        const auto pendingBills = RunBothFaces(202, onDay);
        EXPECT_TRUE(HasLine(pendingBills, "As on " + shown)) << Joined(pendingBills);
        EXPECT_EQ(DocumentsListed(pendingBills, {"R1", "R2"}), unbilled) << Joined(pendingBills);
        // Pending sales invoices: the despatches of the day and before not
        // invoiced in full by then.
        DocList uninvoiced;
        for (const Out& o : drawn) {
            if (!upTo(o.day) || (!uninvoiced.empty() && uninvoiced.back() == o.doc)) continue;
            double taken = 0;
            for (const Set& i : invoiced)
                if (std::string(i.doc) == o.doc && upTo(i.day)) taken += i.quantity;
            double sent = 0;
            for (const Out& x : drawn)
                if (std::string(x.doc) == o.doc) sent += x.quantity;
            if (sent - taken > 0.0005) uninvoiced.push_back(o.doc);
        }
        const auto pendingInvoices = RunBothFaces(203, onDay);
        EXPECT_EQ(DocumentsListed(pendingInvoices, {"D1", "D2", "D3"}), uninvoiced) << Joined(pendingInvoices);

        // Godown-wise: each item received by the day, what was drawn on it by then.
        const auto godowns = RunBothFaces(217, onDay);
        EXPECT_TRUE(HasLine(godowns, "As on " + shown)) << Joined(godowns);
        for (const auto& [item, io] : byItem) {
            const std::string desc = item == "IT1" ? "Ceiling Fan" : "Hex Bolt";
            EXPECT_TRUE(HasLine(godowns, item + " | " + desc + " | " + q(io.first) + " | " + q(io.second) + " | " +
                                             q(io.first - io.second)))
                << item << "\n" << Joined(godowns);
        }
        EXPECT_EQ(HasLine(godowns, "IT2 | Hex Bolt"), byItem.contains("IT2")) << Joined(godowns);

        // Document-wise: the receipts of the day and before that still hold
        // stock on it, each line that does.
        const auto documents = RunBothFaces(223, onDay);
        EXPECT_TRUE(HasLine(documents, "As on " + shown)) << Joined(documents);
        DocList receipts;
        for (const In& r : received) {
            const auto io = byLine.find(r.line);
            if (io != byLine.end() && io->second.first - io->second.second > 0.0005 &&
                (receipts.empty() || receipts.back() != r.doc))
                receipts.push_back(r.doc);
        }
        EXPECT_EQ(DocumentsListed(documents, {"R1", "R2"}), receipts) << Joined(documents);
        for (const char* line : {"L1", "L2", "L3"}) {
            if (!byLine.contains(line) || byLine[line].second == 0 || byLine[line].first == byLine[line].second) continue;
            const auto& io = byLine[line];
            EXPECT_TRUE(HasLine(documents, q(io.first) + " | " + q(io.second) + " | " + q(io.first - io.second)))
                << line << "\n" << Joined(documents);
        }

        // Lot-wise: each lot received by the day with what was drawn on it by then.
        const auto lots = RunBothFaces(222, onDay);
        const auto disposal = RunBothFaces(225, onDay);
        for (const char* lot : {"A", "B"}) {
            const auto found = byLot.find(std::string("L2") + lot);
            if (found == byLot.end()) {
                EXPECT_FALSE(HasLine(lots, std::string(lot) + " | Bharat Metals")) << Joined(lots);
                EXPECT_FALSE(HasLine(disposal, std::string(lot) + " | 10/05/2007")) << Joined(disposal);
                continue;
            }
            const auto [in, out] = found->second;
            if (out > 0)
                EXPECT_TRUE(HasLine(lots, std::string(lot) + " | Bharat Metals | CH-12 | " + q(in) + " | " + q(out) +
                                              " | " + q(in - out)))
                    << lot << "\n" << Joined(lots);
            else
                EXPECT_TRUE(HasLine(lots, std::string(lot) + " | Bharat Metals | CH-12 | " + q(in))) << Joined(lots);
            EXPECT_TRUE(HasLine(disposal, std::string(lot) + " | 10/05/2007 | IT1 | " + q(in))) << Joined(disposal);
        }
        // The disposal lists the draws on lots dated by the day, and none after.
        for (const Out& o : drawn) {
            if (!o.lot) continue;
            const std::string row = std::string(o.doc) + " | " + FormatDate(o.day, "dd/MM/yyyy") + " | " + o.buyer +
                                    " | " + q(o.quantity);
            EXPECT_EQ(HasLine(disposal, row), upTo(o.day)) << row << "\n" << Joined(disposal);
        }
    }
}

// Gatepass-wise: L3's bolts came under a manufacturer's document, of which
// D3 of 05/07 drew 50: before R2 there is no document, before D3 it holds
// all 200, at the year's end 150.
TEST_P(PendingAndMovementTest, GatepassStockIsTheBooksOfItsDay) {
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "MD1"}, {"StockItemId", "L3"}, {"SuppQty", 200.0},
                                           {"RG23DNo", "RG1"}, {"MfgrExInvNo", "EX1"}});
    Insert(*Company(), "StockOutItemMfgDoc",
           {{"StockItemOutId", "D3-1"}, {"StockMfgDocId", "MD1"}, {"StockItemInId", "L3"}, {"Quantity", 50.0}});
    const struct {
        Date day;
        const char* line;  // nullptr: the document is not listed
    } cases[] = {{D(2007, 4, 30), nullptr},
                 {D(2007, 7, 4), "RG1 | R2 | 200.000 | 0.000 | 200.000"},
                 {D(2007, 7, 5), "RG1 | R2 | 200.000 | 50.000 | 150.000"}};
    for (const auto& k : cases) {
        // The day typed in the Upto box, whatever the working day.
        const auto lines = RunBothFaces(221, [&k](ReportCriteria& c) { c.txtUptoDate.value = k.day; });
        EXPECT_TRUE(HasLine(lines, "As on " + FormatDate(k.day, "dd/MM/yyyy"))) << Joined(lines);
        if (k.line) {
            EXPECT_TRUE(HasLine(lines, k.line)) << Joined(lines);
        } else {
            EXPECT_FALSE(HasLine(lines, "RG1")) << Joined(lines);
        }
    }
}

// The texts the steps hand to the files (the control face; both faces get
// the same, as the runs above show).
TEST_P(PendingAndMovementTest, TextsHandedToTheFiles) {
    const std::string header = "header=" + HeaderValue(g);
    auto pending = HandedOver(202, [](ReportCriteria& c) { c.txtaccount.text = "SP'1"; });
    EXPECT_EQ(pending.formulas, (std::map<int, std::string>{{0, header},
                                                            {1, "title='List of Pending Purchase Invoices'"},
                                                            {2, "printdate=''"},
                                                            {3, "criteria='As on 30/06/2007'"},
                                                            {4, "DisplayItemName=False"},
                                                            {5, "AsOnDate=Date(2007,06,30)"}}));
    EXPECT_EQ(pending.selection,
              "{Stock.DocType} = '11' AND {Stock.DocDate} >= Date(2007,04,01) AND {Stock.DocDate} <= {@AsOnDate} AND "
              "{Stock.Consignor} = 'SP''1'");
    EXPECT_EQ(pending.group, "IsNull({PurchaseDetail.StockItemID}) OR Round({StockItem.Quantity} - Sum "
                             "({PurchaseDetail.Quantity}, {StockItem.StockItemId}), 3) > 0");

    const std::string rule = "IsNull({InvoiceDetail.StockItemID}) OR Round({StockItem.Quantity} - Sum "
                             "({InvoiceDetail.Quantity}, {StockItem.StockItemId}), 3) > 0";
    for (auto [type, group] : {std::pair{0, rule}, {1, "(" + rule + ") AND {StockOutward.HasComDtls} = True"},
                               {2, "(" + rule + ") AND {StockOutward.HasComDtls} = False"}, {-1, std::string()}}) {
        const auto sales = HandedOver(203, [type](ReportCriteria& c) { c.cmbOpt2.list.selected = type; });
        EXPECT_EQ(sales.group, group) << type;
        EXPECT_EQ(sales.selection,
                  "{Stock.DocType} Like '3*' AND {Stock.DocDate} >= Date(2007,04,01) AND {Stock.DocDate} <= {@AsOnDate}");
    }

    // 239 states no criteria; 231 and 240 say when the list was made, 24-hour.
    EXPECT_EQ(HandedOver(239, kAsTheyStand).formulas.size(), 3u);
    for (int r : {231, 240}) {
        const auto listed = HandedOver(r, kAsTheyStand);
        EXPECT_EQ(listed.formulas.at(3), "criteria='As on 30/06/2007'") << r;
        EXPECT_EQ(listed.selection, "") << r;
    }

    struct Case {
        int report;
        std::function<void(ReportCriteria&)> prepare;
        std::string selection;
        int slot;
        std::string formula;
    };
    auto code = [](std::string text, std::string name = "") {
        return [text, name](ReportCriteria& c) {
            c.txtaccount.text = text;
            c.txtaccountname.text = name;
        };
    };
    const Case cases[] = {
        {215, kAsTheyStand, "{Stock.DocDate} <= {@ToDate}", 5, "ToDate=Date(2008,03,31)"},
        {215, [](ReportCriteria& c) { c.txtTitle.text = "IT'*"; },
         "{Stock.DocDate} <= {@ToDate} AND {StockItem.ItemCode} Like 'IT''*'", 3,
         "criteria='From  01/04/2007 To  31/03/2008'"},
        {215,
         [](ReportCriteria& c) {
             c.Choose(c.cmbTaxCode, 0);
             c.txtaccount.text = "IT2";
             c.ChooseDateOption(1);
             c.txtForDate.value = D(2007, 6, 10);
         },
         "{Stock.DocDate} <= {@ToDate} AND {StockItem.ItemCode} = 'IT2'", 4, "FromDate=Date(2007,06,10)"},
        {216, kAsTheyStand, "{Stock.DocType} Like '1*'", 3, "criteria='All Stock Receipts'"},
        {216, code("R2"), "{Stock.DocNo} = 'R2'", 3, "criteria='Stock Receipt No. R2'"},
        {217, code("GD0001", "Main Godown"),
         "{Stock.DocType} Like '1*' AND {PartyMaster.PartyType} = 'GD' AND {Stock.DocDate} <= {@AsOnDate} AND "
         "{Stock.Consignee} = 'GD0001'",
         3, "Criteria='As on 30/06/2007'"},
        {217, kAsTheyStand, "{Stock.DocType} Like '1*' AND {PartyMaster.PartyType} = 'GD' AND {Stock.DocDate} <= {@AsOnDate}",
         4, "AsOnDate=Date(2007,06,30)"},
        {221, kAsTheyStand, "", 3, "criteria='As on 30/06/2007'"},
        {222, kAsTheyStand, "", 3, "criteria='As on 30/06/2007'"},
        {222, code("GD0001", "O'Neil Godown"), "{OverallStockLot.Consignee} = 'GD0001'", 3,
         "criteria='As on 30/06/2007 for Godown: O''Neil Godown'"},
        {223, kAsTheyStand, "", 3, "criteria='As on 30/06/2007'"},
        {223, kAsTheyStand, "", 4, "AsOnDate=Date(2007,06,30)"},
        {224, kAsTheyStand,
         "{Stock.DocType} Like '3*' AND  {StockOutward.DODate}>=Date(2007,04,01) AND "
         "{StockOutward.DODate}<=Date(2008,03,31) ",
         3, "criteria='From 01/04/2007 to 31/03/2008'"},
        {224, code("GD0001"),
         "{Stock.DocType} Like '3*' AND {Stock.Consignor} = 'GD0001' AND  {StockOutward.DODate}>=Date(2007,04,01) "
         "AND {StockOutward.DODate}<=Date(2008,03,31) ",
         1, "title='DO Register'"},
        {225, kAsTheyStand, "", 3, "criteria='As on 30/06/2007'"},
        {225, code("A", "IT1"), "{StockItemLot.LotNo} = 'A' AND {StockItem.ItemCode} = 'IT1'", 0, header},
        {225, [&](ReportCriteria& c) { code("A", "IT1")(c); c.Choose(c.cmbTaxCode, 1); }, "{StockItemLot.LotNo} = 'A'",
         2, "printdate=''"},
        {225, [&](ReportCriteria& c) { code("A", "IT1")(c); c.Choose(c.cmbTaxCode, 2); },
         "{StockItem.ItemCode} = 'IT1'", 2, "printdate=''"},
    };
    for (const Case& k : cases) {
        const Handed h = HandedOver(k.report, k.prepare);
        EXPECT_EQ(h.selection, k.selection) << k.report;
        EXPECT_EQ(h.formulas.at(k.slot), k.formula) << k.report;
    }
}

// Every one of these reports prints on both faces, the lists without rows too.
TEST_P(PendingAndMovementTest, EveryReportPrintsOnBothFaces) {
    for (int r : {202, 203, 231, 239, 240, 215, 216, 217, 221, 222, 223, 224, 225}) {
        SCOPED_TRACE(r);
        RunBothFaces(r, [](ReportCriteria& c) { c.SetClock(kPendingClock); });
    }
}

DA_ON_BOTH_ENGINES(PendingAndMovementTest);

}  // namespace
}  // namespace veltrano::test
