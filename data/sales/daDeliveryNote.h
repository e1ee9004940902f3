// The column tables of the three delivery-note tables: the note
// (DeliveryNote), its lines (DeliveryNoteItem) and the links from a line to
// the despatch lines that took it over (DeliveryNote2StockItem). The writers
// of data/core/daWriter.h store them; the change counter of DeliveryNote is
// stepped by its own routine and never written from here.
// Read next: app/sales/DeliveryNoteModel.h (the model that writes them).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/Date.h"
#include "data/core/daRecord.h"

namespace veltrano {

struct daDeliveryNote {
    static constexpr std::string_view kTable = "DeliveryNote";
    static std::span<const daColumn<daDeliveryNote>> Columns();

    std::string DNID;
    std::string DNNo;
    Date DNDate;
    std::string ConsigneeCode;
};

struct daDeliveryNoteItem {
    static constexpr std::string_view kTable = "DeliveryNoteItem";
    static std::span<const daColumn<daDeliveryNoteItem>> Columns();

    std::string DNItemId;
    std::string DNId;
    std::string ItemCode;
    std::string Narration;
    double Quantity = 0;
    double PerUnitOfMeasure = 0;
    double Rate = 0;
};

struct daDeliveryNote2StockItem {
    static constexpr std::string_view kTable = "DeliveryNote2StockItem";
    static std::span<const daColumn<daDeliveryNote2StockItem>> Columns();

    std::string DNItemID;
    std::string StockItemId;
    double Quantity = 0;
};

}  // namespace veltrano
