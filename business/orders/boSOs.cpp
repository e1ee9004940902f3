#include "business/orders/boSOs.h"

#include <set>

#include "business/items/boSalesTax.h"
#include "business/orders/boSOItems.h"
#include "business/parties/boParty.h"
#include "business/orders/SalesOrderFile.h"
#include "business/sales/DocumentLookups.h"
#include "platform/config/ConfigFolders.h"
#include "common/Date.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/orders/daSO.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boSOs. Function: Add ",
                               "Business Object: boSOs. Property: Get Item ",
                               "Business Object: boSOs. Property: Get Count ",
                               "Business Object: boSOs. Sub: Remove ",
                               "Business Object: boSOs. Property: Get NewEnum ",
                               "Business Object: boSOs. Sub: Initial ",
                               "Business Object: boSOs. Method: ReadAll"};

}  // namespace

boSOs::boSOs() : boCollection<boSO>(kTexts) {}

bool boSOs::ReadAll(std::string_view SONo) {
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetSO(SONo); },
        [&](const daSO& row) {
            const auto& holder = Holder();
            auto order = std::make_shared<boSO>();
            order->OrderId = row.SOId;
            order->OrderNo = row.SONo;
            order->OrderDate = DateTextOf(row.SODate);
            order->OrderType = row.OrderType;
            if (auto p = PartyOf(holder, row.PartyCode)) order->SetParty(p);
            order->PartyPONo = row.PartyPONo;
            order->PartyPODate = DateTextOf(row.PartyPODate);
            order->DeliveryDate = DateTextOf(row.DeliveryDate);
            if (auto tax = SalesTaxOf(holder, row.SalesTaxId)) order->SetSalesTaxId(tax);
            if (auto p = PartyOf(holder, row.DispatchToCode)) order->SetDispatchTo(p);
            if (auto p = PartyOf(holder, row.Transporter)) order->SetTransporter(p);
            if (auto p = PartyOf(holder, row.SalesManCode)) order->SetSalesMan(p);
            if (auto p = PartyOf(holder, row.BrokerCode)) order->SetBroker(p);
            if (auto p = PartyOf(holder, row.CommAgentCode)) order->SetCommAgent(p);
            order->CommBasis = row.CommBasis;
            order->CommRate = row.CommRate;
            order->CommAmt = row.CommAmt;
            order->RateDifference = row.RateDifference;
            order->EDGPReqd = row.EDGPReqd;
            order->DeliveryAt = row.DeliveryAt;
            if (auto p = PartyOf(holder, row.VendorCode)) order->SetVendor(p);
            if (!row.SOId.empty()) {
                auto lines = std::make_shared<boSOItems>();
                lines->Initial(holder);
                if (lines->ReadAll(row.SOId)) order->SetSOItems(lines);
                auto commercial = std::make_shared<boSOTCs>();
                commercial->Initial(holder);
                if (commercial->ReadAll(row.SOId, "CT")) order->SetSOCommercialTerms(commercial);
                auto payment = std::make_shared<boSOTCs>();
                payment->Initial(holder);
                if (payment->ReadAll(row.SOId, "PT")) order->SetSOPaymentTerms(payment);
            }
            order->ChangeCount =
                ReadChangeCount(*holder->Connection(), daSO::kTable, {{"SOId", row.SOId}}).value_or(0);
            return order;
        },
        [](const boSO& order) { return order.OrderNo; });
}

bool boSOs::GenerateXml(std::string_view OrderNo, std::optional<Date> today) {
    ReadAll(OrderNo);
    GetXml.clear();
    return Guarded("Business Object: boSOs. Method: GenerateXml", [&] {
        GetXml = SalesOrderXml(NewEnum(), today.value_or(Date::Today()));
        return Count() > 0;
    });
}

bool boSOs::ImportSOXml(std::optional<std::filesystem::path> path) {
    return Guarded("Business Object: boSOs. Method: ExecuteXml", [&] {
        std::set<std::string> held;
        for (const auto& order : *this) held.insert(order->OrderNo);
        for (auto& order : ReadSalesOrderFile(path.value_or(DataFolderPath() / "SO.xml"), held)) {
            const std::string key = order->OrderNo;
            Add(std::move(order), key);
        }
    });
}

}  // namespace veltrano
