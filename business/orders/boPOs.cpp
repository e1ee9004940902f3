/*
 * Turns stored purchase order rows into boPO objects and carries such orders to and from an XML
 * file. ReadAll gives ReadAllFrom a query, a builder for one row and a key function; the builder
 * resolves parties, signatory and tax head by code, then reads the lines and terms by the order's
 * id. GenerateXml runs ReadAll and so replaces what is held, while ImportPOXml adds to it. The
 * lookups and child reads work through Holder(), so the collection needs its holder before
 * ReadAll.
 */
#include "business/orders/boPOs.h"

#include <set>

#include "business/items/boAttribute.h"
#include "business/items/boAttributes.h"
#include "business/items/boSalesTax.h"
#include "business/orders/PurchaseOrderFile.h"
#include "business/orders/boPoItems.h"
#include "business/parties/boParty.h"
#include "business/sales/DocumentLookups.h"
#include "common/Error.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/orders/daPO.h"
#include "platform/config/ConfigFolders.h"

namespace veltrano {

namespace {

// The texts are matched by position, so their order has to stay that of boCollectionTexts. The
// second one also opens the message that Item raises below.
const boCollectionTexts kTexts{"Business Object: boPOs. Function: Add ",
                               "Business Object:boPOs. Property: Get Item.",
                               "Business Object: boPOs. Property:Get Count ",
                               "Business Object: boPOs. Sub: Remove",
                               "Business Object: boPOs. Property: Get NewEnum",
                               "Business Object: boPOs. Sub: Initial",
                               "Business Object: boPOs. Method: ReadAll"};

// The signatory entry of number `number`, or one carrying the number alone.
std::shared_ptr<boAttribute> SignatoryOf(const std::shared_ptr<daCommon>& holder, std::int32_t number) {
    // Number 0 means no signatory: the caller then skips SetSignatory.
    if (number == 0) return nullptr;
    boAttributes entries;
    entries.Initial(holder);
    const std::string key = std::to_string(number);
    // A number with no entry, say 7 when key "7" is not among those read, falls through to the
    // object below, so the order still carries 7 when it is written back.
    if (entries.ReadAll(number) && entries.Contains(key)) return entries.Item(key);
    auto numberOnly = std::make_shared<boAttribute>();
    numberOnly->AttributeNo = number;
    return numberOnly;
}

}  // namespace

boPOs::boPOs() : boCollection<boPO>(kTexts) {}

boPOs::Pointer boPOs::Item(std::string_view vntIndexKey) {
    // Asking Contains first keeps a missing number away from the base class's Item, so the caller
    // gets an exception that names the order.
    if (Contains(vntIndexKey)) return boCollection<boPO>::Item(vntIndexKey);
    throw Error(kDataAccessError, kBusinessSource,
                std::string(Texts().Item) + "\r\nThere is no order " + std::string(vntIndexKey) + ".");
}

bool boPOs::ReadAll(std::string_view PONo) {
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetPO(PONo); },
        [&](const daPO& row) {
            const auto& holder = Holder();
            auto order = std::make_shared<boPO>();
            order->OrderId = row.POId;
            order->OrderNo = row.PONo;
            order->OrderDate = DateTextOf(row.PODate);
            // A null from this or a later lookup skips the setter and leaves that member of the
            // new order unset.
            if (auto p = PartyOf(holder, row.PartyCode)) order->SetParty(p);
            order->contactperson = row.contactperson;
            order->Designation = row.Designation;
            order->PrintHeader = row.PrintHeader;
            order->PrintFooter = row.PrintFooter;
            if (auto s = SignatoryOf(holder, row.Signatory)) order->SetSignatory(s);
            order->Enclosure = row.Enclosure;
            order->POValue = row.POValue;
            if (auto p = PartyOf(holder, row.EDGPPartyCode)) order->SetEDGPParty(p);
            if (auto p = PartyOf(holder, row.BillToPartyCode)) order->SetBillToParty(p);
            order->CommAmt = row.CommAmt;
            order->CommJVNo = row.CommJVNo;
            order->CommJVYear = row.CommJVYear;
            order->CommJVDate = row.CommJVDate;
            order->CommJVAmt = row.CommJVAmt;
            order->OrderType = row.OrderType;
            order->RefSOID = row.RefSOID;
            if (auto t = SalesTaxOf(holder, row.SalesTaxId)) order->SetSalesTax(t);
            order->ExDutyPercent = row.ExDutyPercent;
            order->DeliveryAt = row.DeliveryAt;
            order->CustomerPONo = row.CustomerPONo;
            order->EDGPReqd = row.EDGPReqd;
            if (auto p = PartyOf(holder, row.Transporter)) order->SetTransporter(p);
            order->CustomerPODate = row.CustomerPODate;
            // An empty id must not reach the child reads: boPoItems and boPOTCs take it as "every
            // order" and would load the lines and terms of the whole table into this one.
            if (!row.POId.empty()) {
                auto lines = std::make_shared<boPoItems>();
                lines->Initial(holder);
                if (lines->ReadAll(row.POId)) order->SetPOItems(lines);
                auto commercial = std::make_shared<boPOTCs>();
                commercial->Initial(holder);
                // Both kinds of term come from the same table, so the kind passed here is what
                // keeps commercial and payment terms in separate collections.
                if (commercial->ReadAll(row.POId, "CT")) order->SetPOCommertialTerm(commercial);
                auto payment = std::make_shared<boPOTCs>();
                payment->Initial(holder);
                if (payment->ReadAll(row.POId, "PT")) order->SetPOPaymentTerm(payment);
            }
            // Edit and Delete compare this value with the stored counter, so it has to be read
            // along with the order. Where no counter is found it becomes 0, the value a new boPO
            // starts with.
            order->ChangeCount =
                ReadChangeCount(*holder->Connection(), daPO::kTable, {{"POId", row.POId}}).value_or(0);
            return order;
        },
        [](const boPO& order) { return order.OrderNo; });
}

bool boPOs::GenerateXml(std::string_view OrderNo, std::optional<Date> today) {
    // The result is not needed, since Count() below decides the return value. Orders held before
    // the call, unsaved imports included, are dropped here.
    ReadAll(OrderNo);
    // Cleared outside Guarded, so a failure while building leaves no text from an earlier call.
    GetXml.clear();
    return Guarded("Business Object: boPOs. Method: GenerateXml", [&] {
        GetXml = PurchaseOrderXml(NewEnum(), today.value_or(Date::Today()));
        return Count() > 0;
    });
}

bool boPOs::ImportPOXml(std::optional<std::filesystem::path> path) {
    return Guarded("Business Object: boPOs. Method: ImportXml", [&] {
        std::set<std::string> held;
        // The numbers already held go to the file reader along with the path, so the file can be
        // checked against them as well as within itself.
        for (const auto& order : *this) held.insert(order->OrderNo);
        // The reader returns its full list before the first Add, so an exception raised while
        // reading or checking leaves the collection as it was.
        for (auto& order : ReadPurchaseOrderFile(path.value_or(DataFolderPath() / "PO.xml"), held)) {
            // The key is copied first because the next line moves the pointer away, and reading
            // order->OrderNo in that same call could find it already empty.
            const std::string key = order->OrderNo;
            Add(std::move(order), key);
        }
    });
}

}  // namespace veltrano
