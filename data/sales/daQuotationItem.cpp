#include "data/sales/daQuotationItem.h"

namespace veltrano {

std::span<const daColumn<daQuotationItem>> daQuotationItem::Columns() {
    using C = daColumn<daQuotationItem>;
    using T = ColumnType;
    using D = daQuotationItem;
    static const C columns[] = {
        {"QuotationItemID", T::Text, &D::QuotationItemID, InsertRule::Value, UpdateRule::Key},
        {"QuotationId", T::Text, &D::QuotationId},
        {"ItemCode", T::Text, &D::ItemCode},
        {"Narration", T::Text, &D::Narration},
        {"Quantity", T::Double, &D::Quantity},
        {"PerUnitOfMeasure", T::Double, &D::PerUnitOfMeasure},
        {"Rate", T::Double, &D::Rate},
        {"DiscPercent", T::Double, &D::DiscPercent},
        {"Surcharge", T::Double, &D::Surcharge},
        {"ED", T::Double, &D::ED},
    };
    return columns;
}

}  // namespace veltrano
