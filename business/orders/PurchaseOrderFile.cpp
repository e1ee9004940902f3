/*
 * Turns purchase orders into the exchange text and such a text back into order objects. Both
 * directions hand kLayout to the shared order file code, which frames the text and walks the file,
 * while the code here pairs element names with order fields. An element added to the writer
 * therefore needs its match in OrderOf, or it is lost on reading.
 */
#include "business/orders/PurchaseOrderFile.h"

#include "business/items/boAttribute.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boPO.h"
#include "business/orders/boPoItems.h"
#include "business/parties/boParty.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

// Writer and reader share this one value, so the names written are the names looked for.
constexpr OrderFileLayout kLayout{"Purchase order file", "PO",           "Purchase Order", "YYYY ",
                                  "Purchaseorders",      "Purchaseorder", true,             " "};

std::shared_ptr<boPO> OrderOf(OrderElementReader& in) {
    // OrderId, the tax's TaxID and the signatory's AttributeNo are not set here: the file carries
    // only the texts, while the order's stored row takes those ids (FillHeader in boPO.cpp).
    auto order = std::make_shared<boPO>();
    order->OrderNo = in.OrderNo();
    order->OrderDate = in.OrderDate();
    order->Party()->PartyCode = in.Text("VenderCode");
    order->Party()->PartyName = in.Text("VenderName");
    order->CustomerPONo = in.Text("RefSONo");
    order->SalesTax()->SalesTax = in.Text("SalesTaxName");
    order->SalesTax()->Rate = in.Number(in.Text("SalesTaxPercent"), "SalesTaxPercent");
    // Any casing of "Yes" sets the flag; other text, such as "Y", clears it without a refusal.
    order->EDGPReqd = EqualsNoCase(in.Text("ExciseGatePassRequired"), "Yes");
    order->contactperson = in.Text("Addressto");
    order->Designation = in.Text("Designation");
    order->PrintHeader = in.Text("POHeader");
    order->PrintFooter = in.Text("POFooter");
    order->Enclosure = in.Text("Enclosure");
    order->Signatory()->AttributeValue = in.Text("Signatory");
    in.Items<boPoItem>(*order->POItems());
    in.Terms<boPOTC>(*order->POCommertialTerm(), *order->POPaymentTerm());
    return order;
}

}  // namespace

std::string PurchaseOrderXml(const std::vector<std::shared_ptr<boPO>>& orders, const Date& today) {
    OrderFileWriter x(kLayout, orders.size(), today);
    for (const auto& order : orders) {
        x.OrderStart(order->OrderNo, order->OrderDate);
        x.Element("VenderCode", order->Party()->PartyCode);
        x.Element("VenderName", order->Party()->PartyName, " ");
        x.Element("RefSONo", order->RefSOID);
        x.Element("SalesTaxName", order->SalesTax()->SalesTax);
        x.Element("SalesTaxPercent", NumberText(order->SalesTax()->Rate));
        x.Element("ExciseGatePassRequired", order->EDGPReqd ? "Yes" : "No");
        x.Element("Addressto", order->contactperson);
        x.Element("Designation", order->Designation);
        x.Element("POHeader", order->PrintHeader);
        x.Element("POFooter", order->PrintFooter);
        x.Element("Enclosure", order->Enclosure);
        x.Element("Signatory", order->Signatory()->AttributeValue);
        x.Items(*order->POItems());
        x.TermsAndEnd(*order->POCommertialTerm(), *order->POPaymentTerm());
    }
    return x.Finish();
}

std::vector<std::shared_ptr<boPO>> ReadPurchaseOrderFile(const std::filesystem::path& path,
                                                         const std::set<std::string>& held) {
    std::vector<std::shared_ptr<boPO>> orders;
    ReadOrderFile(kLayout, path, held, [&](OrderElementReader& in) {
        // The order joins the list before its number is returned to ReadOrderFile, which was given
        // `held` to compare with. If a check there throws, the local list is dropped with the
        // orders read so far.
        orders.push_back(OrderOf(in));
        return orders.back()->OrderNo;
    });
    return orders;
}

}  // namespace veltrano
