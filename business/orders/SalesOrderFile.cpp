#include "business/orders/SalesOrderFile.h"

#include "business/items/boSalesTax.h"
#include "business/orders/OrderFile.h"
#include "business/orders/boSO.h"
#include "business/orders/boSOItems.h"
#include "business/parties/boParty.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

constexpr OrderFileLayout kLayout{"Sales order file", "SO", "Sales Order", "YYYY", "Salesorders", "Salesorder",
                                  false, ""};

std::shared_ptr<boSO> OrderOf(OrderElementReader& in) {
    auto order = std::make_shared<boSO>();
    order->OrderNo = in.OrderNo();
    order->OrderDate = in.OrderDate();
    order->Party()->PartyCode = in.Text("BuyerCode");
    order->Party()->PartyName = in.Text("BuyerName");
    order->PartyPONo = in.Text("RefPONo");
    order->PartyPODate = in.Text("RefPODate");
    order->DispatchTo()->PartyName = in.Text("DispatchTo");
    order->DeliveryAt = in.Text("DeliveryAt");
    order->DeliveryDate = in.Text("DeliveryDate");
    order->SalesTaxId()->SalesTax = in.Text("SalesTaxName");
    order->SalesTaxId()->Rate = in.Number(in.Text("SalesTaxPercent"), "SalesTaxPercent");
    order->EDGPReqd = EqualsNoCase(in.Text("ExciseGatePassRequired"), "Yes");
    in.Items<boSOItem>(*order->SOItems());
    in.Terms<boSOTC>(*order->SOCommercialTerms(), *order->SOPaymentTerms());
    return order;
}

}  // namespace

std::string SalesOrderXml(const std::vector<std::shared_ptr<boSO>>& orders, const Date& today) {
    OrderFileWriter x(kLayout, orders.size(), today);
    for (const auto& order : orders) {
        x.OrderStart(order->OrderNo, order->OrderDate);
        x.Element("BuyerCode", order->Party()->PartyCode);
        x.Element("BuyerName", order->Party()->PartyName, " ");
        x.Element("RefPONo", order->PartyPONo);
        x.Element("RefPODate", order->PartyPODate);
        x.Element("DispatchTo", order->DispatchTo()->PartyName, " ");
        x.Element("DeliveryAt", order->DeliveryAt);
        x.Element("DeliveryDate", order->DeliveryDate);
        x.Element("SalesTaxName", order->SalesTaxId()->SalesTax);
        x.Element("SalesTaxPercent", NumberText(order->SalesTaxId()->Rate));
        x.Element("ExciseGatePassRequired", order->EDGPReqd ? "Yes" : "No");
        x.Items(*order->SOItems());
        x.TermsAndEnd(*order->SOCommercialTerms(), *order->SOPaymentTerms());
    }
    return x.Finish();
}

std::vector<std::shared_ptr<boSO>> ReadSalesOrderFile(const std::filesystem::path& path,
                                                      const std::set<std::string>& held) {
    std::vector<std::shared_ptr<boSO>> orders;
    ReadOrderFile(kLayout, path, held, [&](OrderElementReader& in) {
        orders.push_back(OrderOf(in));
        return orders.back()->OrderNo;
    });
    return orders;
}

}  // namespace veltrano
