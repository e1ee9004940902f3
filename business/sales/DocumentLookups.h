// How the readers of orders, invoices and tax heads turn a stored code into
// the object a document holds: the party, item, sales-tax head or account
// of that code, read on the caller's holder with its own nested objects.
// An empty code, or one of blanks only (the saves store " " for none),
// gives nullptr (the document's property stays unset and reads as an
// empty object); a code with no row behind it gives an object
// that carries the code alone, so that reading a document and saving it
// again keeps every stored code, resolved or not. Stored dates come back
// as the "dd/MM/yyyy" text the saves take.
// Read next: boSOs.h, boInvoiceDetails.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace veltrano {

class boAccount;
class boItem;
class boParty;
class boSalesTax;
class daCommon;

std::shared_ptr<boParty> PartyOf(const std::shared_ptr<daCommon>& holder, std::string_view code);
std::shared_ptr<boItem> ItemOf(const std::shared_ptr<daCommon>& holder, std::string_view code);
std::shared_ptr<boSalesTax> SalesTaxOf(const std::shared_ptr<daCommon>& holder, std::string_view code);
std::shared_ptr<boAccount> AccountOf(const std::shared_ptr<daCommon>& holder, std::string_view code);

// A stored date (as a reader hands it over) as "dd/MM/yyyy"; none (empty
// or blank) gives "".
std::string DateTextOf(const std::string& stored);

}  // namespace veltrano
