// The rules of the sales order screen without widgets: the header (customer,
// dispatch, transporter, channel and commission), the item grid with the
// amount Qty x Billing Rate (less the line discount), the totals with the
// rate difference against the agreed rates, and the commission that follows
// the total on the "Percentage" basis. Saves, loads and the grids are
// OrderRules'.
// Read next: OrderRules.h, OrderFigures.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/orders/OrderRules.h"

namespace veltrano {

namespace socol {
inline constexpr int kTaxButton = 17;
inline constexpr int kTaxCode = 18;
inline constexpr int kTaxDesc = 19;
inline constexpr int kLineId = 20;
}  // namespace socol

enum class SoParty { DispatchTo, Transporter, SalesMan, Broker, CommAgent, Vendor };

enum class CommBasis { NA = 0, Fixed = 1, Percentage = 2, TransferPrice = 3 };

struct SalesOrderHeader {
    std::string soNo;
    std::optional<Date> date;
    int orderType = 0;  // 0 Regular, 1 Direct Dispatch, 2 Direct Dispatch & Billing
    std::string partyCode, partyName;
    std::string partyPONo;
    std::optional<Date> partyPODate, deliveryDate;  // empty unless typed
    OrderTaxHead salesTax;
    bool edgpReqd = false;
    std::string dispatchToCode, dispatchToName, transporterCode, transporterName, deliveryAt;
    std::string vendorCode, vendorName;
    std::string salesManCode, salesManName, brokerCode, brokerName, commAgentCode, commAgentName;
    CommBasis commBasis = CommBasis::NA;
    std::string commRate = "0", rateDiff = "0.00", commAmt = "0";
};

class SalesOrderRules : public OrderRules {
public:
    static const OrderKind kKind;

    explicit SalesOrderRules(ZRGBL& g);

    SalesOrderHeader header;

    void Load();
    OrderTaxHead& OrderTax() override { return header.salesTax; }
    void CalculateTotals() override;
    const std::string& TotalQty() const { return totalQty_; }
    const std::string& TotalAmt() const { return totalAmt_; }

    // The basis list's change: resets the boxes the basis does not use.
    void CommBasisChanged(CommBasis basis);
    // Leaving the rate box (folded and applied to the total on "Percentage").
    void CommRateLeft();
    void PartyLeft();
    // Leaving one of the other party fields: a code of an accepted kind is
    // shown as stored with its name (the address too for the dispatch-to
    // party and the transporter); any other is emptied without a word.
    void OtherPartyLeft(SoParty which);
    // The party kinds a field takes ("BY" and "CE" for dispatch-to, ...).
    static const std::vector<std::string>& PartyKinds(SoParty which);

    // Fills a cleared screen from the quotation (by id, else by number):
    // its customer and channel, then its lines and its terms. Saving the
    // new order then awards the quotation if it is still open; clearing
    // the screen forgets it.
    bool PickFromQuotation(std::string_view quotationId, std::string_view quotationNo);
    // The quotation's lines in place of the grid's, at the quoted rates with
    // the default line tax; lines whose item has left the master are left out.
    void PickQuotationItems(std::string_view quotationId);
    // The quotation's terms in place of both terms grids, by type.
    void PickQuotationTerms(std::string_view quotationId);

protected:
    double LineAmount(int row) const override;
    std::string& NumberField() override { return header.soNo; }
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

private:
    std::string pickedQuotationId_;
    std::string totalQty_ = "0.00";
    std::string totalAmt_ = "0.00";
};

}  // namespace veltrano
