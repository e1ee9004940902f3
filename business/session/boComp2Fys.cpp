/*
 * Reads company-year rows and turns each into a boComp2FY with its company and year attached.
 * ReadAllFrom runs the query, builds an item per row with the second function and keys it with the
 * third. Inside that second function two further collections are read on the same holder.
 */
#include "business/session/boComp2Fys.h"

#include <memory>
#include <string>

#include "business/security/boMstComp.h"
#include "business/session/boMstComps.h"
#include "business/session/boMstFY.h"
#include "business/session/boMstFYs.h"
#include "data/system/daComp2FY.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{
    "Business Object: boComp2Fys. Function: Add ",    "Business Object: boComp2Fys. Prop: Get Item",
    "Business Object: boComp2Fys. Prop: Get Count",   "Business Object: boComp2Fys. Sub: Remove",
    "Business Object: boComp2Fys. Prop: Get NewEnum", "Business Object: boComp2Fys. Sub: Initial",
    "Business Object: boComp2Fys. Method: ReadAll"};

}  // namespace

boComp2Fys::boComp2Fys() : boCollection<boComp2FY>(kTexts) {}

bool boComp2Fys::ReadAll(std::string_view varComp2fyId, std::string_view varCompanyID) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetComp2FY(varComp2fyId, varCompanyID, ""); },
        [&](const daComp2FY& row) {
            auto item = std::make_shared<boComp2FY>();
            item->Comp2FYId = row.comp2fyId;
            item->DBType = row.DBType;

            // Each row reads its own company and year: nothing is reused
            // from the row before.
            boMstComps companies;
            companies.Initial(Holder());
            // The test for an empty id matters: a blank argument sets no condition, so ReadAll
            // would fetch every active company for this row.
            if (!row.CompanyId.empty() && companies.ReadAll(row.CompanyId)) {
                item->SetCompanyId(companies.Item(row.CompanyId));
            }
            boMstFYs years;
            years.Initial(Holder());
            // A NULL year becomes the empty text, so the test below skips the read and the item is
            // left without a year.
            std::string yearId = row.FyId.IsNull() ? std::string() : row.FyId.AsText();
            if (!yearId.empty() && years.ReadAll(yearId, "")) item->SetFYId(years.Item(yearId));

            item->ConnectionString = row.ConnectionString;
            item->Status = row.Status;
            return item;
        },
        [](const boComp2FY& item) { return item.Comp2FYId; });
}

}  // namespace veltrano
