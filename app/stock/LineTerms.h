// The terms a new line of a stock document is proposed at, read from the
// document the goods went out or came in on: a buyer's return at the rate,
// discount and tax head of his invoice's line of the item (InvoiceHeader,
// InvoiceDetail on the despatch line, StockItem), else of the newest
// invoiced despatch of the item to him up to its day, the despatch a return
// naming no invoice stands on; a return to a supplier at the rate of his
// newest bill of the item (PurchaseHeader, PurchaseDetail on the receipt
// line), the receipt it stands on. The same newest sale proposes the terms
// of a new invoice line to a regular buyer.
// Read next: StockInwardRules.h and StockOutwardRules.h (the grids filled
// from these), data/stock/StockValue.h (the cost a return comes back at,
// read from the same documents).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/Date.h"

namespace veltrano {

class Connection;

// A document line's terms as its document holds them.
struct LineTerms {
    std::string narration;
    double rate = 0;        // per `per` units
    double per = 1;
    double discPercent = 0;
    double surcharge = 0;   // percent, an invoice line's
    double ed = 0;          // excise duty percent, an invoice line's
    double grossRate = 0, grossDisc = 0;
    std::string taxId;      // the document's tax head, trimmed; empty for none
    double quantity = 0;    // the line's, on its document
    // The document's lines' total and its total before tax: the lines less
    // the charges page's discounts, with its forwarding, pre-tax charge and
    // octroi. Equal when the charges page moved nothing before the tax.
    double subTotal = 0, beforeTax = 0;
    // An invoice line's amount is its unit price after discount and
    // surcharge rounded to the paisa, times the quantity; a bill's line is
    // the quantity at the rate less the discount, rounded once.
    bool unitRounded = true;

    // The rate with the line's surcharge and duty in it, which a grid
    // without their columns charges the same per unit at (four places, as
    // a rate cell holds it).
    double RateWithLevies() const;
    // The line's amount as its document worked it out, to the paisa.
    double Amount() const;
    // Whether the charges page discounted or charged the lines before tax.
    bool ChargesPageMovesValue() const;
    // Whether a return is proposed the line's share (ShareRate, no
    // discount) rather than its own terms: the charges page moved its
    // value, or a return's grid, which rounds only the line's amount, would
    // not come to the line's amount at its rate and discount.
    bool ProposesShare() const;
    // The line's share of the total before tax, to the paisa: what the
    // document charged the tax on for it.
    double Share() const;
    // The rate per `per` units at which the line's quantity comes to its
    // Share() to the paisa and any part of it to its share of it: held
    // to the precision it needs (not the four places a clerk types), as a
    // return stores it, so that 150 units or a share of odd paise per unit
    // still come to the document's figure.
    double ShareRate() const;
};

// The line of `itemCode` on the invoice `invoiceNo` billed to `account`,
// dated up to `upto`: of year `year` first, then of those the year-end
// carried in with their lines, the latest first; none when no such invoice
// bills that item (a purchase return's invoice is no sale).
std::optional<LineTerms> InvoicedTerms(Connection& db, std::string_view invoiceNo, int year, std::string_view account,
                                       std::string_view itemCode, const Date& upto);

// The newest invoiced despatch line of `itemCode` to `consignee` (a party
// code), dated up to `upto` when given.
std::optional<LineTerms> LastSaleTerms(Connection& db, std::string_view consignee, std::string_view itemCode,
                                       const std::optional<Date>& upto);

// The newest bill line of `itemCode` on goods received from `supplier` (a
// party code) up to `upto`, a receipt into `godown` before any other.
std::optional<LineTerms> LastBillTerms(Connection& db, std::string_view supplier, std::string_view itemCode,
                                       std::string_view godown, const Date& upto);

}  // namespace veltrano
