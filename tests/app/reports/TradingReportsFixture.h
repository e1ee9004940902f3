// The company the trading reports' tests share (both engines, year 2007-08),
// over the shipped report files. Brokers are blank unless named; a broker
// left out is stored as " " or "", as the invoice screen saves it.
//
//   accounts  SA1 Local Sales, SA2 Service Sales (sales); PA1 Local Purchases;
//             DB7 Apex Traders, DB8 O'Neil & Co, SP1 Bharat Metals (debtors)
//   parties   BR1 Ravi Brokers (BR), GD0001 Main Godown, DB7, DB8 (BY),
//             SP1 (SP), SM1 Sunil Sales (SM); items IT1, IT2
//   invoices  S1 10/04 44 SA1 DB7 BR1 11,800   S2 15/05 44 SA1 DB8 5,900
//             S3 20/05 45 SA2 DB7 2,000        S4 01/06 44 SA1 DB7 0
//             S5 30/06 18:00 47 SA1 SP1 1,180  S6 01/07 44 SA2 DB8 BR1 3,540
//   bills     (voucher / supplier's invoice date, all PA1 from SP1)
//             P1 25/04 / 22/04 21 5,000   P2 15/05 11:00 / 12/05 21 2,200
//             P3 20/06 25 590 (the value bill of a sales return)
//   postings  on SA1: Cr 10,000 10/04, Cr 5,000 15/05, Cr 2,000 20/05,
//             Dr 500 25/05, Cr 3,000 01/07
//   stock     GRNs R1 20/04 IT1 100; R2 10/05 IT1 60, IT2 200 (SP1 to GD0001)
//             despatches D1 14/05 IT1 70 to DB8, invoiced 70 by S2;
//             D2 28/06 IT1 40 to DB8, 25 by S6; D3 29/06 IT1 20 to DB7
//   order     PO1 05/04 from SP1: IT1 100 (60 received on R2), IT2 200 (200)
//
// The helpers stay public to the cases that choose criteria on a screen.
// Read next: tests/app/reports/ReportsFixture.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/ReportCriteria.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/reports/ReportsFixture.h"

namespace veltrano::test {

class TradingCompanyTest : public ShippedReportsTest {
protected:
    void SetUp() override {
        ShippedReportsTest::SetUp();

        Category("SA", "S1", "Sales", 6);
        Category("PU", "P1", "Purchases", 5);
        Category("SD", "D1", "Sundry Debtors", 3);
        Account("SA1", "Local Sales", "SA", "S1");
        Account("SA2", "Service Sales", "SA", "S1");
        Account("PA1", "Local Purchases", "PU", "P1");
        Account("DB7", "Apex Traders", "SD", "D1");
        Account("DB8", "O'Neil & Co", "SD", "D1");
        Account("SP1", "Bharat Metals", "SD", "D1");
        Party("BR1", "Ravi Brokers", "BR");
        Party("GD0001", "Main Godown", "GD");
        Party("DB7", "Apex Traders", "BY");
        Party("DB8", "O'Neil & Co", "BY");
        Party("SP1", "Bharat Metals", "SP");
        Party("SM1", "Sunil Sales", "SM");
        for (const char* item : {"IT1", "IT2"})
            Insert(*Company(), "ItemMaster", {{"ItemCode", item}, {"ItemDesc", std::string("Item ") + item}});

        Invoice("S1", SqlDate::Ymd(2007, 4, 10), "44", "SA1", "DB7", "BR1", 11800);
        Invoice("S2", SqlDate::Ymd(2007, 5, 15), "44", "SA1", "DB8", " ", 5900);
        Invoice("S3", SqlDate::Ymd(2007, 5, 20), "45", "SA2", "DB7", "", 2000);
        Invoice("S4", SqlDate::Ymd(2007, 6, 1), "44", "SA1", "DB7", " ", 0);
        Invoice("S5", SqlDate::YmdHms(2007, 6, 30, 18, 0, 0), "47", "SA1", "SP1", " ", 1180);
        Invoice("S6", SqlDate::Ymd(2007, 7, 1), "44", "SA2", "DB8", "BR1", 3540);

        Bill("P1", SqlDate::Ymd(2007, 4, 25), SqlDate::Ymd(2007, 4, 22), "21", 5000);
        Bill("P2", SqlDate::YmdHms(2007, 5, 15, 11, 0, 0), SqlDate::Ymd(2007, 5, 12), "21", 2200);
        Bill("P3", SqlDate::Ymd(2007, 6, 20), SqlDate::Ymd(2007, 6, 20), "25", 590);

        Post("C1", D(2007, 4, 10), 10000, true);
        Post("C2", D(2007, 5, 15), 5000, true);
        Post("C3", D(2007, 5, 20), 2000, true);
        Post("C4", D(2007, 5, 25), 500, false);
        Post("C5", D(2007, 7, 1), 3000, true);

        Stock("R1", "11", SqlDate::Ymd(2007, 4, 20), "SP1", "GD0001", {{"IT1", 100}});
        Stock("R2", "11", SqlDate::Ymd(2007, 5, 10), "SP1", "GD0001", {{"IT1", 60}, {"IT2", 200}});
        Stock("D1", "31", SqlDate::Ymd(2007, 5, 14), "GD0001", "DB8", {{"IT1", 70}});
        Stock("D2", "31", SqlDate::Ymd(2007, 6, 28), "GD0001", "DB8", {{"IT1", 40}});
        Stock("D3", "31", SqlDate::Ymd(2007, 6, 29), "GD0001", "DB7", {{"IT1", 20}});
        InvoiceLine("S2", "D1-1", 70, 84.29);
        InvoiceLine("S6", "D2-1", 25, 141.6);

        Insert(*Company(), "PO", {{"POId", "PO1"}, {"PONo", "PO1"}, {"PODate", SqlDate::Ymd(2007, 4, 5)},
                                  {"PartyCode", "SP1"}});
        Insert(*Company(), "POItem", {{"POItemId", "PO1-1"}, {"POId", "PO1"}, {"ItemCode", "IT1"}, {"Quantity", 100.0}});
        Insert(*Company(), "POItem", {{"POItemId", "PO1-2"}, {"POId", "PO1"}, {"ItemCode", "IT2"}, {"Quantity", 200.0}});
        Insert(*Company(), "StockItemPOItem", {{"StockItemId", "R2-1"}, {"POItemId", "PO1-1"}, {"Quantity", 60.0}});
        Insert(*Company(), "StockItemPOItem", {{"StockItemId", "R2-2"}, {"POItemId", "PO1-2"}, {"Quantity", 200.0}});
    }

    void Category(const char* cat, const char* sub, const char* name, int type) {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", cat}, {"Categoryname", name}, {"Subcategorycode", sub}, {"Subcategoryname", name},
                {"Crdr", 0}, {"Accounttype", type}, {"Consolidated", false}, {"CategoryOrder", cat},
                {"SubCategoryOrder", sub}});
    }
    void Account(const char* code, const char* title, const char* cat, const char* sub) {
        Insert(*Company(), "AccountMaster",
               {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Accountcode", code}, {"Accounttitle", title}});
    }
    void Invoice(const char* no, SqlDate when, const char* type, const char* sales, const char* party,
                 const char* broker, double total) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", std::string("I") + no}, {"InvoiceType", type},
                {"InvoiceDate", when}, {"SalesAccount", sales}, {"PartyCode", party}, {"BrokerCode", broker},
                {"SubTotal", total}, {"Total", total}});
    }
    void InvoiceLine(const char* no, const char* stockLine, double quantity, double rate) {
        Insert(*Company(), "InvoiceDetail",
               {{"InvoiceNo", no}, {"Year", 708}, {"StockItemId", stockLine}, {"SInvItemID", std::string(no) + "-1"},
                {"EntryNo", 1}, {"Quantity", quantity}, {"Rate", rate}});
    }
    void Bill(const char* no, SqlDate voucher, SqlDate invoice, const char* type, double total) {
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", no}, {"Year", 708}, {"PInvID", std::string("B") + no}, {"InvoiceType", type},
                {"PNumberDate", voucher}, {"InvoiceDate", invoice}, {"PartyCode", "SP1"},
                {"PurchaseAccount", "PA1"}, {"InvoiceNo", std::string("V") + no}, {"Total", total}});
    }
    // A posting on the sales account SA1 through the balance routine, as a
    // journal voucher of its own.
    void Post(const char* voucher, const Date& when, double amount, bool credit) {
        TransactionGuard guard(Db());
        ledger::PostToLedger(Db(), 708, voucher, when, 1, 1, amount, "SA1", "J", credit, "");
        guard.Commit();
    }
    void Stock(const char* no, const char* type, SqlDate when, const char* consignor, const char* consignee,
               std::vector<std::pair<const char*, double>> lines) {
        Insert(*Company(), "Stock", {{"StockID", no}, {"DocNo", no}, {"DocDate", when}, {"DocType", type},
                                     {"Consignor", consignor}, {"Consignee", consignee}});
        int n = 0;
        for (const auto& [item, quantity] : lines)
            Insert(*Company(), "StockItem", {{"StockItemId", std::string(no) + "-" + std::to_string(++n)},
                                             {"StockId", no}, {"ItemCode", item}, {"Quantity", quantity}});
    }

public:
    static void Range(ReportCriteria& c, Date from, Date to) {
        c.ChooseDateOption(2);
        c.txtFromDate.value = from;
        c.txtToDate.value = to;
    }
    static void Code(ReportCriteria& c, const char* code, const char* name) {
        c.txtaccount.text = code;
        c.txtaccountname.text = name;
    }
    // Chooses the account entry of `code` in the account combo.
    static void ChooseAccount(ReportCriteria& c, const char* code) {
        const auto& entries = c.cmbOpt2.list.entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (AccountCodeOfEntry(entries[i].text) == code) return c.Choose(c.cmbOpt2, static_cast<int>(i));
        ADD_FAILURE() << code << " is not in the account list";
    }
};

}  // namespace veltrano::test
