// A sales order (table SO) with its item lines and its commercial and
// payment terms, saved whole inside the caller's transaction.
//
// Add reads the company parameters (no Par row fails it), sets the library's
// financial-year code from them, draws the id ("65", the order's "YYMM" and
// the next serial, by the one document-id rule) and the number (NewOrderNo),
// then writes the header (through the orders' one writer, WriteSalesOrderRow,
// so an empty code is stored empty as the screen stores it; an empty
// commission basis is "N") and every line (-01nnn) and term (-02nnn,
// commercial terms first, one counter). Nothing is posted. A date that is
// not "dd/MM/yyyy", an empty number or any failing line or term fails Add
// before or inside the transaction; the caller rolls back.
//
// Edit rewrites the header only; Edit and Delete require the change counter
// as boSOs read it, so a second workstation's save in between refuses them.
// Delete removes every stored line and term of the order, each by its own
// id, whatever the collections hold, then the header: rows left behind
// would block the next order that reuses the id.
// Read next: boSOItems.h, boSOs.h, data/orders/OrderNumbering.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boPar;
class boParty;
class boSalesTax;
class boSOItems;
class boSOTCs;

class boSO : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    // The next number with the numbering settings of SOParameter, or
    // OrderNo when automatic numbering is off; "" after a failure (shown).
    std::string NewOrderNo();

    std::string DeliveryAt;
    bool EDGPReqd = false;
    double CommAmt = 0;
    double RateDifference = 0;
    double CommRate = 0;
    std::string CommBasis;
    std::string DeliveryDate;
    std::string PartyPODate;
    std::string PartyPONo;
    std::int32_t OrderType = 0;
    std::string OrderDate;
    std::string OrderNo;
    std::string OrderId;
    // The counter the order's row held when boSOs read it.
    std::int64_t ChangeCount = 0;

    const std::shared_ptr<boPar>& SOParameter();
    void SetSOParameter(std::shared_ptr<boPar> value) { parameter_ = std::move(value); }
    const std::shared_ptr<boSOTCs>& SOPaymentTerms();
    void SetSOPaymentTerms(std::shared_ptr<boSOTCs> value) { paymentTerms_ = std::move(value); }
    const std::shared_ptr<boSOTCs>& SOCommercialTerms();
    void SetSOCommercialTerms(std::shared_ptr<boSOTCs> value) { commercialTerms_ = std::move(value); }
    const std::shared_ptr<boSOItems>& SOItems();
    void SetSOItems(std::shared_ptr<boSOItems> value) { items_ = std::move(value); }
    const std::shared_ptr<boSalesTax>& SalesTaxId();
    void SetSalesTaxId(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }

    const std::shared_ptr<boParty>& Party();
    void SetParty(std::shared_ptr<boParty> value) { party_ = std::move(value); }
    const std::shared_ptr<boParty>& Vendor();
    void SetVendor(std::shared_ptr<boParty> value) { vendor_ = std::move(value); }
    const std::shared_ptr<boParty>& CommAgent();
    void SetCommAgent(std::shared_ptr<boParty> value) { commAgent_ = std::move(value); }
    const std::shared_ptr<boParty>& Broker();
    void SetBroker(std::shared_ptr<boParty> value) { broker_ = std::move(value); }
    const std::shared_ptr<boParty>& SalesMan();
    void SetSalesMan(std::shared_ptr<boParty> value) { salesMan_ = std::move(value); }
    const std::shared_ptr<boParty>& Transporter();
    void SetTransporter(std::shared_ptr<boParty> value) { transporter_ = std::move(value); }
    const std::shared_ptr<boParty>& DispatchTo();
    void SetDispatchTo(std::shared_ptr<boParty> value) { dispatchTo_ = std::move(value); }

private:
    std::string NumberOf();

    std::shared_ptr<boPar> parameter_;
    std::shared_ptr<boSOTCs> paymentTerms_, commercialTerms_;
    std::shared_ptr<boSOItems> items_;
    std::shared_ptr<boSalesTax> salesTax_;
    std::shared_ptr<boParty> party_, vendor_, commAgent_, broker_, salesMan_, transporter_, dispatchTo_;
};

}  // namespace veltrano
