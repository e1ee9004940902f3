#include "business/sales/DocumentLookups.h"

#include <string>

#include "business/accounts/boAccount.h"
#include "business/accounts/boAccounts.h"
#include "business/items/boItem.h"
#include "business/items/boItems.h"
#include "business/items/boSalesTax.h"
#include "business/items/boSalesTaxes.h"
#include "business/parties/boParties.h"
#include "business/parties/boParty.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "data/core/daRecord.h"

namespace veltrano {

namespace {

// The member of collection type C read for `code`, or an object of type T
// holding the code alone; nullptr for an empty code or the one blank the
// saves store for "none", which names no row and is no code worth keeping.
template <typename C, typename T, typename SetCode>
std::shared_ptr<T> Resolved(const std::shared_ptr<daCommon>& holder, std::string_view code, SetCode&& setCode) {
    if (TrimBlanks(code).empty()) return nullptr;
    C found;
    found.Initial(holder);
    if (found.ReadAll(code) && found.Contains(code)) return found.Item(code);
    auto codeOnly = std::make_shared<T>();
    setCode(*codeOnly, std::string(code));
    return codeOnly;
}

}  // namespace

std::shared_ptr<boParty> PartyOf(const std::shared_ptr<daCommon>& holder, std::string_view code) {
    return Resolved<boParties, boParty>(holder, code, [](boParty& p, std::string c) { p.PartyCode = std::move(c); });
}

std::shared_ptr<boItem> ItemOf(const std::shared_ptr<daCommon>& holder, std::string_view code) {
    return Resolved<boItems, boItem>(holder, code, [](boItem& i, std::string c) { i.itemcode = std::move(c); });
}

std::shared_ptr<boSalesTax> SalesTaxOf(const std::shared_ptr<daCommon>& holder, std::string_view code) {
    return Resolved<boSalesTaxes, boSalesTax>(holder, code,
                                              [](boSalesTax& t, std::string c) { t.TaxID = std::move(c); });
}

std::shared_ptr<boAccount> AccountOf(const std::shared_ptr<daCommon>& holder, std::string_view code) {
    return Resolved<boAccounts, boAccount>(holder, code, [](boAccount& a, std::string c) { a.Account = std::move(c); });
}

std::string DateTextOf(const std::string& stored) {
    // Some readers hand a Null date over as one blank.
    if (TrimBlanks(stored).empty()) return {};
    return FormatDate(ReadDate(Value(stored)), kDatePattern);
}

}  // namespace veltrano
