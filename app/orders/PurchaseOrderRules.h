// The rules of the purchase order screen without widgets: the header
// (vendor, drafting, dispatch and billing, commission voucher), the item
// grid with the amount Qty x Round(Billing Rate less the line discount, 2),
// the three totals, the signatories, the checks of the party boxes and the
// commission voucher, the remembered drafting and dispatch of a new order,
// the tax sentence for the terms, and the picks that fill a new order from a
// sales order. The reorder pick list appends through OrderLineSink.
// Saves, loads and the grids are OrderRules'.
// Read next: OrderRules.h, ReorderList.h.
#pragma once

#include <optional>
#include <string>

#include "app/core/ZRGBL_Fillers.h"
#include "app/orders/OrderRules.h"

namespace veltrano {

namespace pocol {
inline constexpr int kDeliveryDate = 17;
inline constexpr int kTaxButton = 18;
inline constexpr int kTaxCode = 19;
inline constexpr int kTaxDesc = 20;
inline constexpr int kLineId = 21;
}  // namespace pocol

// The party boxes beside the vendor, checked when left.
enum class PoParty { ExciseGatePass, BillTo, Transporter };

struct PurchaseOrderHeader {
    std::string poNo;
    std::optional<Date> date;
    std::string partyCode, partyName;
    std::string poValue = "0.00";
    std::string contactPerson, designation, printHeader, printFooter, enclosure;
    std::string edgpPartyCode, edgpPartyName, transporterCode, transporterName, billToCode, billToName;
    std::string commAmt, commJVNo, commJVAmt;
    int commJVYear = 0;
    std::optional<Date> commJVDate;
    int orderType = 0;  // 0 Stock, 1 Direct Dispatch, 2 Direct Dispatch & Billing
    std::string exDutyPercent = "0";
    bool edgpReqd = false;
    OrderTaxHead salesTax;
    std::string deliveryAt, customerPONo;
    std::optional<Date> customerPODate;
    std::string refSOID, refSOText;
};

class PurchaseOrderRules : public OrderRules {
public:
    static const OrderKind kKind;

    explicit PurchaseOrderRules(ZRGBL& g);

    PurchaseOrderHeader header;
    ComboList signatories;  // "SG"

    void Load();
    // Reads the signatories again (one added in Master > General while the
    // order is open is offered at once), keeping the one chosen; true when
    // the list changed.
    bool RefreshSignatories();
    OrderTaxHead& OrderTax() override { return header.salesTax; }
    void CalculateTotals() override;
    const std::string& TotalQty() const { return totalQty_; }
    const std::string& DiscountedAmt() const { return discountedAmt_; }
    const std::string& TotalAmt() const { return totalAmt_; }
    // Leaving the vendor box: a maker, importer or supplier shows as stored
    // with its name and address and gives the order its abbreviation; any
    // other code is emptied without a word. The other party boxes the same
    // way, each with the kinds it takes (the gate-pass party a godown on a
    // stock order, a buyer or consignee otherwise).
    void PartyLeft();
    void OtherPartyLeft(PoParty which);
    // Leaving the commission voucher box: a debit note or journal of this
    // year posted to the vendor's account fills its date, amount and year;
    // any other number empties the voucher.
    void CommJVLeft();
    // The tax sentence the "Sales Tax" button writes into the active row of
    // the commercial terms; true when that was the entry row (it grows).
    bool SalesTaxTerm(std::string_view rate, std::string_view desc);
    void FillDefaults(OrderDefaults& d) const override;

    // Fills a cleared screen from the sales order (by id, else by number);
    // false after "Sales Order does not exist".
    bool PickFromSO(std::string_view soId, std::string_view soNo);
    bool DisplayRefSODetails(std::string_view soId);
    // Replaces the lines by the quotation's (purchase prices, no discount);
    // nothing of its header is taken.
    void PickFromQuotation(std::string_view quotationId);
    void ClearRef() {
        header.refSOID.clear();
        header.refSOText.clear();
    }

protected:
    double LineAmount(int row) const override;
    bool ValidateTail() override;
    std::string& NumberField() override { return header.poNo; }
    const std::optional<Date>& DateField() const override { return header.date; }
    std::optional<Date>& DateField() override { return header.date; }
    const std::string& PartyField() const override { return header.partyCode; }
    void InsertHeader() override;
    void UpdateHeader() override;
    void WriteLine(int row, const std::string& lineId, bool stored) override;
    void InsertTerm(const std::string& termId, const char* type, const std::string& text) override;
    bool ShowHeader(std::string_view id, std::string_view number) override;
    void ClearHeader() override;
    std::string ItemFillSql() const override;
    void AfterLineLoaded(const Recordset& line, int row) override;
    void ApplyDefaults(const OrderDefaults& d) override;

private:
    // The picked lines in place of the grid's; `fromSalesOrder` takes rates,
    // discounts and the line tax by the order type.
    void FillPickedLines(Recordset lines, bool fromSalesOrder);

    std::string totalQty_ = "0.00";
    std::string discountedAmt_ = "0.00";
    std::string totalAmt_ = "0.00";
};

}  // namespace veltrano
