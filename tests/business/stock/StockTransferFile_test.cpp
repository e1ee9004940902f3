// The stock transfer file: a register despatch written exactly as the
// receiving side expects it, a receipt with lots that comes back equal and
// saves again, files refused whole before any receipt is taken, and the
// warnings that leave one document out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "business/core/boStockState.h"
#include "business/items/boItem.h"
#include "business/lots/boStockItemMfgDoc.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/lots/boStockOut2In.h"
#include "business/lots/boStockOutDraws.h"
#include "business/parties/boParty.h"
#include "business/stock/StockTransferFile.h"
#include "business/stock/boStock.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItems.h"
#include "business/stock/boStockOutward.h"
#include "business/stock/boStocks.h"
#include "common/Date.h"
#include "tests/business/CompanyFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using TransferLines = std::vector<std::string>;

// Each test starts from the same masters and number settings. StoreExciseReceipt saves a receipt,
// Generate turns a saved document into file text, and Import reads such text into a list without
// saving it.
class StockTransferFileTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // With this year and style the first document is numbered GRF/0708/0001: FY becomes 0708
        // and the serial is padded to four digits. The tests look documents up by that number.
        Db().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"PCAutoNumbering\" = ?, "
                     "\"PCNumberStyle\" = ?, \"PCNumberFormat\" = ?",
                     {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("GRF/FY/"),
                      Value("0000")});
        // The apostrophe, ampersand and angle brackets must survive both the SQL and the XML. In
        // the file the code reads FAN&apos;S.
        Insert(*Company(), "ItemMaster",
               {{"ItemCode", "FAN'S"}, {"ItemDesc", "Fan & <Cooler>"}, {"UOM", "Nos"}, {"BasicSpecs", "230 V"}});
        // The import finds a party by name and type, not by code, so these names are what the
        // altered files below must match or miss.
        for (auto [code, type, name] : {std::tuple{"C0001", "C", "Acme & Sons"}, std::tuple{"S0001", "S", "Supplier"},
                                        std::tuple{"M0001", "MF", "Maker"}, std::tuple{"T0001", "TR", "Roadways"}}) {
            Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyType", type}, {"PartyName", name}});
        }
    }

    // Only the code is set, which is enough for saving a document; the party's name stays in
    // PartyMaster.
    std::shared_ptr<boParty> Party(const std::string& code) {
        auto party = std::make_shared<boParty>();
        party->PartyCode = code;
        return party;
    }

    // A receipt of 5 with lots L1 (2) and L2 (3) under one maker's document.
    std::unique_ptr<boStock> StoreExciseReceipt() {
        auto doc = std::make_unique<boStock>();
        doc->Initial(Company());
        // The document type leads the ids drawn on saving: this receipt becomes 120704001, and the
        // despatch test refers to its parts by that id.
        doc->SetDocType("12");
        doc->DocDate = "01/04/2007";
        doc->SetConsignor(Party("S0001"));
        doc->SetConsignee(Party("C0001"));
        doc->StockInward()->ChallanNo = "CH-1";
        doc->StockInward()->ChallanDate = "31/03/2007";
        auto line = std::make_shared<boStockItem>();
        line->itemcode()->itemcode = "FAN'S";
        line->Quantity = 5;
        // The lot quantities are text and add up to the line's quantity, 2 + 3 = 5.
        for (auto [lotNo, quantity] : {std::pair{"L1", "2"}, std::pair{"L2", "3"}}) {
            auto lot = std::make_shared<boStockItemLot>();
            lot->LotNo = lotNo;
            lot->Quantity = quantity;
            line->StockItemLots()->Add(lot, lotNo);
        }
        // No lots are given to the maker's document itself. As the only one on its line it takes
        // over L1 and L2 when the receipt is saved.
        auto excise = std::make_shared<boStockItemMfgDoc>();
        excise->RG23DNo = "R/12";
        excise->SuppRG23DNo = "S/7";
        excise->MfgrCode()->PartyCode = "M0001";
        excise->MfgrExInvNo = "EX-9";
        excise->MfgrExInvDate = "30/03/2007";
        excise->MfgrExInvQty = 5;
        excise->SuppQty = 5;
        excise->UnitAssVal = 100.5;
        excise->ExDutyPercent = 16;
        excise->ExDutyEduCess = 2;
        line->StockItemMfgDocs()->Add(excise, "D1");
        doc->StockItems()->Add(line, "1");
        // An ASSERT cannot be used here because the function returns a value, so a failed save is
        // reported and the caller still gets the document.
        EXPECT_TRUE(doc->Add()) << prompt.LastMessage();
        return doc;
    }

    // A caller that passes no flag gets the text alone, and a failed generation then shows only
    // through what the text lacks.
    std::string Generate(const std::string& docNo, bool* ok = nullptr) {
        boStocks docs;
        docs.Initial(Company());
        const bool done = docs.GenerateGrnXml(docNo);
        if (ok) *ok = done;
        // The sender's date is today's.
        std::string text = docs.GetGrnXml;
        const std::string today = FormatDate(Date::Today(), kDatePattern);
        // Only the first occurrence is replaced. Without this the golden file would match on a
        // single day.
        if (auto at = text.find(today); at != std::string::npos) text.replace(at, today.size(), "<today>");
        return text;
    }

    // The receipts of `text`, or the error raised.
    std::vector<std::shared_ptr<boStock>> Import(const std::string& text, boStocks& into) {
        into.Initial(Company());
        // A refused file raises an Error from this call, so tests that expect a refusal call
        // ImportGRNFXml themselves and catch it.
        into.ImportGRNFXml(folder_.Write("TestGRN.xml", text));
        return into.NewEnum();
    }

    ScratchFolder folder_;
};

TEST_P(StockTransferFileTest, ARegisterDespatchWithItsDrawsMatchesTheGoldenFile) {
    // The receipt has to be saved first, since the despatch below draws on its line, lots and
    // maker's document by their ids.
    StoreExciseReceipt();
    // The style changes after the receipt is saved, so the receipt keeps its GRF number and the
    // despatch is numbered with DC.
    Db().Execute("UPDATE \"Par\" SET \"PCNumberStyle\" = 'DC/FY/'", {});
    boStock despatch;
    despatch.Initial(Company());
    despatch.SetDocType("32");
    despatch.DocDate = "05/04/2007";
    despatch.SetConsignee(Party("C0001"));
    despatch.StockOutward()->DONo = "DO-1";
    despatch.StockOutward()->DODate = "05/04/2007";
    despatch.StockOutward()->Transporter()->PartyCode = "T0001";
    despatch.StockOutward()->LRno = "LR-4";
    despatch.StockOutward()->LRDate = "06/04/2007";
    auto line = std::make_shared<boStockItem>();
    line->itemcode()->itemcode = "FAN'S";
    line->Narration = "first 'lot'";
    line->Quantity = 3;
    auto link = std::make_shared<boStockOut2In>();
    // The part after the dash starts with 01 for a line, 02 for a lot and 03 for a maker's
    // document, followed by a three-digit serial. This is the first line of receipt 120704001.
    link->StockItemInId = "120704001-01001";
    link->Quantity = 3;
    // The draws take all 2 of L1 and 1 of the 3 in L2, which together make the link's quantity of
    // 3.
    for (auto [id, quantity] : {std::pair{"120704001-02001", 2.0}, std::pair{"120704001-02002", 1.0}}) {
        auto draw = std::make_shared<boStockOutItemLot>();
        draw->StockLotID = id;
        draw->Quantity = quantity;
        link->StockOutItemLots()->Add(draw, id);
    }
    // The same 3 pieces are also drawn from the maker's document, so lots and documents each
    // account for the full quantity.
    auto docDraw = std::make_shared<boStockOutItemMfgDoc>();
    docDraw->StockMfgDocId = "120704001-03001";
    docDraw->Quantity = 3;
    link->StockOutItemMfgDocs()->Add(docDraw, "D");
    line->StockOut2Ins()->Add(link, "1");
    despatch.StockItems()->Add(line, "1");
    ASSERT_TRUE(despatch.Add()) << prompt.LastMessage();

    bool ok = false;
    // DocNo is filled in by Add, so the file can be generated only after the save.
    const std::string text = Generate(despatch.DocNo, &ok);
    ASSERT_TRUE(ok) << prompt.LastMessage();
    // The whole text is compared, so a change in element order, escaping or line ends fails here.
    EXPECT_EQ(text, ReadText(std::filesystem::path(VELTRANO_STOCK_TEST_FILES) / "despatch-32-transfer.xml"));

    boStocks nothing;
    nothing.Initial(Company());
    // A number that matches no document is not an error: the call succeeds and writes a complete
    // file with a count of 0 and an empty list.
    ASSERT_TRUE(nothing.GenerateGrnXml("NONE"));
    EXPECT_NE(nothing.GetGrnXml.find("<RecordCount>0</RecordCount>\r\n</FileInfo>\r\n<Stocks>\r\n</Stocks>\r\n</Root>"),
              std::string::npos);
    boStocks early;
    EXPECT_FALSE(early.GenerateGrnXml({}));  // before Initial: nothing written
    EXPECT_EQ(early.GetGrnXml, "");
}

TEST_P(StockTransferFileTest, AReceiptWithLotsReimportsEqualAndSavesAgain) {
    auto receipt = std::make_unique<boStock>();
    receipt->Initial(Company());
    receipt->SetDocType("11");
    receipt->DocDate = "01/04/2007";
    receipt->SetConsignor(Party("S0001"));
    receipt->SetConsignee(Party("C0001"));
    receipt->StockInward()->ChallanNo = "CH-7";
    receipt->StockInward()->ChallanDate = "31/03/2007";
    receipt->StockInward()->Transporter()->PartyCode = "T0001";
    receipt->StockInward()->LRno = "LR-1";
    // Two lines of one item: both must arrive.
    for (auto [quantity, lots] : {std::pair{10.0, TransferLines{"L1=5.5", "L2=4.5"}}, std::pair{2.0, TransferLines{}}}) {
        auto line = std::make_shared<boStockItem>();
        line->itemcode()->itemcode = "FAN'S";
        line->Quantity = quantity;
        for (const auto& lot : lots) {
            auto l = std::make_shared<boStockItemLot>();
            l->LotNo = lot.substr(0, 2);
            l->Quantity = lot.substr(3);
            line->StockItemLots()->Add(l, l->LotNo);
        }
        // The quantity serves as the key, "10.000000" and "2.000000", so two lines of equal
        // quantity would clash.
        receipt->StockItems()->Add(line, std::to_string(quantity));
    }
    ASSERT_TRUE(receipt->Add()) << prompt.LastMessage();
    const std::string text = Generate(receipt->DocNo);
    EXPECT_NE(text.find("<Lot LotNo='L1' LotQty='5.5'>"), std::string::npos) << text;

    // The receiving side: the same masters, a document number not yet held.
    Db().Execute("DELETE FROM \"StockItemLot\"", {});
    // The tables are emptied from the lots up to Stock, so no row is left pointing at a parent
    // already gone. Parties and items stay, because the import looks them up.
    Db().Execute("DELETE FROM \"StockItemValue\"", {});
    Db().Execute("DELETE FROM \"StockItem\"", {});
    Db().Execute("DELETE FROM \"StockInward\"", {});
    Db().Execute("DELETE FROM \"Stock\"", {});
    boStocks received;
    auto docs = Import(text, received);
    // The check must stop the test, since front() on an empty vector is undefined.
    ASSERT_EQ(docs.size(), 1u);
    boStock& back = *docs.front();
    EXPECT_EQ(back.DocNo, "GRF/0708/0001");
    // The document date comes back with a time part, while the challan date below keeps the form
    // it was entered in.
    EXPECT_EQ(back.DocDate, "01/04/2007 00:00:00");
    EXPECT_EQ(back.Consignor()->PartyCode, "S0001");
    EXPECT_EQ(back.Consignee()->PartyCode, "C0001");
    EXPECT_EQ(back.StockInward()->ChallanNo, "CH-7");
    EXPECT_EQ(back.StockInward()->ChallanDate, "31/03/2007");
    EXPECT_EQ(back.StockInward()->Transporter()->PartyCode, "T0001");
    TransferLines lines;
    for (const auto& line : *back.StockItems()) {
        // This text hides the outer one, which still holds the file and is imported a second time
        // further down.
        std::string text = line->itemcode()->itemcode + " " + line->itemcode()->ItemDesc + " " +
                           NumberText(line->Quantity);
        for (const auto& lot : *line->StockItemLots()) text += " " + lot->LotNo + "=" + lot->Quantity;
        lines.push_back(text);
    }
    EXPECT_EQ(lines, (TransferLines{"FAN'S Fan & <Cooler> 10 L1=5.5 L2=4.5", "FAN'S Fan & <Cooler> 2"}));
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();

    // An imported document is not yet saved and needs a connection and a type before Add can store
    // it.
    back.Initial(Company());
    back.SetDocType("11");
    ASSERT_TRUE(back.Add()) << prompt.LastMessage();
    // Just the two lots of the first line are stored, numbered from 02001 within the new document.
    EXPECT_EQ(Rows("SELECT \"StockLotId\", \"Quantity\" FROM \"StockItemLot\" ORDER BY 1"),
              (TransferLines{"110704001-02001|5.5", "110704001-02002|4.5"}));

    // The same file again: its number is held now, nothing is added.
    boStocks again;
    again.Initial(Company());
    // The list is filled from the tables before the import. The last test of this file imports the
    // same number into an empty list while its receipt is still stored, and succeeds, so the
    // number is checked against the list and not the tables.
    ASSERT_TRUE(again.ReadAll({}));
    const auto before = again.Count();
    EXPECT_EQ(ErrorNumberOf([&] { again.ImportGRNFXml(folder_.Write("again.xml", text)); }), kErrStockTransferFile);
    EXPECT_EQ(again.Count(), before);
}

TEST_P(StockTransferFileTest, ABadFileIsRefusedWholeAndMissingMastersLeaveOneDocumentOut) {
    StoreExciseReceipt();
    const std::string good = Generate("GRF/0708/0001");
    // Makes a copy of the good file with the first occurrence of a piece changed. The check that
    // the piece exists keeps a case from passing on an unchanged file after the writer's output
    // has changed.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // Register flag "Yes" makes the reader take the documents of the line.
    const std::string excise = with("<EnterInRGRegister>No", "<EnterInRGRegister>Yes");
    // Does the same for the copy with the register flag set. A missing piece makes replace throw
    // std::out_of_range, which fails the test.
    auto excised = [&](const std::string& from, const std::string& to) {
        std::string text = excise;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The blank after "<Stock" keeps the search from stopping at "<Stocks>". The cut runs up to
    // "</Stocks>" and yields the complete document element, which one case below writes a second
    // time.
    const auto stockAt = good.find("<Stock ");
    const std::string stockElement = good.substr(stockAt, good.find("</Stocks>") - stockAt);
    // The reason is a fragment the error description must contain. An element may be blank but not
    // absent, a decimal comma is no number, and dates need slashes. The repeated lot is tried
    // under the register flag, where lots are read with the maker's document. The byte E9 followed
    // by "<" is valid Latin-1 but not valid UTF-8.
    struct Refusal {
        const char* name;
        std::string text;
        std::string reason;
    } refusals[] = {
        {"missing element", with("<LRNo></LRNo>", ""), "element \"LRNo\" is missing"},
        {"quantity not a number", with("Qty='5'", "Qty='5,0'"), "attribute \"Qty\": \"5,0\" is not a number"},
        {"challan date not a date", with("31/03/2007", "31.03.2007"), "\"ChallanDate\": \"31.03.2007\" is not a date"},
        {"number given twice", with("</Stocks>", stockElement + "</Stocks>"), "the document number is held already"},
        {"lot given twice", excised("<Lot LotNo='L2'", "<Lot LotNo='L1'"), "lot \"L1\": the lot stands twice"},
        {"a DOCTYPE", "<!DOCTYPE Root [<!ENTITY x 'y'>]>" + good, "DOCTYPE"},
        {"no list of stocks", "<Root><FileInfo/></Root>", "element \"Stocks\" is missing"},
        {"Latin-1 bytes", with("<ConsigneeName>Acme &amp; Sons", "<ConsigneeName>Caf\xe9"),
         " holds characters that are not UTF-8 text: nothing was imported."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        boStocks docs;
        docs.Initial(Company());
        // The description is examined as well as the number, so the error is caught here instead
        // of going through ErrorNumberOf.
        try {
            docs.ImportGRNFXml(folder_.Write("bad.xml", c.text));
            ADD_FAILURE() << "no refusal";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrStockTransferFile);
            // A result of 0 from rfind with position 0 means that the description starts with this
            // text.
            EXPECT_EQ(e.Description().rfind("Business Object: GRNFs. Method: ExecuteXml\r\n", 0), 0u) << e.Description();
            EXPECT_NE(e.Description().find(c.reason), std::string::npos) << e.Description();
        }
        // The list must stay empty even when a good document comes before the fault, as in the
        // case where the same number stands twice.
        EXPECT_EQ(docs.Count(), 0);
    }

    // Here the file itself is sound but a master or value is lacking, so the user sees one box and
    // no error is raised. The added field tells whether the document still arrives: a missing
    // transporter costs only the warning, while each of the other cases leaves the document out.
    struct Warning {
        const char* name;
        std::string text;
        const char* message;
        int added;
    } warnings[] = {
        {"blank consignee name", with("<ConsigneeName>Acme &amp; Sons</ConsigneeName>", "<ConsigneeName></ConsigneeName>"),
         "Party Code Does Not Exist. Please Create it First then Import.\r\nParty Name: \r\nParty Type: C", 0},
        {"missing consignor", with("<ConsignorName>Supplier", "<ConsignorName>Nobody"),
         "Party Code Does Not Exist. Please Create it First then Import.\r\nParty Name: Nobody\r\nParty Type: S", 0},
        {"missing item", with("Code='FAN&apos;S'", "Code='FAN'"),
         "Item Code Does Not Exist. Please Create it First then Import.\r\nItemCode: FAN\r\nItem Description: Fan & <Cooler>",
         0},
        {"missing maker", excised("ManufacturerName='Maker'", "ManufacturerName='Other'"),
         "Party Code Does Not Exist. Please Create it First then Import.\r\nParty Name: Other\r\nParty Type: MF", 0},
        {"no assessable value", excised("UnitAssVal='100.5'", "UnitAssVal='0'"), "Please Give the Unit Assesable Value .", 0},
        {"missing transporter", with("<Transpoter></Transpoter>", "<Transpoter>Nobody</Transpoter>"),
         "Transporter Party Code Does Not Exist. Please Create it First then Import.\r\nParty Name: Nobody\r\nParty Type: TR",
         1},
    };
    for (const auto& c : warnings) {
        SCOPED_TRACE(c.name);
        // Boxes add up over the test, so without clearing them the second case would count 2
        // instead of 1.
        prompt.Clear();
        boStocks docs;
        auto added = Import(c.text, docs);
        EXPECT_EQ(static_cast<int>(added.size()), c.added);
        ASSERT_EQ(Boxes(), 1u);
        EXPECT_EQ(prompt.Entries().back().title, "Veltrano Warning");
        EXPECT_EQ(prompt.Entries().back().icon, Icon::None);
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    // Under the register flag the line's manufacturer's documents are read,
    // each with its lots, and the line keeps no lots of its own.
    boStocks docs;
    auto added = Import(excise, docs);
    ASSERT_EQ(added.size(), 1u);
    // Imported lines are keyed by their position from 1, and so are the maker's documents within a
    // line.
    auto line = added.front()->StockItems()->Item("1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->StockItemLots()->Count(), 0);
    auto read = line->StockItemMfgDocs()->Item("1");
    ASSERT_TRUE(read);
    // The own entry number arrives as MAB00001 and not as the sender's R/12. The blank after S/7
    // was added when the receipt was saved, and the maker's code M0001 was found again from the
    // name in the file.
    EXPECT_EQ(read->RG23DNo + "|" + read->SuppRG23DNo + "|" + read->MfgrCode()->PartyCode + "|" + read->MfgrExInvNo +
                  "|" + read->MfgrExInvDate + "|" + NumberText(read->UnitAssVal) + "|" + NumberText(read->ExDutyPercent),
              "MAB00001|S/7 |M0001|EX-9|30/03/2007|100.5|16");
    TransferLines lots;
    for (const auto& lot : *read->StockItemMfgDocLots()) lots.push_back(lot->StockLotNo + "=" + NumberText(lot->Quantity));
    EXPECT_EQ(lots, (TransferLines{"L1=2", "L2=3"}));

    // Two parties of the consignee's name and type: either could be meant.
    Insert(*Company(), "PartyMaster", {{"PartyCode", "C0002"}, {"PartyType", "C"}, {"PartyName", "Acme & Sons"}});
    // The import does not pick one of the two parties. It leaves the document out and names both
    // codes, so the user can tell them apart.
    boStocks ambiguous;
    EXPECT_TRUE(Import(good, ambiguous).empty());
    EXPECT_NE(prompt.LastMessage().find("C0001 and C0002"), std::string::npos) << prompt.LastMessage();
}

// The tests are parameterised by engine and have no parameter to run with until this instantiates
// them.
DA_ON_BOTH_ENGINES(StockTransferFileTest);

}  // namespace
}  // namespace veltrano::test
