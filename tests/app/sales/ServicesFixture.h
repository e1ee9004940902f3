// The fixture of the services invoice tests: the sales invoice fixture's
// company (year 2008-09, debtor CU1, SALES and STAX accounts, tax heads TXY
// posting its 18 % apart and TXN not, the invoice series "0001" on) with the
// units "Nos" and "Hrs", and a way to fill a new services invoice.
// Read next: SalesInvoiceFixture.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/sales/ServicesRules.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "tests/app/sales/SalesInvoiceFixture.h"

namespace veltrano::test {

struct ServiceLine {
    std::string particulars;
    std::string qty;
    std::string uom;
    std::string rate;
    std::string disc = "0";
};

class ServicesTest : public SalesInvoiceTest {
protected:
    void SetUp() override {
        SalesInvoiceTest::SetUp();
        int no = 901;
        for (const char* unit : {"Nos", "Hrs"})
            Insert(*Company(), "AttributeDtls",
                   {{"AttributeNo", no++}, {"AttributeType", "UM"}, {"AttributeValue", unit}});
    }

    // Lines typed into the entry row one after another, as the clerk does.
    static void TypeLines(ServicesRules& rules, const std::vector<ServiceLine>& lines) {
        GridModel& g = rules.Lines();
        for (const ServiceLine& l : lines) {
            const int r = g.MaxRows();
            g.SetText(svcol::kParticulars, r, l.particulars);
            g.SetText(svcol::kQty, r, l.qty);
            g.SetText(svcol::kUOM, r, l.uom);
            g.SetText(svcol::kRate, r, l.rate);
            g.SetText(svcol::kDiscPct, r, l.disc);
        }
    }

    // A new invoice dated 05/05/2008 for CU1 on SALES under `taxId`, with
    // three lines worth 1000.00 before tax.
    static void FillServices(ServicesRules& rules, const char* taxId = "TXY") {
        rules.header.invoiceDate = Date::FromParts(2008, 5, 5, 14, 30);
        rules.header.party = "CU1";
        ASSERT_TRUE(rules.PartyLeft());
        rules.SetSalesAccountCode("SALES");
        TypeLines(rules, {{"Design", "2", "Hrs", "250"}, {"Survey", "1", "Nos", "300"}, {"Report", "1", "Nos", "200"}});
        ASSERT_TRUE(rules.ChooseTaxHead(taxId));
    }

    std::string ServiceIds(const std::string& invoiceNo) {
        std::string out;
        auto rs = Db().Query("SELECT \"ServicesID\", \"Particulars\" FROM \"InvoiceServices\" WHERE \"InvoiceNo\" = ?"
                             " ORDER BY \"ServicesID\"",
                             {invoiceNo});
        for (; !rs.Eof(); rs.MoveNext()) out += rs.Field(0).AsText() + " " + rs.Field(1).AsText() + "; ";
        return out;
    }
};

}  // namespace veltrano::test
