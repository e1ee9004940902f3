// Readers of the item and tax masters (attributes, excise tariffs, items, the
// item-class tree, sales-tax codes) and NewTaxCode, which proposes the next
// code of a sales-tax group. The readers are column lists read by the frame
// of daRecord.h; NewTaxCode reads and never writes, and reserves nothing.
//
// Keys made of a text and a number (an attribute's type or value and its
// number, a tariff heading and its excise number, a class's description and
// its parent's number) join the two with kKeySeparator, so a heading "8471"
// with number 12 and a heading "84711" with number 2 stay apart. The
// item-class import looks a top-level class up under
// CompositeKey({description, "0"}).
//
// Identifiers in query text are spelled as the schema creates them (the
// server compares quoted names exactly); column reads match without case.
#include "data/core/daReadAll.h"

#include <string>
#include <vector>

#include "common/Numbering.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/items/daAttribute.h"
#include "data/items/daExcise.h"
#include "data/items/daItem.h"
#include "data/items/daItemClass.h"
#include "data/items/daSalesTax.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

const ReadColumn<daAttribute> kAttributeColumns[] = {
    {"AttributeNo", &daAttribute::AttributeNo, ColumnType::Long},
    {"AttributeType", &daAttribute::AttributeType, ColumnType::Text, TextGuard()},
    {"AttributeValue", &daAttribute::AttributeValue, ColumnType::Text, TextGuard()},
};

// Duty percentages are read as stored: 12.5 stays 12.5.
const ReadColumn<daExcise> kExciseColumns[] = {
    {"ExciseId", &daExcise::ExciseID, ColumnType::Long},
    {"ExTariffHeading", &daExcise::ExTariffHeading, ColumnType::Text, TextGuard()},
    {"ExTariffDesc", &daExcise::ExTariffDesc, ColumnType::Text, TextGuard()},
    {"ExDutyPercent", &daExcise::ExDutyPercent, ColumnType::Double, ZeroGuard()},
    {"ExDutyEduCess", &daExcise::ExDutyEduCess, ColumnType::Double, ZeroGuard()},
    {"SHEduCessPercent", &daExcise::SHEduCessPercent, ColumnType::Single, ZeroGuard()},
};

// A missing "per" quantity, reorder level or minimum order reads 1, not 0:
// prices are quoted per at least one unit.
const ReadColumn<daItem> kItemColumns[] = {
    {"Itemcode", &daItem::ItemCode},
    {"ItemDesc", &daItem::ItemDesc, ColumnType::Text, TextGuard()},
    {"AttributeNo", &daItem::AttributeNo, ColumnType::Long, ZeroGuard()},
    {"AddlSpecs", &daItem::AddlSpecs, ColumnType::Text, TextGuard()},
    {"ICNo", &daItem::ICNo, ColumnType::Long, ZeroGuard()},
    {"BasicSpecs", &daItem::BasicSpecs, ColumnType::Text, TextGuard()},
    {"UOM", &daItem::UOM, ColumnType::Text, TextGuard()},
    {"Price", &daItem::Price, ColumnType::Double, ZeroGuard()},
    {"PerUOM", &daItem::PerUOM, ColumnType::Integer, OnNull(1)},
    {"Discount", &daItem::Discount, ColumnType::Text, TextGuard()},
    {"UnitAssVal", &daItem::UnitAssVal, ColumnType::Double, ZeroGuard()},
    {"PurchasePrice", &daItem::PurchasePrice, ColumnType::Double, ZeroGuard()},
    {"PurchasePricePerUOM", &daItem::PurchasePricePerUOM, ColumnType::Integer, OnNull(1)},
    {"ReorderLevel", &daItem::ReorderLevel, ColumnType::Double, OnNull(1)},
    {"MinOrdQty", &daItem::MinOrdQty, ColumnType::Double, OnNull(1)},
    {"Make", &daItem::Make, ColumnType::Text, TextGuard()},
    {"ListPrice", &daItem::ListPrice, ColumnType::Double, ZeroGuard()},
    {"ListPricePerUOM", &daItem::ListPricePerUOM, ColumnType::Integer, OnNull(1)},
};

// A class without a parent number or tree code is not a node of the tree:
// reading one fails.
const ReadColumn<daItemClass> kItemClassColumns[] = {
    {"IcNo", &daItemClass::ICNo, ColumnType::Long},
    {"ParentICNo", &daItemClass::ParentICNo, ColumnType::Long},
    {"Description", &daItemClass::Description, ColumnType::Text, TextGuard()},
    {"Prefix", &daItemClass::Prefix, ColumnType::Text, TextGuard()},
    {"TreeID", &daItemClass::TreeID},
    {"ExciseID", &daItemClass::ExciseID, ColumnType::Long, ZeroGuard()},
    {"LotwiseStkMgmt", &daItemClass::LotwiseStkMgmt, ColumnType::Text, TextGuard()},
};

const ReadColumn<daSalesTax> kSalesTaxColumns[] = {
    {"TaxId", &daSalesTax::TaxID},
    {"SalesTax", &daSalesTax::SalesTax, ColumnType::Text, TextGuard()},
    {"Rate", &daSalesTax::Rate, ColumnType::Double, ZeroGuard()},
    {"Form", &daSalesTax::Form, ColumnType::Text, TextGuard()},
    {"Status", &daSalesTax::Status, ColumnType::Text, TextGuard()},
    {"TurnoverTax", &daSalesTax::TurnOverTax, ColumnType::Double, ZeroGuard()},
    {"Surcharge", &daSalesTax::Surcharge, ColumnType::Double, ZeroGuard()},
    {"CST", &daSalesTax::CST, ColumnType::Integer, ZeroGuard()},
    {"SetOffFactor", &daSalesTax::SetOffFactor, ColumnType::Double, ZeroGuard()},
    {"TaxType", &daSalesTax::TaxType, ColumnType::Integer, ZeroGuard()},
    {"TaxClass", &daSalesTax::TaxClass, ColumnType::Text, TextGuard()},
    {"PostTxn", &daSalesTax::PostTxn, ColumnType::Text, TextGuard()},
    {"PostTxnAccCode", &daSalesTax::PostTxnAccCode, ColumnType::Text, TextGuard()},
};

// A sales-tax code is the group name followed by a counter of at least two digits.
constexpr int kTaxCounterWidth = 2;

}  // namespace

// The key rule follows the arguments as given (untrimmed): a type of blanks
// adds no condition but still keys by type and number. With neither a number,
// a type nor a value the attributes are keyed by their number.
KeyedCollection<daAttribute> daReadAll::GetAttributes(std::int32_t varAttributeNo, Text varAttributeType,
                                                      Text AttrValue) {
    return WithLocation("Data Acces:daReadAll . Function: GetAttributes.", [&] {
        auto query = daQuery::AllOf(daAttribute::kTable)
                         .EqualsIf(varAttributeNo != 0, "AttributeNo", varAttributeNo)
                         .EqualsIf(!IsBlank(varAttributeType), "AttributeType", varAttributeType)
                         .EqualsIf(!IsBlank(AttrValue), "AttributeValue", AttrValue);
        const bool byNumber = varAttributeNo != 0 || (IsEmpty(varAttributeType) && IsEmpty(AttrValue));
        const bool byType = !IsEmpty(varAttributeType);
        return ReadRows<daAttribute>(Holder(), query, kAttributeColumns, [&](const daAttribute& a) {
            const std::string number = std::to_string(a.AttributeNo);
            if (byNumber) return number;
            return std::string(TrimBlanks(CompositeKey({byType ? a.AttributeType : a.AttributeValue, number})));
        });
    });
}

KeyedCollection<daExcise> daReadAll::GetExcise(std::int32_t varExciseID, Text TariffHead) {
    return WithLocation("Data Acces:daReadAll . Function: GetExcise.", [&] {
        auto query = daQuery::AllOf(daExcise::kTable)
                         .EqualsIf(varExciseID != 0, "ExciseId", varExciseID)
                         .EqualsIf(!IsBlank(TariffHead), "ExTariffHeading", TariffHead);
        return ReadRows<daExcise>(Holder(), query, kExciseColumns, [&](const daExcise& e) {
            const std::string number = std::to_string(e.ExciseID);
            return varExciseID != 0 ? number : CompositeKey({e.ExTariffHeading, number});
        });
    });
}

KeyedCollection<daItem> daReadAll::GetItem(Text ItemCode, std::int32_t ICNo) {
    return WithLocation("Data Acces:daReadAll . Function: GetItem.", [&] {
        auto query = daQuery::AllOf(daItem::kTable)
                         .EqualsIf(!IsBlank(ItemCode), "ItemCode", ItemCode)
                         .EqualsIf(ICNo != 0, "ICNo", ICNo);
        return ReadRows<daItem>(Holder(), query, kItemColumns, [](const daItem& i) { return i.ItemCode; });
    });
}

// ParentICNo is a value of any kind: Null (absent) or a number equal to 0
// adds no condition; text that is no number fails the read. TreeID selects
// the class with that code and every class below it, parents first.
KeyedCollection<daItemClass> daReadAll::GetItemClass(std::int32_t ICNo, Text Description, const Value& ParentICNo,
                                                    Text TreeID) {
    return WithLocation("Data Acces:daReadAll . Function: GetItemClass.", [&] {
        const bool byParent = !ParentICNo.IsNull() && ParentICNo.AsDouble() != 0;
        auto query = daQuery::AllOf(daItemClass::kTable)
                         .EqualsIf(ICNo != 0, "ICNo", ICNo)
                         .EqualsIf(!IsBlank(Description), "Description", Description);
        if (byParent) query.Equals("ParentICNo", ReadLong(ParentICNo));
        if (!IsEmpty(TreeID)) {
            daCommon& holder = Holder();
            holder.OpenConnection();
            query.Where(Dialect(*holder.Connection()).LikeCondition(daQuery::Quote("TreeID")),
                        {Dialect::LikeStartsWith(TreeID)});
        }
        query.OrderBy(daQuery::Quote("TreeID"));
        const bool byDescription = !IsEmpty(Description) || !IsEmpty(TreeID);
        return ReadRows<daItemClass>(Holder(), query, kItemClassColumns, [&](const daItemClass& c) {
            return byDescription ? CompositeKey({c.Description, std::to_string(c.ParentICNo)})
                                 : std::to_string(c.ICNo);
        });
    });
}

// A code of blanks is a filter: it matches no stored code.
KeyedCollection<daSalesTax> daReadAll::GetSalesTax(Text SalesTaxId, Text SalesTax) {
    return WithLocation("Data Acces:daReadAll . Function: GetSalesTax.", [&] {
        auto query = daQuery::AllOf(daSalesTax::kTable)
                         .EqualsIf(!IsEmpty(SalesTaxId), "TaxID", SalesTaxId)
                         .EqualsIf(!IsBlank(SalesTax), "SalesTax", SalesTax);
        return ReadRows<daSalesTax>(Holder(), query, kSalesTaxColumns, [](const daSalesTax& t) { return t.TaxID; });
    });
}

// The group name followed by one more than the largest numeric counter among
// the codes that are exactly the group name and digits (VAT99 and VAT100
// give VAT101; "VATX01" or "VAT 3" do not count), at least two digits.
std::string daReadAll::NewTaxCode(Text TaxGroupName) {
    return WithLocation("Data Acces:daReadAll . Function: NewTaxCode .", [&] {
        const NumberStyle style{std::string(TaxGroupName), kTaxCounterWidth, ""};
        daCommon& holder = Holder();
        holder.OpenConnection();
        daQuery query("SELECT " + daQuery::Quote("TaxID") + " FROM " + daQuery::Quote(daSalesTax::kTable));
        query.Where(Dialect(*holder.Connection()).LikeCondition(daQuery::Quote("TaxID")), {LikePattern(style)});
        Recordset rs = OpenQuery(holder, query);
        std::vector<std::string> codes;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            if (!rs.Field("TaxID").IsNull()) codes.push_back(ReadText(rs.Field("TaxID")));
        }
        rs.Close();
        return NextNumber(style, codes);
    });
}

}  // namespace veltrano
