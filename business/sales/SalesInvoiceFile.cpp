/*
 * Writes a list of invoices as one transfer text, appended piece by piece to the caller's string.
 * The shared stock transfer blocks write the head, each item and the tail; the code here writes
 * what lies between, one Stock element per invoice. Values come from the header, its nested
 * account, party and tax objects, and the stock lines under each invoice line, so the headers must
 * have been read with those objects.
 */
#include "business/sales/SalesInvoiceFile.h"

#include "business/accounts/boAccount.h"
#include "business/items/boSalesTax.h"
#include "business/parties/boParty.h"
#include "business/sales/boInvoiceDetails.h"
#include "business/sales/boInvoiceHeader.h"
#include "business/stock/StockTransferBlocks.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItems.h"
#include "common/Date.h"
#include "common/Numbers.h"
#include "platform/xml/XmlEscape.h"

namespace veltrano {

namespace {

// Text from the invoice goes through this before it joins the markup; a value added without it
// could end an attribute early, since attributes stand in apostrophes.
std::string E(std::string_view text) { return XmlEscape(text); }
std::string N(double value) { return NumberText(value); }

}  // namespace

void SalesInvoiceXml(std::string& x, const std::vector<std::shared_ptr<boInvoiceHeader>>& invoices,
                     const std::shared_ptr<daCommon>& holder, const Date& today) {
    // Appends straight to the caller's string, so these lines and the blocks written by the
    // AppendTransfer calls keep their order in one text.
    auto line = [&](const std::string& text) {
        x += text;
        x += "\r\n";
    };
    // The head takes the number of invoices, which matches the Stock elements because the loop
    // writes one for each and skips none.
    AppendTransferHead(x, "SI", "Sales Invoice", today, invoices.size());
    for (const auto& invoice : invoices) {
        boInvoiceHeader& h = *invoice;
        // Decides two things: the Yes or No of EnterInRGRegister below, and the flag handed to
        // each item block.
        const bool excise = h.InvoiceType == "42";
        boAccount& party = *h.Party();
        line("<Stock DocNo='" + E(h.InvoiceNo) + "' DocDate='" + E(h.InvoiceDate) + "'>");
        line("<ConsigneeDet>");
        line("<ConsigneeType>" + E(party.AccountMap()->Account) + "</ConsigneeType>");
        line("<ConsigneeCode>" + E(party.Account) + "</ConsigneeCode>");
        line("<ConsigneeName>" + E(party.Accounttitle) + "</ConsigneeName>");
        line("<ConsigneeAccountCode>" + E(party.Account) + "</ConsigneeAccountCode>");
        line("<ConsigneeAccount>" + E(party.Accounttitle) + "</ConsigneeAccount>");
        line("</ConsigneeDet>");
        line(std::string("<EnterInRGRegister>") + (excise ? "Yes" : "No") + "</EnterInRGRegister>");
        line("<ConsignorDet>");
        line("</ConsignorDet>");
        line("<Items>");
        // Numbers the item blocks through the whole invoice, not per invoice line: a first line
        // with two stock lines and a second with one give 1, 2 and 3. The next invoice starts
        // again at 1. An invoice line that holds no stock line writes no block and uses no number.
        int serial = 0;
        for (const auto& detail : *h.InvoiceDetails()) {
            // The rate's value ends with a blank in this file.
            for (const auto& stockLine : *detail->StockItems()) {
                AppendTransferItem(x, holder, *stockLine,
                                   {++serial, "ReceivedQty", N(detail->Rate) + " ", N(detail->DiscPercent), excise});
            }
        }
        line("</Items>");
        line("<TranspoterDet>");
        // A transporter whose code has no row behind it carries the code alone, so the name here
        // comes out empty; the same holds for the broker and salesman below.
        line("<Transpoter>" + E(h.Transporter()->PartyName) + "</Transpoter>");
        line("<LRNo>" + E(h.LRno) + "</LRNo>");
        line("<LRDate>" + E(h.LRDate) + "</LRDate>");
        line("</TranspoterDet>");
        line("<Charges>");
        line("<SubTotal>" + N(h.SubTotal) + "</SubTotal>");
        line("<Discount1 Percent='" + N(h.DiscPercent1) + "' Amt='" + N(h.DiscAmt1) + "' ></Discount1>");
        line("<Discount2 Percent='" + N(h.DiscPercent2) + "' Amt='" + N(h.DiscAmt2) + "'></Discount2>");
        line("<Discount3 Percent='" + N(h.DiscPercent3) + "' Amt='" + N(h.DiscAmt3) + "'></Discount3>");
        line("<Charge1 Description='" + E(h.PreTaxDesc1) + "' Amt='" + N(h.PreTaxAmt1) + "'></Charge1>");
        line("<Charge2 Description='" + E(h.OtherChargesDesc) + "' Amt='" + N(h.OtherCharges) + "'></Charge2>");
        line("<Octroi Percent='" + N(h.OctroiPercent) + "' Amt='" + N(h.Octroi) + "'></Octroi>");
        // The invoice keeps the tax rate in SalesTax and the amount in SalesTaxRate.
        line("<SalesTax Desc='" + E(h.SalesTaxId()->SalesTax) + "' SalesTaxRate='" + N(h.SalesTax) +
             "' SalesTaxAmt ='" + N(h.SalesTaxRate) + "'></SalesTax>");
        line("<STSurcharges Percent='" + N(h.SurchargePercent) + "' Amt='" + N(h.SurchargeValue) +
             "'></STSurcharges>");
        line("<TurnoverTax Percent='" + N(h.TotaxPercent) + "' Amt='" + N(h.TotaxValue) + "'></TurnoverTax>");
        line("<Charge4 Description='" + E(h.ForwardChargesDesc) + "' Amt='" + N(h.ForwardCharges) + "'></Charge4>");
        line("<RoundOff>" + N(h.RoundOff) + "</RoundOff>");
        line("<TotalAmt>" + N(h.Total) + "</TotalAmt>");
        line("</Charges>");
        line("<GeneralDet>");
        line("<BrokerName>" + E(h.Broker()->PartyName) + "</BrokerName>");
        line("<SalesManName>" + E(h.SalesMan()->PartyName) + "</SalesManName>");
        line("<Remarks>" + E(h.Remarks) + "</Remarks>");
        line("</GeneralDet>");
        line("</Stock>");
    }
    AppendTransferTail(x);
}

}  // namespace veltrano
