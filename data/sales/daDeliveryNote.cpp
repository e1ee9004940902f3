/*
 * Supplies the column tables for a delivery note, its lines and the links from lines to stock
 * items. These records have no write methods of their own; the shared writers take a record and
 * use its table to pick the key, the columns set at insert and those an update may change.
 */
#include "data/sales/daDeliveryNote.h"

namespace veltrano {

std::span<const daColumn<daDeliveryNote>> daDeliveryNote::Columns() {
    using C = daColumn<daDeliveryNote>;
    // Number and id are given once, at insert; a change rewrites date and consignee.
    static const C columns[] = {
        {"DNID", ColumnType::Text, &daDeliveryNote::DNID, InsertRule::Value, UpdateRule::Key},
        {"DNNo", ColumnType::Text, &daDeliveryNote::DNNo, InsertRule::Value, UpdateRule::Never},
        {"DNDate", ColumnType::Date, &daDeliveryNote::DNDate},
        {"ConsigneeCode", ColumnType::Text, &daDeliveryNote::ConsigneeCode},
    };
    return columns;
}

std::span<const daColumn<daDeliveryNoteItem>> daDeliveryNoteItem::Columns() {
    using C = daColumn<daDeliveryNoteItem>;
    // DNId is set at insert and skipped by an update, so changing it in the object does not move a
    // line to another note.
    static const C columns[] = {
        {"DNItemId", ColumnType::Text, &daDeliveryNoteItem::DNItemId, InsertRule::Value, UpdateRule::Key},
        {"DNId", ColumnType::Text, &daDeliveryNoteItem::DNId, InsertRule::Value, UpdateRule::Never},
        {"ItemCode", ColumnType::Text, &daDeliveryNoteItem::ItemCode},
        {"Narration", ColumnType::Text, &daDeliveryNoteItem::Narration},
        {"Quantity", ColumnType::Double, &daDeliveryNoteItem::Quantity},
        {"PerUnitOfMeasure", ColumnType::Double, &daDeliveryNoteItem::PerUnitOfMeasure},
        {"Rate", ColumnType::Double, &daDeliveryNoteItem::Rate},
    };
    return columns;
}

std::span<const daColumn<daDeliveryNote2StockItem>> daDeliveryNote2StockItem::Columns() {
    using C = daColumn<daDeliveryNote2StockItem>;
    // Both ids form the key, so one line may have several links: a quantity of 10 split as 6 and 4
    // over two stock items is two rows. An update changes only Quantity; pointing a link at
    // another stock item takes a delete and an insert.
    static const C columns[] = {
        {"DNItemID", ColumnType::Text, &daDeliveryNote2StockItem::DNItemID, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", ColumnType::Text, &daDeliveryNote2StockItem::StockItemId, InsertRule::Value, UpdateRule::Key},
        {"Quantity", ColumnType::Double, &daDeliveryNote2StockItem::Quantity},
    };
    return columns;
}

}  // namespace veltrano
