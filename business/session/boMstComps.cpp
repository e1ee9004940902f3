/*
 * Reads companies into boMstComp objects: ReadAllFrom runs GetCompany, converts each row with the
 * second function and takes the item's key from the third.
 */
#include "business/session/boMstComps.h"

#include <memory>

#include "business/security/boMstComp.h"
#include "data/system/daMstComp.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{
    "Business Object: boMstComps. Function: Add",   "Business Object: boMstComps. Prop: GetItem",
    "Business Object: boMstComps. Prop: Get Count", "Business Object: boMstComps. Sub: Remove",
    "Business Object: boMstComps. Sub: NewEnum",    "Business Object: boMstComps. Sub: Initial",
    "Business Object: boMstComps. Method: ReadAll"};

}  // namespace

boMstComps::boMstComps() : boCollection<boMstComp>(kTexts) {}

bool boMstComps::ReadAll(std::string_view varCompanyID) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetCompany(varCompanyID, ""); },
        [](const daMstComp& row) {
            // A new object is needed for each row. The items are shared pointers, so one object
            // filled again and again would make every entry show the last company.
            auto company = std::make_shared<boMstComp>();
            company->CompanyId = row.CompanyId;
            company->CompanyName = row.CompanyName;
            company->Status = row.Status;
            return company;
        },
        [](const boMstComp& company) { return company.CompanyId; });
}

}  // namespace veltrano
