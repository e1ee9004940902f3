// Clerks entering and saving sales invoices through the rules the screens
// use, each on a connection of his own: challans cum invoice ("35"), and
// challans ("31") each followed by its sales invoice ("44"), numbered
// automatically. The company holds a godown GD1, a consignee C1 billed to
// the debtor CU1, the sales and tax accounts SALES and STAX, a tax head TXY,
// an item F1 in stock at GD1, and the invoice and challan series numbered
// automatically. Shared by the test and the benchmark of clerks saving at
// once.
// Read next: app/stock/StockOutwardRules.h, app/sales/SalesInvoiceRules.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/ZRGBL.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/stock/StockOutwardRules.h"
#include "platform/db/Connection.h"

namespace veltrano::test {

// Runs just before OK is pressed (empty: nothing).
using AtOk = std::function<void()>;

// A despatch of `kind` of one unit of F1 at 100 dated 10/04/2008, entered
// and saved. The saved document's id, or "" when the save was refused.
inline std::string SaveDespatch(ZRGBL& clerk, const char* kind, const AtOk& atOk) {
    StockOutwardRules r(clerk, kind);
    r.reportSuccess = false;
    r.SetMode(FormMode::New);
    r.header.docDate = "10/04/2008";
    r.header.consignorCode = "GD1";
    r.header.consigneeCode = "C1";
    r.header.taxType = "VAT";
    bool entered = true;
    if (r.Kind().IsInvoice()) {
        r.header.account = "CU1";
        r.salesAccount = "SALES";
        entered = r.ChooseTaxHead("TXY");
    }
    const int row = r.Items().MaxRows();
    entered = entered && r.EnterItem(row, "F1");
    if (entered) {
        r.Items().SetText(socol::kRate, row, "100");
        r.Items().SetText(socol::kPer, row, "1");
        r.EnterQuantity(row, 1);
        r.StockButton(row);
    }
    if (atOk) atOk();
    return entered && r.Ok() ? r.SavedStockID() : "";
}

// The sales invoice of 05/05/2008 over the whole of challan `stockId`;
// whether it was saved.
inline bool SaveInvoiceOfChallan(ZRGBL& clerk, const std::string& stockId, const AtOk& atOk) {
    SalesInvoiceRules rules(clerk);
    rules.SetMode(FormMode::New);
    rules.header.invoiceDate = Date::FromParts(2008, 5, 5, 14, 30);
    rules.header.party = "CU1";
    bool entered = rules.PartyLeft();
    rules.SetSalesAccountCode("SALES");
    for (const PendingChallan& c : rules.PendingChallans())
        if (c.stockId == stockId) rules.PickChallan(rules.Lines().MaxRows(), c, true);
    entered = rules.ChooseTaxHead("TXY") && entered;
    if (atOk) atOk();
    return entered && rules.Ok();
}

// Document `i` of a clerk: a challan cum invoice when i is even, else a
// challan and then its invoice (OK pressed twice). The saves refused.
inline int SaveInvoiceDocument(ZRGBL& clerk, int i, const AtOk& atOk = {}) {
    if (i % 2 == 0) return SaveDespatch(clerk, "35", atOk).empty() ? 1 : 0;
    const std::string challan = SaveDespatch(clerk, "31", atOk);
    if (challan.empty()) {
        if (atOk) atOk();  // another clerk waiting at OK presses it on his invoice
        return 1;
    }
    return SaveInvoiceOfChallan(clerk, challan, atOk) ? 0 : 1;
}

// A clerk of the company behind `connectionString`, user CLERK<n>.
inline std::unique_ptr<ZRGBL> InvoiceClerk(const std::string& connectionString, int n) {
    auto clerk = std::make_unique<ZRGBL>();
    clerk->gCompanyDb = std::make_shared<Connection>(connectionString);
    clerk->gCompanyDb->Open();
    clerk->gUserId = "CLERK" + std::to_string(n);
    if (clerk->LoadCompanyParameters() != ParLoad::Loaded) return nullptr;
    clerk->gUserLevel = 1;
    return clerk;
}

// `clerks` clerks on threads of their own, each saving `documents`
// documents at once with the others; the saves refused.
inline int RunInvoiceClerks(const std::string& connectionString, int clerks, int documents) {
    std::vector<std::unique_ptr<ZRGBL>> desk;
    for (int n = 0; n < clerks; ++n) desk.push_back(InvoiceClerk(connectionString, n + 2));
    std::vector<int> refused(static_cast<std::size_t>(clerks), 0);
    std::vector<std::thread> threads;
    for (int n = 0; n < clerks; ++n)
        threads.emplace_back([&, n] {
            if (!desk[n]) {
                refused[n] = documents;
                return;
            }
            for (int i = 0; i < documents; ++i) refused[n] += SaveInvoiceDocument(*desk[n], i);
        });
    for (auto& t : threads) t.join();
    int total = 0;
    for (std::size_t n = 0; n < desk.size(); ++n) {
        if (desk[n]) desk[n]->CloseCompany();
        total += refused[n];
    }
    return total;
}

}  // namespace veltrano::test
