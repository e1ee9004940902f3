#include "data/sales/daInvoiceServices.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daInvoiceServices>> daInvoiceServices::Columns() {
    using C = daColumn<daInvoiceServices>;
    using T = ColumnType;
    using S = daInvoiceServices;
    static const C columns[] = {
        {"InvoiceNo", T::Text, &S::InvoiceNo, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &S::Year, InsertRule::Value, UpdateRule::Key},
        {"ServicesID", T::Text, &S::ServicesID, InsertRule::Value, UpdateRule::Key},
        {"Particulars", T::Text, &S::Particulars},
        {"Quantity", T::Double, &S::Quantity},
        {"Rate", T::Double, &S::Rate},
        {"DiscPercent", T::Single, &S::DiscPercent},
        {"UOM", T::Text, &S::UOM},
    };
    return columns;
}

void daInvoiceServices::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daInvoiceServices::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daInvoiceServices. Function: UpdateRecodrs.");
}

// The insert's location names the class as it always has.
bool daInvoiceServices::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daInvoiceSevices. Function: InsertRecodrs.");
}

bool daInvoiceServices::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daInvoiceServices. Function: DeleteRecodrs.");
}

}  // namespace veltrano
