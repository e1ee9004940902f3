// The ledger side of a bill, an invoice or a note: three postings that every
// such document makes the same way, so that sales, purchases, stock
// documents and notes balance alike and a change of tax head moves entry 3
// the same way everywhere.
//   entry 1 (detail 0): the party, for the whole total;
//   entry 2 (detail 1): the sales or purchase account, for the total less the
//                       tax when the head posts its tax on its own, else the
//                       whole total;
//   entry 3 (detail 2): that tax, to the head's account.
// Total and tax are rounded to paise first and entry 2 is their difference,
// so the voucher balances whatever the fractions. All of it runs inside the
// caller's transaction and ends by checking that the voucher balances.
// Read next: ZRTRANS.h (the single postings), data/accounts/PostingBalance.h.
#pragma once

#include <string>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;

namespace ZRTRANS {

struct BillEntries {
    std::string voucherNo;
    Date voucherDate;
    std::string voucherType;      // "S", "U", "P", a note's letter...
    std::string subType = "-";
    bool partyCredit = false;     // sales debit the party; purchases credit it
    std::string partyAccount;     // entry 1
    std::string againstAccount;   // entry 2: sales, purchase or the note's other side
    double total = 0;
    double tax = 0;
    bool taxPostedApart = false;  // the head posts its tax as entry 3
    std::string taxAccount;       // entry 3's account when taxPostedApart
};

// A document's tax as entry 3 posts it: its sales tax, the surcharge on it
// and its turnover tax, at paise. Every save and the tax-posting tool take
// the tax from here.
double BillTaxAmount(double salesTax, double surcharge, double turnoverTax);

// Entry 2's amount: the total, less the tax when the tax is posted apart,
// both at paise.
double BillEntryTwoAmount(const BillEntries& e);

// Posts entries 1 to 3 of a new document.
void PostBillEntries(const ZRGBL& g, const BillEntries& e);

// Rewrites entries 1 and 2 of a stored document in place and takes out
// whatever followed them before posting entry 3 again when the head posts
// its tax: what the document held before is read from the posting table,
// never guessed from the header's tax account.
void RewriteBillEntries(const ZRGBL& g, const BillEntries& e);

}  // namespace ZRTRANS
}  // namespace veltrano
