// The fixture of the delivery note tests: the despatch screen's company
// (year 2007-08, first-in-first-out item F1, debtor CU1, tax head TXY) with a
// consignee CN1 "Acme Traders" in Pune and a buyer BY1, three
// first-in-first-out items ITEM1 to ITEM3, and helpers that fill a note in
// memory or on the screen's rules.
// Read next: tests/app/stock/StockOutwardFixture.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/sales/DeliveryNoteModel.h"
#include "app/sales/DeliveryNoteRules.h"
#include "tests/app/stock/StockOutwardFixture.h"

namespace veltrano::test {

class DeliveryNoteTest : public StockOutwardTest {
protected:
    void SetUp() override {
        StockOutwardTest::SetUp();
        if (HasFatalFailure()) return;
        daCommon& c = *Company();
        Insert(c, "AttributeDtls", {{"AttributeNo", 701}, {"AttributeType", "CI"}, {"AttributeValue", "Pune"}});
        Insert(c, "PartyMaster", {{"PartyCode", "CN1"}, {"PartyName", "Acme Traders"}, {"PartyType", "CE"},
                                  {"Address1", "Dock Road"}, {"City", 701}});
        Insert(c, "PartyMaster", {{"PartyCode", "BY1"}, {"PartyName", "Kiran Stores"}, {"PartyType", "BY"}});
        for (const char* code : {"ITEM1", "ITEM2", "ITEM3"})
            Insert(c, "ItemMaster", {{"ItemCode", code}, {"ItemDesc", std::string("Item ") + code}, {"ICNo", 2},
                                     {"UOM", "Nos"}, {"PerUOM", 1}, {"Price", 50.0}});
    }

    // A note of CN1 dated `date` with one line per (item, quantity), flagged
    // added, held in `notes`.
    clsDN& NewNote(clsDNs& notes, const char* date, const std::vector<std::pair<const char*, double>>& lines) {
        clsDN& note = notes.Add("");
        note.DNDate = date;
        note.ConsigneeCode = "CN1";
        int key = 0;
        for (const auto& [item, quantity] : lines) {
            clsDNItem& line = note.clsDNItems().Add(std::to_string(++key));
            line.ItemCode = item;
            line.Quantity = quantity;
            line.Rate = 50;
            line.AEDStatus = kToAdd;
        }
        return note;
    }

    // A stored note of `lines`, dated 10/04/2007 14:30; its id.
    std::string SavedNote(const std::vector<std::pair<const char*, double>>& lines) {
        clsDNs notes(g);
        clsDN& note = NewNote(notes, "10/04/2007 14:30", lines);
        EXPECT_TRUE(note.Add()) << LastMessage();
        return note.DNID;
    }

    // Types a line on the rules' entry row: the item code, then the quantity.
    void TypeLine(DeliveryNoteRules& r, const char* item, const char* quantity) {
        const int row = r.Items().MaxRows();
        ASSERT_TRUE(r.Items().TypeText(dncol::kItemCode, row, item)) << item;
        ASSERT_TRUE(r.Items().TypeText(dncol::kQty, row, quantity)) << quantity;
    }

    // A new note on the rules: CN1 dated 10/04/2007 14:30 with `lines`.
    void BeginNote(DeliveryNoteRules& r, const std::vector<std::pair<const char*, const char*>>& lines) {
        r.SetMode(FormMode::New);
        r.header.docDate = "10/04/2007 14:30";
        r.header.consigneeType = kDNConsignee;
        r.header.consigneeCode = "CN1";
        r.DateLeft();
        for (const auto& [item, quantity] : lines) TypeLine(r, item, quantity);
    }

    // A link of `quantity` from note line `dnItemId` to despatch line `stockItemId`.
    void Link(const std::string& dnItemId, const std::string& stockItemId, double quantity) {
        Insert(*Company(), "DeliveryNote2StockItem",
               {{"DNItemID", dnItemId}, {"StockItemId", stockItemId}, {"Quantity", quantity}});
    }
};

}  // namespace veltrano::test
