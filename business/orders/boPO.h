// A purchase order (table PO) with its lines and its commercial and payment
// terms, saved whole inside the caller's transaction.
//
// Add reads the company parameters (without a Par row the order keeps the
// ones it holds, and the library's code stays), sets the library's
// financial-year code from them, draws the id ("55", the order's "YYMM" and
// the next serial, by the one document-id rule) and the number (NewOrderNo:
// the order styles, "PO/Party/" ones by the vendor's abbreviation), then
// writes the header (through the orders' one writer, WritePurchaseOrderRow,
// so an empty code is stored empty as the screens store it) and every line
// (-01nnn) and term (-02nnn, commercial terms first, one counter). Nothing
// is posted. A date that is not
// "dd/MM/yyyy", an empty number or any failing line or term fails Add; the
// caller rolls back.
//
// Edit rewrites the header only, as held; Edit and Delete require the
// change counter as boPOs read it. Delete removes every stored line and
// term of the order, each by its own id, then the one header row.
// Read next: boPoItems.h, boPOs.h, data/orders/OrderNumbering.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boAttribute;
class boPar;
class boParty;
class boPoItems;
class boPOTCs;
class boSalesTax;

class boPO : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    // The next number with the numbering settings of POParameter, or OrderNo
    // when automatic numbering is off; "" after a failure (shown).
    std::string NewOrderNo();

    bool EDGPReqd = false;
    std::string CustomerPODate;
    std::string CustomerPONo;
    std::string DeliveryAt;
    double ExDutyPercent = 0;
    std::string RefSOID;
    std::int32_t OrderType = 0;
    double CommJVAmt = 0;
    std::string CommJVDate;
    std::int32_t CommJVYear = 0;
    std::string CommJVNo;
    double CommAmt = 0;
    double POValue = 0;
    std::string Enclosure;
    std::string PrintFooter;
    std::string PrintHeader;
    std::string Designation;
    std::string contactperson;
    std::string OrderDate;
    std::string OrderNo;
    std::string OrderId;
    // The counter the order's row held when boPOs read it.
    std::int64_t ChangeCount = 0;

    const std::shared_ptr<boPar>& POParameter();
    void SetPOParameter(std::shared_ptr<boPar> value) { parameter_ = std::move(value); }
    const std::shared_ptr<boPOTCs>& POPaymentTerm();
    void SetPOPaymentTerm(std::shared_ptr<boPOTCs> value) { paymentTerms_ = std::move(value); }
    const std::shared_ptr<boPOTCs>& POCommertialTerm();
    void SetPOCommertialTerm(std::shared_ptr<boPOTCs> value) { commercialTerms_ = std::move(value); }
    const std::shared_ptr<boPoItems>& POItems();
    void SetPOItems(std::shared_ptr<boPoItems> value) { items_ = std::move(value); }
    const std::shared_ptr<boParty>& Transporter();
    void SetTransporter(std::shared_ptr<boParty> value) { transporter_ = std::move(value); }
    const std::shared_ptr<boSalesTax>& SalesTax();
    void SetSalesTax(std::shared_ptr<boSalesTax> value) { salesTax_ = std::move(value); }
    const std::shared_ptr<boParty>& BillToParty();
    void SetBillToParty(std::shared_ptr<boParty> value) { billTo_ = std::move(value); }
    const std::shared_ptr<boParty>& EDGPParty();
    void SetEDGPParty(std::shared_ptr<boParty> value) { edgp_ = std::move(value); }
    const std::shared_ptr<boAttribute>& Signatory();
    void SetSignatory(std::shared_ptr<boAttribute> value) { signatory_ = std::move(value); }
    // The vendor.
    const std::shared_ptr<boParty>& Party();
    void SetParty(std::shared_ptr<boParty> value) { party_ = std::move(value); }

private:
    std::string NumberOf();

    std::shared_ptr<boPar> parameter_;
    std::shared_ptr<boPOTCs> paymentTerms_, commercialTerms_;
    std::shared_ptr<boPoItems> items_;
    std::shared_ptr<boSalesTax> salesTax_;
    std::shared_ptr<boAttribute> signatory_;
    std::shared_ptr<boParty> transporter_, billTo_, edgp_, party_;
};

}  // namespace veltrano
