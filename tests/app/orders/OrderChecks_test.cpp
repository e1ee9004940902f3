// The order header's checks on both engines: the order-level tax head of
// either order, the purchase order's other party boxes by the kinds each
// takes, its commission voucher (a debit note or journal of this year posted
// to the vendor), the drafting and dispatch defaults of a New clearing, and a
// quotation picked into a sales order whole or by its lines or terms alone,
// the main party box of either order, and the header checks of a save that
// name the order they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Dialect.h"
#include "tests/app/orders/OrderFixture.h"

namespace veltrano::test {
namespace {

// Runs the order header rules against a freshly filled company, seeding one active and one
// inactive tax head on top of what OrderTest sets up. The tests share a pattern: stale text is put
// into the boxes, the handler for leaving the box or the save is called, and then the boxes, the
// prompt's messages or the tables are read back. Rules that both orders have in common are driven
// through OrderRules, the rest through the sales or purchase class itself.
class OrderChecksTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // inserts would go on with a company that may not be open.
        if (HasFatalFailure()) return;
        // The tuples of a braced list must all deduce to one type, so both rates are written as
        // doubles; a plain 4 beside 8.0 would not compile.
        for (const auto& [id, name, rate, status] :
             {std::tuple{"VAT4", "VAT 4%", 4.0, "Y"}, std::tuple{"OLD", "Old Tax", 8.0, "N"}})
            Insert(*Company(), "SalesTaxMaster",
                   {{"TaxID", id}, {"SalesTax", name}, {"Rate", rate}, {"Form", "C"}, {"Status", status}});
    }

    // Reads column 1 from row 1 up to, but not including, the last row, which is the empty entry
    // row. A grid holding one term therefore gives one text, and a grid with the entry row alone
    // gives an empty list.
    std::vector<std::string> TermTexts(const OrderRules& r, OrderTerms t) {
        std::vector<std::string> texts;
        const GridModel& grid = r.Terms(t);
        for (int row = 1; row < grid.MaxRows(); ++row) texts.push_back(grid.Text(1, row));
        return texts;
    }
};

TEST_P(OrderChecksTest, TheOrderLevelTaxHeadMustBeActiveAndShowsWithItsRateAndForm) {
    struct Case {
        const char* typed;
        OrderTaxHead shown;
        bool refused;
    };
    const Case cases[] = {
        {"VAT4", {"VAT4", "VAT 4%", "4", "C"}, false},
        {"  ", {}, false},         // blank: emptied without a word
        {"OLD", {}, true},         // inactive
        {"NOSUCH", {}, true},
    };
    SalesOrderRules so(g);
    PurchaseOrderRules po(g);
    // The element type is spelled out because the two addresses have different pointer types, from
    // which no common list type could be deduced.
    for (OrderRules* r : std::initializer_list<OrderRules*>{&so, &po}) {
        for (const Case& c : cases) {
            // The blank code must be silent and the refused ones must not, so the number of
            // entries is compared; the last message alone could be left over from an earlier case.
            const std::size_t before = prompt.Entries().size();
            r->OrderTax() = OrderTaxHead{c.typed, "stale", "9", "X"};
            r->OrderTaxLeft();
            const OrderTaxHead& h = r->OrderTax();
            // The bars keep the boxes apart, so a value that slipped into its neighbour cannot
            // compare equal. VAT4 gives "VAT4\|VAT 4%\|4\|C", and an emptied head gives three bars
            // with nothing between them.
            EXPECT_EQ(h.id + "|" + h.desc + "|" + h.percent + "|" + h.form,
                      c.shown.id + "|" + c.shown.desc + "|" + c.shown.percent + "|" + c.shown.form)
                << r->kind.series << " " << c.typed;
            EXPECT_EQ(prompt.Entries().size() > before, c.refused) << c.typed;
            if (c.refused) {
                EXPECT_EQ(prompt.LastMessage(), "Please select a valid sales tax");
            }
        }
    }

    // A stored head shows again with its figures, also once it is retired.
    NewSO(so, {{"I1"}});
    so.header.salesTax.id = "VAT4";
    ASSERT_TRUE(so.Ok()) << prompt.LastMessage();
    // The head is retired after the save, giving it the same status as OLD, which was refused
    // above. Displaying a stored order must therefore look the head up without asking whether it
    // is active.
    Exec(*Company(), "UPDATE \"SalesTaxMaster\" SET \"Status\" = 'N' WHERE \"TaxID\" = 'VAT4'");
    so.mode = FormMode::Inquiry;
    ASSERT_TRUE(so.DisplayOrder("", "SO/0708/0001"));
    EXPECT_EQ(so.header.salesTax.desc + " " + so.header.salesTax.percent, "VAT 4% 4");
}

TEST_P(OrderChecksTest, PurchaseOrderPartyBoxesTakeTheirOwnKindsOfParty) {
    MakeParty("G01", "GD", "Main Godown");
    MakeParty("CE1", "CE", "Site Office");
    MakeParty("T01", "TR", "Fast Freight");
    struct Case {
        PoParty which;
        int orderType;
        const char* typed;
        const char* kept;  // "" when emptied
    };
    // The same code is tried under different order types: G01 is kept for the gate pass at type 0
    // and emptied at type 1, while C001 goes the other way round. A check that ignored the order
    // type would fail one of each pair.
    const Case cases[] = {
        {PoParty::ExciseGatePass, 0, "G01", "G01"},   // stock goes to our godown
        {PoParty::ExciseGatePass, 0, "C001", ""},
        {PoParty::ExciseGatePass, 1, "C001", "C001"}, // goods sent to the customer
        {PoParty::ExciseGatePass, 2, "CE1", "CE1"},
        {PoParty::ExciseGatePass, 1, "G01", ""},
        {PoParty::BillTo, 2, "CE1", "CE1"},
        {PoParty::BillTo, 2, "V001", ""},
        {PoParty::Transporter, 0, "T01", "T01"},
        {PoParty::Transporter, 0, "", ""},
    };
    PurchaseOrderRules r(g);
    NewPO(r, {});
    PurchaseOrderHeader& h = r.header;
    for (const Case& c : cases) {
        // Code and name must point at the same party's boxes, so this choice and the next one have
        // to be kept in step; any kind not named falls through to the transporter.
        std::string* code = c.which == PoParty::ExciseGatePass ? &h.edgpPartyCode
                            : c.which == PoParty::BillTo        ? &h.billToCode
                                                                : &h.transporterCode;
        std::string* name = c.which == PoParty::ExciseGatePass ? &h.edgpPartyName
                            : c.which == PoParty::BillTo        ? &h.billToName
                                                                : &h.transporterName;
        // Has to be set before the box is left, since the handler decides by it which kinds of
        // party the gate pass box accepts.
        h.orderType = c.orderType;
        *code = c.typed;
        *name = "stale";
        r.OtherPartyLeft(c.which);
        EXPECT_EQ(*code, c.kept) << c.typed << " type " << c.orderType;
        // Compares emptiness only: a refused code must take its name away with it. The full text
        // of a name is checked after the loop.
        EXPECT_EQ(name->empty(), std::string(c.kept).empty()) << c.typed;
    }
    // The last case left the transporter empty, so the code is typed again to see the name with
    // its address, where the empty address parts still leave their commas.
    h.transporterCode = "T01";
    r.OtherPartyLeft(PoParty::Transporter);
    EXPECT_EQ(h.transporterName, "Fast Freight (12 MG Road, , , , )");

    // The vendor shows with its address and numbers by its abbreviation; a
    // customer is no vendor.
    EXPECT_EQ(h.partyName, "Vinod Supplies (12 MG Road, , , , )");
    EXPECT_EQ(r.partyAbbr, "ABC");
    h.partyCode = "C001";
    r.PartyLeft();
    // Joining the three texts lets one comparison with "" prove that all of them were emptied.
    EXPECT_EQ(h.partyCode + h.partyName + r.partyAbbr, "");
    // Covers the whole test: every wrong kind of party above was emptied without a message, unlike
    // a wrong tax head.
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_P(OrderChecksTest, TheCommissionVoucherIsTheVendorsDebitNoteOrJournalOfThisYear) {
    // Postings carry an account and not a party code, so the vendor needs an account of his own
    // before any voucher can be matched to him.
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'VEN1' WHERE \"PartyCode\" = 'V001'");
    MakeParty("V002", "SP", "Other Supplier");
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'VEN2' WHERE \"PartyCode\" = 'V002'");
    // The name of the posting table differs by engine, so it is asked of the dialect and not
    // written out.
    const std::string posting = Dialect(Db()).PostingTable();
    struct Posting {
        const char* voucher;
        int year;
        const char* type;
        const char* account;
    };
    // The first two postings qualify, and each of the others breaks just one condition: the year,
    // the type or the account. Year codes join two years, so 101 less is the year before, as 708
    // becomes 607.
    const Posting postings[] = {{"JV/1", g.gYearCode, "J", "VEN1"},     {"DN/1", g.gYearCode, "D", "VEN1"},
                                {"JV/OLD", g.gYearCode - 101, "J", "VEN1"}, {"CB/1", g.gYearCode, "B", "VEN1"},
                                {"JV/2", g.gYearCode, "J", "VEN2"}};
    for (const Posting& p : postings)
        Insert(*Company(), posting,
               {{"Voucherno", p.voucher}, {"Year", p.year}, {"Entryno", 1}, {"Date", SqlDate::Ymd(2007, 5, 2)},
                {"Accountno", p.account}, {"Amount", 1250.5}, {"Type", p.type}});

    PurchaseOrderRules r(g);
    NewPO(r, {});
    struct Case {
        const char* typed;
        bool kept;
    };
    // The two kept vouchers come first on purpose: the date is not seeded below, so the one left
    // by DN/1 is what the refused JV/OLD has to clear.
    for (const Case& c : {Case{"JV/1", true}, Case{"DN/1", true}, Case{"JV/OLD", false}, Case{"CB/1", false},
                          Case{"JV/2", false}, Case{"", false}}) {
        r.header.commJVNo = c.typed;
        r.header.commJVAmt = "9";
        r.header.commJVYear = 1;
        r.CommJVLeft();
        if (c.kept) {
            EXPECT_EQ(r.header.commJVNo, c.typed);
            // Fatal, because the next line dereferences the optional date.
            ASSERT_TRUE(r.header.commJVDate) << c.typed;
            EXPECT_EQ(ToIsoText(*r.header.commJVDate), "2007-05-02");
            EXPECT_EQ(r.header.commJVAmt, "1250.50");
            EXPECT_EQ(r.header.commJVYear, g.gYearCode);
        } else {
            EXPECT_EQ(r.header.commJVNo + r.header.commJVAmt, "") << c.typed;
            EXPECT_FALSE(r.header.commJVDate) << c.typed;
            EXPECT_EQ(r.header.commJVYear, 0) << c.typed;
        }
    }
}

TEST_P(OrderChecksTest, ANewPurchaseOrderStartsWithTheRememberedDraftingAndDispatch) {
    MakeParty("G01", "GD", "Main Godown");
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 502}, {"AttributeType", "SG"}, {"AttributeValue", "S. Rao"}});
    PurchaseOrderRules r(g);
    OrderDefaults stored;
    // The lambda captures by reference, so each change to the stored defaults is seen at the next
    // ClearScreen without setting the reader again.
    r.readDefaults = [&] { return stored; };
    r.Load();
    r.mode = FormMode::New;
    struct Case {
        const char* signatory;
        int selected;
    };
    // Empty is the first entry; a position beyond the list selects none and
    // the rest of the defaults still come.
    for (const Case& c : {Case{"", 0}, Case{"1", 1}, Case{"-1", -1}, Case{"7", -1}}) {
        stored = OrderDefaults{};
        stored.printHeader = "Please supply";
        stored.printFooter = "Thanking you";
        stored.signatory = c.signatory;
        // Typed in small letters to show that a remembered code is looked up like a typed one and
        // comes back as V001.
        stored.vendor = "v001";
        stored.godown = "G01";
        r.ClearScreen();
        EXPECT_EQ(r.signatories.selected, c.selected) << c.signatory;
        EXPECT_EQ(r.header.printHeader + "|" + r.header.printFooter, "Please supply|Thanking you");
        EXPECT_EQ(r.header.partyCode + " " + r.partyAbbr, "V001 ABC") << c.signatory;
        EXPECT_EQ(r.header.edgpPartyName, "Main Godown (12 MG Road, , , , )");
    }
    // What Set Default keeps is what the screen shows.
    r.signatories.selected = 1;
    r.header.printHeader = "Dear Sir";
    Terms(r, OrderTerms::Commercial, {"Ex works"});
    OrderDefaults kept;
    r.FillDefaults(kept);
    EXPECT_EQ(kept.signatory, "1");
    EXPECT_EQ(kept.printHeader, "Dear Sir");
    EXPECT_EQ(kept.vendor + "/" + kept.godown, "V001/G01");
    // The remembered terms include the blank entry row, hence the empty second text.
    EXPECT_EQ(kept.commercialTerms, (std::vector<std::string>{"Ex works", ""}));

    // Other modes clear to nothing remembered.
    r.mode = FormMode::Modify;
    r.ClearScreen();
    EXPECT_EQ(r.header.printHeader + r.header.partyCode + r.header.edgpPartyCode, "");
}

TEST_P(OrderChecksTest, AQuotationIsPickedWholeOrByItsLinesOrTermsAlone) {
    MakeParty("S01", "SM", "Sunil Sales");
    Insert(*Company(), "Quotation",
           {{"QuotationID", "600704001"}, {"QuotationNo", "Q/1"}, {"PartyCode", "C001"}, {"SalesManCode", "S01"}});
    struct QLine {
        const char* item;
        double qty, rate, disc;
    };
    int n = 0;
    // The item GONE stands between two good lines, so leaving it out must also close the gap: I2
    // and I1 end up in rows 1 and 2.
    for (const QLine& l : {QLine{"I2", 3, 100, 10}, QLine{"GONE", 1, 5, 0}, QLine{"I1", 2, 50, 0}})
        Insert(*Company(), "QuotationItem",
               {{"QuotationItemID", "600704001-0100" + std::to_string(++n)},
                {"QuotationId", "600704001"}, {"ItemCode", l.item}, {"Quantity", l.qty}, {"Rate", l.rate},
                {"DiscPercent", l.disc}});
    // Inserted with the highest ID first, so the order expected below, "Ex works" before "Freight
    // extra", can come only from sorting and not from the order of insertion.
    for (const auto& [id, type, text] : {std::tuple{"600704001-02003", "PT", "30 days"},
                                         std::tuple{"600704001-02002", "CT", "Freight extra"},
                                         std::tuple{"600704001-02001", "CT", "Ex works"}})
        Insert(*Company(), "QuotationTC",
               {{"QuotationTCID", id}, {"QuotationID", "600704001"}, {"AttributeType", type}, {"Narration", text}});

    SalesOrderRules r(g);
    NewSO(r, {{"I3", "7"}});
    r.settings.lineLevelDisc = true;
    r.settings.agreedRate = true;
    Terms(r, OrderTerms::Payment, {"Advance"});
    r.PickQuotationTerms("600704001");
    EXPECT_EQ(TermTexts(r, OrderTerms::Commercial), (std::vector<std::string>{"Ex works", "Freight extra"}));
    EXPECT_EQ(TermTexts(r, OrderTerms::Payment), std::vector<std::string>{"30 days"});
    EXPECT_EQ(r.Items().Text(ocol::kItemCode, 1), "I3");  // the lines stay

    // The pick above replaced the payment terms, so a text of the clerk's own is put back to show
    // that picking lines leaves it alone.
    Terms(r, OrderTerms::Payment, {"Advance"});
    r.PickQuotationItems("600704001");
    EXPECT_EQ(TermTexts(r, OrderTerms::Payment), std::vector<std::string>{"Advance"});  // the terms stay
    ASSERT_EQ(r.LastItemRow(), 2);  // the line whose item is gone is left out
    const GridModel& m = r.Items();
    EXPECT_EQ(m.Text(ocol::kItemCode, 1) + " " + m.Text(ocol::kItemCode, 2), "I2 I1");
    EXPECT_EQ(m.Text(ocol::kAgreedRate, 1), "100.00");
    // 100 less 10% is 90, times 3 makes 270. The second line adds 2 times 50, giving the total of
    // 370.
    EXPECT_EQ(m.Text(ocol::kAmount, 1), "270.00");
    EXPECT_EQ(r.TotalAmt(), "370.00");
    // The difference is the discounted rate less the agreed rate, times the quantity: (90 - 100) *
    // 3 = -30 on the first line and nothing on the second, where both rates are 50.
    EXPECT_EQ(r.header.rateDiff, "-30.00");

    r.mode = FormMode::New;
    r.ClearScreen();
    ASSERT_TRUE(r.PickFromQuotation("", "Q/1"));
    EXPECT_EQ(r.header.partyCode + " " + r.partyAbbr + " " + r.header.salesManName, "C001 ABC Sunil Sales");
    EXPECT_EQ(r.LastItemRow(), 2);
    EXPECT_EQ(TermTexts(r, OrderTerms::Commercial).size(), 2u);

    EXPECT_FALSE(r.PickFromQuotation("", "Q/404"));
    EXPECT_EQ(prompt.LastMessage(), "Quotaion does not exists");
    // A failed pick does not leave the earlier quotation standing: the two lines picked just
    // before are gone as well.
    EXPECT_EQ(r.LastItemRow(), 0);
}

TEST_P(OrderChecksTest, TheHeaderChecksNameTheOrderAndStopBeforeAnythingIsStored) {
    struct Case {
        const char* what;
        std::string message;
        OrderFocus focus;
    };
    const std::string year = "The Financial Year is From " + g.FYFromText() + " To " + g.FYToText();
    SalesOrderRules so(g);
    PurchaseOrderRules po(g);
    // The two headers are separate types without a common base here, so pointers to their fields
    // let one loop blank or change the same box of either order.
    struct Order {
        OrderRules* rules;
        std::string* number;
        std::optional<Date>* date;
        std::string* party;
        const char* table;
        const char* title;
    };
    const Order orders[] = {{&so, &so.header.soNo, &so.header.date, &so.header.partyCode, "SO", "Sales Order"},
                            {&po, &po.header.poNo, &po.header.date, &po.header.partyCode, "PO", "Purchase Order"}};
    for (const Order& o : orders) {
        const std::string title = o.title;
        const Case cases[] = {
            {"number", title + " Number cannot be blank", OrderFocus::Number},
            {"date", title + " Date cannot be blank", OrderFocus::Date},
            {"year", year, OrderFocus::Date},
            {"party", "Party Code cannot be blank", OrderFocus::Party},
        };
        for (const Case& c : cases) {
            // Every case starts again from a valid order, so the single fault made below is the
            // only reason for the refusal.
            if (o.rules == &so) NewSO(so, {{"I1"}});
            else NewPO(po, {{"I1"}});
            // A std::string, because comparing the bare character pointers with == would compare
            // addresses and not text.
            const std::string w = c.what;
            // A typed number is checked only where the number is not drawn.
            o.rules->settings.autoNumbering = w != "number";
            if (w != "number") *o.number = "N/1";
            if (w == "date") o.date->reset();
            // Falls after the open year 2007-08, so the date is a real one but outside the range.
            if (w == "year") *o.date = Date::FromParts(2009, 4, 15);
            if (w == "party") o.party->clear();
            EXPECT_FALSE(o.rules->Ok()) << o.table << " " << w;
            EXPECT_EQ(prompt.LastMessage(), c.message) << o.table << " " << w;
            EXPECT_EQ(o.rules->LastFocus(), c.focus) << o.table << " " << w;
        }
        // Counted after all four refusals, so a header row written by any of them before its check
        // failed would show.
        EXPECT_EQ(Count(std::string("FROM \"") + o.table + "\""), 0) << o.table;
    }
}

// Each order's messages after its checks, in its save and its load, word
// for word as its screen's Part gives them.
TEST_P(OrderChecksTest, EachOrdersMessagesReadAsItsScreenGivesThem) {
    SalesOrderRules so(g);
    PurchaseOrderRules po(g);
    struct Order {
        OrderRules* rules;
        const char* id;
        const char* number;
        const char* linkTable;
        const char* lineColumn;
        const char* noLines;
        const char* belowMoved;
        const char* created;
        const char* updated;
        const char* gone;
        const char* unknown;
    };
    // The IDs and numbers are those that the first order of an empty table draws, so they hold
    // only as long as nothing is saved in this test before it.
    const Order orders[] = {
        {&so, "650704001", "SO/0708/0001", "StockItemSOItem", "SOItemId", "Sales Order should contain at least one item.",
         "Quantity cannot be less than Dispatched Qty. Row No. :1", "Sales Order # SO/0708/0001 successfully created",
         "Sales Order No. SO/0708/0001 successfully updated", "Sales Order doesn't exist", "Sales Order doesn't exists"},
        {&po, "550704001", "PO/ABC/0001", "StockItemPOItem", "POItemId",
         "Purchase Order should contain at least one item.", "Quantity cannot be less than Received Qty. Row No. :1",
         "Purchase Order # PO/ABC/0001 successfully created", "Purchase Order No. PO/ABC/0001 successfully updated",
         "Purchase Order doesn't exist", "Purchase Order doesn't exists"},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.number);
        OrderRules& r = *o.rules;
        auto fresh = [&](const std::vector<OrderLine>& lines) {
            if (&r == &so) NewSO(so, lines);
            else NewPO(po, lines);
        };
        // The refused save must not use up a number, as the order saved next is still expected to
        // be 0001.
        fresh({});
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), o.noLines);
        fresh({{"I1", "10"}});
        ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
        EXPECT_EQ(prompt.LastMessage(), o.created);

        r.mode = FormMode::Modify;
        ASSERT_TRUE(r.DisplayOrder(o.id, ""));
        ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
        EXPECT_EQ(prompt.LastMessage(), o.updated);
        // Marks 4 of the 10 ordered as already moved, so that the quantity of 3 set below falls
        // under it.
        Link(*Company(), o.linkTable, o.lineColumn, "990704001-01001", std::string(o.id) + "-01001", 4);
        ASSERT_TRUE(r.DisplayOrder(o.id, ""));
        r.Items().SetText(ocol::kQty, 1, "3", GridModel::Notify::No);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), o.belowMoved);
        // The link has to go before the next part, otherwise the save could be refused for the
        // moved quantity and not for the missing order.
        Exec(*Company(), std::string("DELETE FROM \"") + o.linkTable + "\"");

        // Gone since it was shown, then asked for by a number no order bears.
        ASSERT_TRUE(r.DisplayOrder(o.id, ""));
        // The order is deleted behind the screen's back, between display and save, as another
        // clerk might do; the save must notice and not report an update.
        Exec(*Company(), std::string("DELETE FROM \"") + (&r == &so ? "SO" : "PO") + "\"");
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), o.gone);
        EXPECT_FALSE(r.DisplayOrder("", "NO/SUCH"));
        EXPECT_EQ(prompt.LastMessage(), o.unknown);
    }
}

TEST_P(OrderChecksTest, TheMainPartyBoxTakesItsKindWithAddressAndAbbreviationAndEmptiesAnyOther) {
    struct Case {
        bool sales;
        const char* typed;
        const char* kept;  // "" when emptied
    };
    // C001 and V001 are each tried in both orders, so a box that took any known party would fail
    // as surely as one that took none.
    const Case cases[] = {
        {true, "C001", "C001"},  {true, "V001", ""},  {true, "NOSUCH", ""},
        {false, "V001", "V001"}, {false, "C001", ""}, {false, "NOSUCH", ""},
    };
    SalesOrderRules so(g);
    PurchaseOrderRules po(g);
    for (const Case& c : cases) {
        // The cast gives both branches a common type; the two rule classes cannot otherwise meet
        // in one conditional expression.
        OrderRules& r = c.sales ? static_cast<OrderRules&>(so) : po;
        std::string& code = c.sales ? so.header.partyCode : po.header.partyCode;
        std::string& name = c.sales ? so.header.partyName : po.header.partyName;
        code = c.typed;
        name = "stale";
        r.partyAbbr = "OLD";
        if (c.sales) so.PartyLeft();
        else po.PartyLeft();
        const std::string kept = c.kept;
        const std::string block = c.sales ? "Kiran Traders (12 MG Road, , , , )" : "Vinod Supplies (12 MG Road, , , , )";
        // A kept C001 must read "C001\|Kiran Traders (12 MG Road, , , , )\|ABC". An emptied box
        // leaves just the two bars, so the stale name and the old abbreviation must both be gone.
        EXPECT_EQ(code + "|" + name + "|" + r.partyAbbr,
                  kept.empty() ? std::string("||") : kept + "|" + block + "|ABC")
            << r.kind.series << " " << c.typed;
    }
}

// TEST_P only defines the tests; this line binds them to the engines, and without it none of them
// would run.
DA_ON_BOTH_ENGINES(OrderChecksTest);

}  // namespace
}  // namespace veltrano::test
