/*
 * Turns stored sales-tax rows into boSalesTax objects keyed by their code. Each row is copied
 * field by field, except that the group passes through SetCST and the posting account is looked up
 * as an object on this collection's holder. The list must have its holder before ReadAll.
 */
#include "business/items/boSalesTaxes.h"

#include "business/sales/DocumentLookups.h"
#include "data/items/daSalesTax.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boSalesTaxes. Function: Add ",
                               "Business Object: boSalesTaxes. Property: Get Item ",
                               "Business Object: boSalesTaxes. Property: Get Count ",
                               "Business Object: boSalesTaxes. Sub: Remove ",
                               "Business Object: boSalesTaxes. Property: Get NewEnum ",
                               "Business Object: boSalesTaxes. Sub: Initial ",
                               "Business Object: boSalesTaxes. Method: ReadAll"};

}  // namespace

boSalesTaxes::boSalesTaxes() : boCollection<boSalesTax>(kTexts) {}

bool boSalesTaxes::ReadAll(std::string_view SalesTaxId) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetSalesTax(SalesTaxId); },
                       [&](const daSalesTax& row) {
                           auto head = std::make_shared<boSalesTax>();
                           head->TaxID = row.TaxID;
                           head->SalesTax = row.SalesTax;
                           head->Rate = row.Rate;
                           head->Form = row.Form;
                           head->Status = row.Status;
                           head->TurnOverTax = row.TurnOverTax;
                           head->Surcharge = row.Surcharge;
                           // The setter also derives the group's short name from the number; a
                           // head read with group 1 can therefore name its group at once, though
                           // the row carries only the number.
                           head->SetCST(row.CST);
                           head->SetOffFactor = row.SetOffFactor;
                           head->TaxType = row.TaxType;
                           head->TaxClass = row.TaxClass;
                           head->PostTxn = row.PostTxn;
                           // When the lookup gives no account the head is kept and its account
                           // stays unset, so one unresolved code does not stop the rest of the
                           // list from being read.
                           if (auto account = AccountOf(Holder(), row.PostTxnAccCode)) head->SetPostTxnAcc(account);
                           return head;
                       },
                       [](const boSalesTax& head) { return head.TaxID; });
}

}  // namespace veltrano
