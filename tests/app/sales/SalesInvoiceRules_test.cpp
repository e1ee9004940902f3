// The sales invoice's saves and loads on both engines: a new invoice's
// header, lines, valuation rows, three postings and audit row; a change of
// tax head moving entry 3; a number already held refused with nothing
// written; what is left to invoice of a challan line, offered and enforced;
// a number another clerk is saving at that moment, met inside the save as a
// lock and (on the server, once that clerk commits) as a clash, each in the
// screen's own words; the receipt lock at display and again inside the
// delete; invoices of
// another kind refused with their kind named; and the checks before a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/RecordingPrompt.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/sales/SalesInvoiceFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/TestHelpers.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

class SalesInvoiceRulesTest : public SalesInvoiceTest {};

TEST_P(SalesInvoiceRulesTest, NewInvoiceIsNumberedPostedAndLoggedAndAChangeOfHeadMovesEntryThree) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    EXPECT_EQ(rules.header.partyName, "Title CU1 (Mill Road, , , )");
    EXPECT_EQ(rules.header.totalAmt, "1180.00");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(prompt.Entries().back().text, "Sales Invoice # 0001 dt 05/05/2008 successfully created\r\n\r\n");

    Recordset h = Db().Query("SELECT * FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = '0001' AND \"Year\" = 809");
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h["SInvID"].AsText(), "440805001");
    EXPECT_EQ(h["InvoiceType"].AsText(), "44");
    EXPECT_DOUBLE_EQ(h["Total"].AsDouble(), 1180);
    EXPECT_DOUBLE_EQ(h["SalesTaxRate"].AsDouble(), 180);  // the amount
    EXPECT_DOUBLE_EQ(h["SalesTax"].AsDouble(), 18);       // the rate
    EXPECT_EQ(h["TaxAccount"].AsText(), "STAX");
    EXPECT_DOUBLE_EQ(h["AmountReceived"].AsDouble(), 0);
    EXPECT_TRUE(h["Status"].IsNull());
    EXPECT_EQ(Text("SELECT \"SInvItemID\" FROM \"InvoiceDetail\""), "440805001-01001");
    EXPECT_DOUBLE_EQ(Db().Scalar("SELECT \"NetRate\" FROM \"StockItemValue\" WHERE \"InvItemID\" = '440805001-01001'")
                         .AsDouble(),
                     118);
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'T0044' AND \"BasicKey\" = '0001' AND \"Operation\" = 'A'"
                    " AND \"SystemRemark\" = 'Record Added'"),
              1);

    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_EQ(rules.LastLineRow(), 1);
    ASSERT_TRUE(rules.ChooseTaxHead("TXN"));
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1180.00 Cr; ");
    EXPECT_EQ(Account("STAX").Closingbal, 0);
    EXPECT_EQ(Text("SELECT \"SalesTaxId\" FROM \"InvoiceHeader\""), "TXN");

    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    ASSERT_TRUE(rules.ChooseTaxHead("TXY"));
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");

    rules.SetMode(FormMode::Delete);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    prompt.QueueInput("typed twice");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Entries("0001"), "");
    EXPECT_EQ(Rows("InvoiceHeader") + Rows("InvoiceDetail") + Rows("StockItemValue"), 0);
    EXPECT_EQ(Account("CU1").Closingbal, 0);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D' AND \"UserRemark\" = 'typed twice'"), 1);
}

TEST_P(SalesInvoiceRulesTest, ANumberAlreadyHeldIsRefusedAndNothingIsWritten) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    ASSERT_TRUE(rules.Ok());
    Fill(rules, "310805002");
    rules.header.invoiceNo = "0001";
    prompt.Clear();
    prompt.QueueAnswer(Answer::No);  // keep the typed number
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "Voucher Already Present. Use Another Voucher No.");
    EXPECT_EQ(Rows("InvoiceHeader"), 1);
    EXPECT_EQ(Rows("InvoiceDetail"), 1);
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Rows("EventLog"), 1);
    EXPECT_EQ(rules.LastLineRow(), 1);  // the screen keeps what was entered
}

// Two invoices offered the same number at New (two desks leaving the date
// before either saves): the first takes it, the second is saved under the
// next and told so, asked nothing, on a series numbered by hand (a new
// company's) as on one numbered by itself. Where the second is saved and
// printed, the print stands for the saved message but not for the notice:
// the clerk still reads which number his invoice got.
TEST_P(SalesInvoiceRulesTest, AnOfferedNumberTakenMeanwhileGivesTheNextAndSaysSo) {
    const std::string notice = "No. 0001 was taken by another desk meanwhile: this invoice is No. 0002.";
    for (const bool automatic : {false, true})
        for (const bool printed : {false, true}) {
            SCOPED_TRACE(std::string(automatic ? "automatic" : "by hand") + (printed ? ", printed" : ""));
            for (const std::string& table : {std::string("InvoiceDetail"), std::string("InvoiceHeader"),
                                            std::string("StockItemValue"), Dialect(Db()).PostingTable()})
                Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(table));
            Exec(*Company(), "UPDATE \"Par\" SET \"INAutoNumbering\" = ?, \"INNumberFormat\" = ?",
                 {automatic, automatic ? "0000" : ""});
            SalesInvoiceRules first(g), second(g);
            for (auto [rules, challan] : {std::pair{&first, "310805001"}, std::pair{&second, "310805002"}}) {
                rules->SetMode(FormMode::New);
                Fill(*rules, challan);
                rules->DateLeft();
                EXPECT_EQ(rules->header.invoiceNo, "0001");
            }
            std::vector<std::string> printedNos;
            if (printed)
                second.printAfterSave = [&](const std::string& no) {
                    printedNos.push_back(no);
                    return true;
                };
            ASSERT_TRUE(first.Ok()) << Messages();
            prompt.Clear();
            ASSERT_TRUE(second.Ok()) << Messages();
            EXPECT_EQ(second.SavedInvoiceNo(), "0002");
            EXPECT_EQ(printedNos, printed ? std::vector<std::string>{"0002"} : std::vector<std::string>{});
            ASSERT_EQ(prompt.Entries().size(), 1u) << Messages();
            EXPECT_EQ(prompt.Entries().front().text,
                      printed ? notice
                              : notice + "\r\n\r\nSales Invoice # 0002 dt 05/05/2008 successfully created\r\n\r\n");
        }
}

// The number proposal, read before the save, finds its table away: OK shows
// one message and returns, and once the table is back the same OK saves.
TEST_P(SalesInvoiceRulesTest, AReadBeforeTheSaveThatFailsIsShownAndTheSameOkSavesLater) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    rules.header.invoiceNo = "0001";  // a typed number is compared with the proposal
    Exec(*Company(), "ALTER TABLE \"InvoiceHeader\" RENAME TO \"InvoiceHeaderAway\"");
    prompt.Clear();
    bool ok = true;
    EXPECT_NO_THROW(ok = rules.Ok());
    EXPECT_FALSE(ok);
    EXPECT_EQ(prompt.Entries().size(), 1u);
    Exec(*Company(), "ALTER TABLE \"InvoiceHeaderAway\" RENAME TO \"InvoiceHeader\"");
    EXPECT_EQ(Rows("InvoiceHeader") + Rows("InvoiceDetail") + Rows("EventLog"), 0);
    EXPECT_EQ(rules.LastLineRow(), 1);
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
}

// A number left blank is drawn inside the save; where the series is not
// numbered automatically the draw is blank, and the save is refused in the
// screen's words with nothing written, and goes through once a number is typed.
TEST_P(SalesInvoiceRulesTest, ABlankNumberIsDrawnInsideTheSaveAndRefusedWhereNothingIsDrawn) {
    Exec(*Company(), "UPDATE \"Par\" SET \"INAutoNumbering\" = ?", {false});
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    prompt.Clear();
    EXPECT_FALSE(rules.Ok());
    ASSERT_EQ(prompt.Entries().size(), 1u) << Messages();
    EXPECT_EQ(prompt.Entries().back().text, "Voucher No. Cannot Be Blank. Use A Valid Voucher No.");
    EXPECT_EQ(Rows("InvoiceHeader") + Rows("InvoiceDetail") + Rows("StockItemValue") + Rows("EventLog"), 0);
    EXPECT_EQ(Account("CU1").Closingbal, 0);
    EXPECT_EQ(rules.LastLineRow(), 1);

    rules.header.invoiceNo = "A7";
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Entries("A7"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
}

// The print of Save & Print fails after the commit: the invoice is stored
// once, the saved message comes first and then the failure, and the screen
// clears, so a second OK stores nothing.
TEST_P(SalesInvoiceRulesTest, APrintFailingAfterTheCommitIsToldAfterTheSavedMessageAndTheScreenClears) {
    const std::string failed = "its printing failed: The report file SalesInvoice.rpt is missing.";
    struct Case {
        FormMode mode;
        std::vector<std::string> messages;
        std::int64_t headers, modified;
    };
    const Case cases[] = {
        {FormMode::New,
         {"Sales Invoice # 0001 dt 05/05/2008 successfully created\r\n\r\n",
          "Sales Invoice # 0001 was saved, but " + failed},
         1, 0},
        {FormMode::Modify,
         {"Sales Invoice # 0001 successfully updated", "Sales Invoice # 0001 was saved, but " + failed}, 1, 1},
        {FormMode::Delete,
         {"Sales Invoice # 0001 successfully deleted", "Sales Invoice # 0001 was deleted, but " + failed}, 0, 1},
    };
    SalesInvoiceRules rules(g);
    rules.printAfterSave = [](const std::string&) -> bool {
        throw Error(5555, "Report", "The report file SalesInvoice.rpt is missing.");
    };
    // One invoice throughout: made, then changed, then deleted.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        rules.SetMode(c.mode);
        if (c.mode == FormMode::New)
            Fill(rules);
        else
            ASSERT_TRUE(rules.LoadInvoice("0001"));
        prompt.Clear();
        if (c.mode == FormMode::Delete) prompt.QueueInput("typed twice");
        EXPECT_TRUE(rules.Ok());
        std::vector<std::string> messages;
        for (const auto& e : prompt.Entries())
            if (e.kind == RecordingPrompt::Kind::Message) messages.push_back(e.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(rules.LastLineRow(), 0);
        EXPECT_EQ(rules.header.invoiceNo, "");

        EXPECT_FALSE(rules.Ok());
        EXPECT_EQ(Rows("InvoiceHeader"), c.headers);
        EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), c.modified);
    }
}

TEST_P(SalesInvoiceRulesTest, ANumberAnotherClerkIsSavingReadsAsInUseThenAsAlreadyPresent) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    rules.header.invoiceNo = "0007";
    Db().SetBusyTimeout(300);
    Connection other(Company()->ConnectionString());
    other.Open();
    {
        TransactionGuard held(other);
        other.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\") VALUES ('0007', 809, '449999999')");
        prompt.QueueAnswer(Answer::No);  // keep the typed number
        EXPECT_FALSE(rules.Ok());
        EXPECT_EQ(prompt.Entries().back().text, kTextRecordInUse);
        if (GetParam() == DbKind::Server) {
            // The other clerk commits while this save waits for the number:
            // the check before the insert saw nothing, the unique key refuses it.
            Db().SetBusyTimeout(10000);
            prompt.QueueAnswer(Answer::No);
            bool saved = true;
            const LockWaitProbe probe(Company()->ConnectionString());
            std::thread clerk([&] { saved = rules.Ok(); });
            EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
            held.Commit();
            clerk.join();
            EXPECT_FALSE(saved);
            EXPECT_EQ(prompt.Entries().back().text, kInvoiceAlreadyPresent);
        }
    }
    EXPECT_EQ(Rows("InvoiceDetail") + Rows("EventLog"), 0);
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "") << Messages();
}

TEST_P(SalesInvoiceRulesTest, WhatIsLeftOfAChallanLineIsOfferedAndASaveBeyondItRefused) {
    AddStoredInvoiceLine("310805001-01001", 4);
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    auto lines = rules.PendingLines("310805001");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].Pending(), 6);
    Fill(rules);
    EXPECT_EQ(rules.Lines().Text(sicol::kQty, 1), "6.00");
    rules.Lines().SetText(sicol::kQty, 1, "7");
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "Quantity exceeds pending challan quantity in Row # 1");
    EXPECT_EQ(Rows("InvoiceHeader"), 1);
    EXPECT_EQ(Entries("0001"), "");

    // Once fully invoiced a challan is no longer offered; another party's
    // and a return's challans never are.
    rules.Lines().SetText(sicol::kQty, 1, "6");
    ASSERT_TRUE(rules.Ok()) << Messages();
    AddChallan("330805003", "RV/1", 5, "33");
    std::string offered;
    rules.header.party = "CU1";
    for (const auto& c : rules.PendingChallans()) offered += c.docNo + " ";
    EXPECT_EQ(offered, "DC/2 ");
}

// The challans offered for a party are those to any of its consignees, the
// code in whatever case it was typed, within the open year; another party's
// and last year's never are, and with no party shown every party's are. On
// the file kind the party's despatches are found by their buyer's code, kind
// and day, and each challan by its key: no despatch of the year is read
// whole at a pick. The server finds them by the same index.
TEST_P(SalesInvoiceRulesTest, AChallanPickOffersTheShownPartysOwnDespatchesOfTheYear) {
    Insert(*Company(), "AccountMaster",
           {{"Categorycode", "SD"}, {"Subcategorycode", "01"}, {"Accountcode", "CU2"}, {"Accounttitle", "Title CU2"}});
    Insert(*Company(), "PartyMaster", {{"PartyCode", "C1B"}, {"PartyName", "Customer One, branch"},
                                       {"PartyType", "CU"}, {"AccountCode", "CU1"}});
    Insert(*Company(), "PartyMaster",
           {{"PartyCode", "C2"}, {"PartyName", "Customer Two"}, {"PartyType", "CU"}, {"AccountCode", "CU2"}});
    const auto challan = [this](const char* id, const char* no, const char* consignee, SqlDate day) {
        AddChallan(id, no, 3);
        Exec(*Company(), "UPDATE \"Stock\" SET \"Consignee\" = ?, \"DocDate\" = ? WHERE \"StockID\" = ?",
             {consignee, day, id});
    };
    challan("310805003", "DC/3", "c1b", SqlDate::Ymd(2008, 6, 1));   // the branch, in lower case
    challan("310805004", "DC/4", "C2", SqlDate::Ymd(2008, 6, 2));    // another party
    challan("310803005", "DC/5", "C1", SqlDate::Ymd(2008, 3, 31));   // last year
    challan("310904006", "DC/6", "C1", SqlDate::Ymd(2009, 3, 31));   // the year's last day
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    for (const auto& [party, want] : {std::pair{"CU1", "DC/1 DC/2 DC/3 DC/6 "}, std::pair{"CU2", "DC/4 "},
                                      std::pair{"", "DC/1 DC/2 DC/3 DC/4 DC/6 "}}) {
        rules.header.party = party;
        std::string offered;
        for (const auto& c : rules.PendingChallans()) offered += c.docNo + " ";
        EXPECT_EQ(offered, want) << "party " << party;
    }
    rules.header.party = "CU1";
    const auto [sql, params] = rules.PendingChallansStatement();
    std::string plan;
    if (GetParam() == DbKind::Server) {
        // The server plans by the books' size: another party's despatches of
        // the year fill them here, and reads of whole tables, which such few
        // rows still invite, are barred as large books bar them. It must find
        // the party's despatches by their buyer, not every despatch of the
        // year by their kind and day.
        {
            TransactionGuard tx(*Company()->Connection());
            for (int i = 0; i < 300; ++i)
                Insert(*Company(), "Stock", {{"StockID", "3108" + std::to_string(10000 + i)},
                                             {"DocNo", "DX/" + std::to_string(i)}, {"DocDate", SqlDate::Ymd(2008, 7, 1)},
                                             {"DocType", "31"}, {"Consignor", "GD1"}, {"Consignee", "C2"}});
            tx.Commit();
        }
        Db().Execute("ANALYZE \"Stock\"");
        bool byBuyer = false;
        for (const std::string& line : ServerPlanSteps(Db(), sql, params, /*asLargeBooks=*/true)) {
            plan += line + "\n";
            byBuyer = byBuyer || line.find("Index Scan on \"Stock_Buyer\"") != std::string::npos ||
                      line.find("using \"Stock_Buyer\" on \"Stock\" s2") != std::string::npos;
            EXPECT_EQ(line.find("\"Stock_Kind\""), std::string::npos) << plan;
        }
        EXPECT_TRUE(byBuyer) << plan;
        return;
    }
    bool byBuyer = false, byKey = false;
    for (const std::string& line : FilePlanSteps(Db(), sql, params)) {
        plan += line + "\n";
        byBuyer = byBuyer || line.starts_with("SEARCH s2 USING INDEX Stock_Buyer (<expr>=? AND <expr>=? AND DocDate>?");
        byKey = byKey || line == "SEARCH s USING INDEX sqlite_autoindex_Stock_1 (StockID=?)";
        EXPECT_FALSE(line.starts_with("SCAN")) << line;
    }
    EXPECT_TRUE(byBuyer && byKey) << plan;
}

// Two lines of one invoice drawing on the same challan line: the later one
// is checked against what is left after the earlier, although neither is
// stored until both have passed.
TEST_P(SalesInvoiceRulesTest, TwoLinesOnOneChallanLineShareWhatIsLeftOfIt) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    PickChallan(rules, "310805001");
    ASSERT_EQ(rules.Lines().Text(sicol::kStockItemID, 2), "310805001-01001");
    rules.Lines().SetText(sicol::kQty, 1, "6");
    rules.Lines().SetText(sicol::kQty, 2, "5");
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "Quantity exceeds pending challan quantity in Row # 2");
    EXPECT_EQ(Rows("InvoiceHeader") + Rows("InvoiceDetail") + Rows("StockItemValue"), 0);

    rules.Lines().SetText(sicol::kQty, 2, "4");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Db().Scalar("SELECT SUM(\"Quantity\") FROM \"InvoiceDetail\" WHERE \"StockItemId\" = '310805001-01001'")
                  .AsDouble(),
              10);
    EXPECT_EQ(Rows("StockItemValue"), 2);
}

// Lines on different challan lines are each held to their own line's rest:
// what stored invoices take from one line never counts against another.
TEST_P(SalesInvoiceRulesTest, EachLineIsHeldToWhatIsLeftOfItsOwnChallanLine) {
    AddStoredInvoiceLine("310805002-01001", 4);
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    PickChallan(rules, "310805002");
    ASSERT_EQ(rules.Lines().Text(sicol::kStockItemID, 2), "310805002-01001");
    const struct {
        const char *first, *second, *refusal;
    } cases[] = {
        {"10", "7", "Quantity exceeds pending challan quantity in Row # 2"},
        {"11", "6", "Quantity exceeds pending challan quantity in Row # 1"},
    };
    for (const auto& c : cases) {
        rules.Lines().SetText(sicol::kQty, 1, c.first);
        rules.Lines().SetText(sicol::kQty, 2, c.second);
        EXPECT_FALSE(rules.Ok()) << c.first << " " << c.second;
        EXPECT_EQ(prompt.Entries().back().text, c.refusal);
        EXPECT_EQ(Rows("InvoiceHeader") + Rows("InvoiceDetail"), 2);
    }
    rules.Lines().SetText(sicol::kQty, 1, "10");
    rules.Lines().SetText(sicol::kQty, 2, "6");
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Db().Scalar("SELECT SUM(\"Quantity\") FROM \"InvoiceDetail\" WHERE \"StockItemId\" = '310805002-01001'")
                  .AsDouble(),
              10);
}

TEST_P(SalesInvoiceRulesTest, MoneyReceivedLocksAtDisplayAndAgainInsideTheDelete) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    ASSERT_TRUE(rules.Ok());
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500");

    rules.SetMode(FormMode::Delete);
    prompt.Clear();
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_EQ(Messages(), "Part Receipt against this Invoice is made.\r\nYou cannot delete this Invoice.|");
    EXPECT_FALSE(rules.OkEnabled());

    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_TRUE(rules.GeneralOnly());
    EXPECT_TRUE(rules.Locked());
    rules.header.remarks = "general only";
    ASSERT_TRUE(rules.Ok()) << Messages();
    EXPECT_EQ(Text("SELECT \"Remarks\" FROM \"InvoiceHeader\""), "general only");
    EXPECT_FALSE(rules.Locked());

    rules.SetMode(FormMode::Inquiry);
    prompt.Clear();
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_EQ(Messages(), "");

    // Nothing received when shown; a receipt booked before OK stops the delete.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 0");
    rules.SetMode(FormMode::Delete);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_TRUE(rules.OkEnabled());
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500");
    prompt.QueueInput("wrong party");
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "You cannot delete this Invoice.");
    EXPECT_EQ(Rows("InvoiceHeader"), 1);
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
}

TEST_P(SalesInvoiceRulesTest, OtherKindsAreRefusedWithTheirKindNamed) {
    g.gMemoCaption = "Cash Memo";
    for (auto [no, kind] : {std::pair{"M1", "41"}, {"E1", "42"}, {"C1", "43"}, {"S1", "45"}})
        Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", no}, {"Year", 809}, {"SInvID", std::string(kind) + no},
                                             {"InvoiceType", kind}, {"PartyCode", "CU1"}});
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::Inquiry);
    struct Case {
        const char* number;
        const char* message;
    } cases[] = {
        {"M1", "This invoice is of type: Cash Memo|"},
        {"E1", "This invoice is of type: Excise Invoice|"},
        {"C1", "This invoice is of type: Challan cum Invoice|"},
        {"S1", ""},
        {"NONE", "Invoice No. Not Present|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        prompt.Clear();
        EXPECT_FALSE(rules.LoadInvoice(c.number));
        EXPECT_EQ(Messages(), c.message);
        EXPECT_EQ(rules.header.invoiceNo, "");
    }
}

TEST_P(SalesInvoiceRulesTest, CreditDaysAreWholeDaysAndTooManyGiveNoDueDate) {
    SalesInvoiceRules rules(g);
    rules.header.invoiceDate = Date::FromParts(2008, 3, 15);
    const struct {
        const char* credit;
        const char* expected;  // credit|due date
    } cases[] = {{"30", "30|14/04/2008"}, {"12.6", "13|28/03/2008"}, {"99999999", "99999999|"}};
    for (const auto& c : cases) {
        rules.header.credit = c.credit;
        rules.CreditLeft();
        EXPECT_EQ(rules.header.credit + "|" + rules.header.dueDate, c.expected) << c.credit;
    }
}

TEST_P(SalesInvoiceRulesTest, ChecksBeforeASaveStopAtTheFirstFailure) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    struct Case {
        const char* what;
        std::function<void(SalesInvoiceRules&)> spoil;
        const char* message;
    } cases[] = {
        {"date outside the year", [](SalesInvoiceRules& r) { r.header.invoiceDate = Date::FromParts(2008, 3, 31); },
         "The Financial Year is From 01/04/2008 To 31/03/2009"},
        {"no sales account", [](SalesInvoiceRules& r) { r.SetSalesAccountCode(""); },
         "Please select a valid invoice type."},
        {"no party", [](SalesInvoiceRules& r) { r.header.party.clear(); }, "Please enter a valid Party Code."},
        {"no lines", [](SalesInvoiceRules& r) { r.Lines().SetMaxRows(1); },
         "Cannot Create Transaction Without An Item."},
        {"no quantity", [](SalesInvoiceRules& r) { r.Lines().SetText(sicol::kQty, 1, ""); },
         "Please enter item quantity greater than zero in Row # 1"},
        {"no challan", [](SalesInvoiceRules& r) { r.Lines().SetText(sicol::kChallanNo, 1, ""); },
         "Please enter valid Challan Number in Row # 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules.SetMode(FormMode::New);
        Fill(rules);
        c.spoil(rules);
        prompt.Clear();
        EXPECT_FALSE(rules.ValidateInvoice());
        EXPECT_EQ(Messages(), std::string(c.message) + "|");
    }
    rules.SetMode(FormMode::New);
    rules.defaultTaxId.clear();
    Fill(rules);
    EXPECT_TRUE(rules.ValidateInvoice()) << Messages();
    EXPECT_EQ(Rows("InvoiceHeader"), 0);
}

TEST_P(SalesInvoiceRulesTest, TakeAllInsertsRowsAndCommercialDetailsFollowEachLinesId) {
    daCommon& c = *Company();
    Insert(c, "Stock", {{"StockID", "310805009"}, {"DocNo", "DC/9"}, {"DocDate", SqlDate::Ymd(2008, 5, 3)},
                        {"DocType", "31"}, {"Consignee", "C1"}});
    for (auto [line, rate] : {std::pair{"310805009-01001", 90.0}, {"310805009-01002", 80.0}}) {
        Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", "310805009"}, {"ItemCode", "IT1"}, {"Quantity", 2.0}});
        Insert(c, "StockOutItemComDtl", {{"StockItemId", line}, {"Rate", rate}, {"PerUnitOfMeasure", 1.0},
                                         {"DiscPercent", 0.0}});
    }
    Insert(c, "StockOutward", {{"StockID", "310805009"}, {"HasComDtls", true}, {"Credit", 30}, {"SalesTaxId", "TXN"},
                               {"SalesTax", 4.0}, {"OrderNo", "PO-9"}});
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules, "310805002");
    ASSERT_EQ(rules.LastLineRow(), 1);
    rules.InsertRowAt(1);  // a blank row above DC/2's line
    for (const PendingChallan& ch : rules.PendingChallans())
        if (ch.docNo == "DC/9") rules.PickChallan(1, ch, true);
    GridModel& l = rules.Lines();
    ASSERT_EQ(rules.LastLineRow(), 3);
    EXPECT_EQ(l.Text(sicol::kStockItemID, 1), "310805009-01001");
    EXPECT_EQ(l.Text(sicol::kRate, 1), "90.0000");
    EXPECT_EQ(l.Text(sicol::kStockItemID, 2), "310805009-01002");
    EXPECT_EQ(l.Text(sicol::kRate, 2), "80.0000");
    EXPECT_EQ(l.Text(sicol::kChallanNo, 3), "DC/2");  // not written over
    EXPECT_EQ(l.Text(sicol::kRate, 3), "100.0000");
    EXPECT_EQ(rules.header.credit, "30");
    EXPECT_EQ(rules.header.orderNo, "PO-9");
    EXPECT_EQ(rules.CurrentTaxID(), "TXN");
    EXPECT_EQ(rules.Totals().Text(sitot::kPercent, sitot::kSalesTax), "4.00");  // the challan's, not the head's 18

    // Delete Row on the entry row removes nothing and puts the cursor in its
    // "Challan No."; on a line it removes that line.
    l.SetActiveCell(sicol::kQty, 2);
    rules.DeleteRowAt(4);
    EXPECT_EQ(rules.LastLineRow(), 3);
    EXPECT_EQ(l.ActiveCol(), sicol::kChallanNo);
    EXPECT_EQ(l.ActiveRow(), 4);
    rules.DeleteRowAt(1);
    EXPECT_EQ(rules.LastLineRow(), 2);
    EXPECT_EQ(l.Text(sicol::kStockItemID, 1), "310805009-01002");
}

TEST_P(SalesInvoiceRulesTest, DisplayNamesTheStoredPartiesAndTheFormAndStillShowsAnInvoiceWhosePartiesAreGone) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    GiveInvoicesTheirParties();

    rules.SetMode(FormMode::Inquiry);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_EQ(rules.header.brokerName, "Broker One");
    EXPECT_EQ(rules.header.salesManName, "Salesman One");
    EXPECT_EQ(rules.header.stForm, "F1");

    // Each outer join keeps the invoice: its customer profile and broker
    // removed, it is still shown with what remains.
    RemoveInvoicesParties();
    rules.SetMode(FormMode::Inquiry);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    EXPECT_EQ(rules.header.invoiceNo, "0001");
    EXPECT_EQ(rules.header.brokerName, "");
    EXPECT_EQ(rules.header.salesManName, "Salesman One");
    EXPECT_EQ(rules.header.stForm, "F1");
}

TEST_P(SalesInvoiceRulesTest, AChangeSavedByAnotherClerkAfterDisplayIsRefused) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    ASSERT_TRUE(rules.Ok());
    rules.SetMode(FormMode::Modify);
    ASSERT_TRUE(rules.LoadInvoice("0001"));
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"ChangeCount\" = \"ChangeCount\" + 1");
    ASSERT_TRUE(rules.ChooseTaxHead("TXN"));
    EXPECT_FALSE(rules.Ok());
    EXPECT_EQ(prompt.Entries().back().text,
              "This document was changed by another user after it was displayed. Display it again.");
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
}

// An invoice gone since its display, whichever check inside the save finds
// it (its row deleted, or its number now another kind's with the counter
// where it was), is met one way by each mode: a change fails as a save
// whose document is gone, a delete is refused with the clerk back at the
// number. The words are the same; nothing is written either way.
TEST_P(SalesInvoiceRulesTest, AnInvoiceGoneSinceItsDisplayIsMetOneWayWhicheverCheckFindsIt) {
    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    const std::string posted = Entries("0001");
    const struct {
        const char* what;
        const char* gone;
        const char* back;
    } cases[] = {
        {"deleted", "UPDATE \"InvoiceHeader\" SET \"InvoiceNo\" = 'AWAY'",
         "UPDATE \"InvoiceHeader\" SET \"InvoiceNo\" = '0001'"},
        {"another kind's", "UPDATE \"InvoiceHeader\" SET \"InvoiceType\" = '45'",
         "UPDATE \"InvoiceHeader\" SET \"InvoiceType\" = '44'"},
    };
    for (const auto& c : cases) {
        for (FormMode mode : {FormMode::Modify, FormMode::Delete}) {
            SCOPED_TRACE(std::string(c.what) + (mode == FormMode::Modify ? " at a change" : " at a delete"));
            rules.SetMode(mode);
            ASSERT_TRUE(rules.LoadInvoice("0001")) << Messages();
            Exec(*Company(), c.gone);
            prompt.Clear();
            if (mode == FormMode::Delete) prompt.QueueInput("gone");
            rules.header.remarks = "late";
            EXPECT_FALSE(rules.Ok());
            ASSERT_FALSE(prompt.Entries().empty());
            EXPECT_EQ(prompt.Entries().back().text, kInvoiceNotPresent);
            if (mode == FormMode::Modify) {
                EXPECT_EQ(prompt.Entries().back().title, kInvoiceNotSavedTitle);
            } else {
                EXPECT_NE(prompt.Entries().back().title, kInvoiceNotSavedTitle);
                EXPECT_EQ(rules.LastFocus(), SalesFocus::InvoiceNo);
            }
            Exec(*Company(), c.back);
            EXPECT_EQ(Entries("0001"), posted);
            EXPECT_NE(Text("SELECT \"Remarks\" FROM \"InvoiceHeader\""), "late");
            EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" <> 'A'"), 0);
        }
    }
}

DA_ON_BOTH_ENGINES(SalesInvoiceRulesTest);

}  // namespace
}  // namespace veltrano::test
