/*
 * Ties each stored column of a quotation term to its member, with the term id alone as the key;
 * the table is built once and shared by callers.
 */
#include "data/sales/daQuotationTC.h"

namespace veltrano {

std::span<const daColumn<daQuotationTC>> daQuotationTC::Columns() {
    using C = daColumn<daQuotationTC>;
    static const C columns[] = {
        {"QuotationTCID", ColumnType::Text, &daQuotationTC::QuotationTCID, InsertRule::Value, UpdateRule::Key},
        {"QuotationID", ColumnType::Text, &daQuotationTC::QuotationID},
        {"AttributeType", ColumnType::Text, &daQuotationTC::AttributeType},
        {"Narration", ColumnType::Text, &daQuotationTC::Narration},
    };
    return columns;
}

}  // namespace veltrano
