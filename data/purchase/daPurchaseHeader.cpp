#include "data/purchase/daPurchaseHeader.h"

#include "data/accounts/OpenBill.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daPurchaseHeader>> daPurchaseHeader::Columns() {
    using C = daColumn<daPurchaseHeader>;
    using T = ColumnType;
    using H = daPurchaseHeader;
    using I = InsertRule;
    static const C columns[] = {
        {"PNumber", T::Text, &H::PNumber, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Double, &H::Year, InsertRule::Value, UpdateRule::Key},
        {"PInvID", T::Text, &H::PInvID, InsertRule::Value, UpdateRule::Never},
        {"InvoiceType", T::Text, &H::InvoiceType},
        {"PNumberDate", T::Date, &H::PNumberDate},
        {"PartyCode", T::Text, &H::PartyCode},
        {"PurchaseAccount", T::Text, &H::PurchaseAccount},
        {"InvoiceNo", T::Text, &H::InvoiceNo},
        {"InvoiceDate", T::Date, &H::InvoiceDate},
        {"InvRDate", T::Date, &H::InvRDate},
        {"InvoiceTime", T::Text, &H::InvoiceTime, I::SpaceWhenEmpty},
        {"Credit", T::Double, &H::Credit},
        {"SubTotal", T::Double, &H::SubTotal},
        {"DiscPercent", T::Single, &H::DiscPercent},
        {"Discount", T::Double, &H::Discount},
        {"FwdChrgPercent", T::Single, &H::FwdChrgPercent},
        {"ForwardCharges", T::Double, &H::ForwardCharges},
        {"Excise", T::Double, &H::Excise},
        {"OctroiPercent", T::Single, &H::OctroiPercent},
        {"Octroi", T::Double, &H::Octroi},
        {"SalesTaxId", T::Text, &H::SalesTaxId, I::SpaceWhenEmpty},
        {"SalesTaxDesc", T::Text, &H::SalesTaxDesc, I::SpaceWhenEmpty},
        {"SalesTax", T::Double, &H::SalesTax},
        {"SalesTaxRate", T::Double, &H::SalesTaxRate},
        {"STFormno", T::Text, &H::STFormno, I::SpaceWhenEmpty},
        {"STFormdated", T::Date, &H::STFormdated},
        {"STSurchargePercent", T::Single, &H::STSurchargePercent},
        {"STSurcharge", T::Double, &H::STSurcharge},
        {"TurnOverTaxPercent", T::Single, &H::TurnOverTaxPercent},
        {"TurnOverTax", T::Double, &H::TurnOverTax},
        {"MiscDesc", T::Text, &H::MiscDesc, I::SpaceWhenEmpty},
        {"Misc", T::Double, &H::Misc},
        {"RoundOff", T::Single, &H::RoundOff},
        {"Total", T::Double, &H::Total},
        {"AmtToPay", T::Double, &H::AmtToPay},
        {"AmountPaid", T::Double, &H::AmountPaid},
        {"Remarks", T::Text, &H::Remarks, I::SpaceWhenEmpty},
        {"EduCess", T::Double, &H::EduCess},
        {"ForwardChargesDesc", T::Text, &H::ForwardChargesDesc, I::SpaceWhenEmpty},
        {"DiscPercent1", T::Single, &H::DiscPercent1},
        {"DiscPercent2", T::Single, &H::DiscPercent2},
        {"DiscPercent3", T::Single, &H::DiscPercent3},
        {"DiscAmt1", T::Double, &H::DiscAmt1},
        {"DiscAmt2", T::Double, &H::DiscAmt2},
        {"DiscAmt3", T::Double, &H::DiscAmt3},
        {"TaxAccount", T::Text, &H::TaxAccount, I::SpaceWhenEmpty},
        {"SHECess", T::Double, &H::SHECess},
        {"AddlDuty", T::Double, &H::AddlDuty},
    };
    return columns;
}

void daPurchaseHeader::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPurchaseHeader::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daPurchaseHeader . Function: InsertRecords .");
}

bool daPurchaseHeader::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daPurchaseHeader . Function: UpdateRecords .");
}

bool daPurchaseHeader::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daPurchaseHeader . Function: DeleteRecords .");
}

void WritePurchaseHeaderRow(daCommon* holder, const daPurchaseHeader& h, bool adding) {
    // The time column holds "HH:mm" or one blank, never the empty text.
    daPurchaseHeader row = h;
    if (row.InvoiceTime.empty()) row.InvoiceTime = " ";
    if (adding) {
        InsertRowAsGiven(holder, row);
    } else {
        UpdateRowAsGiven(holder, row);
    }
}

bool HasPaidMoney(double amountPaid) { return ledger::AnythingSettled(amountPaid); }

std::string daPurchaseHeader::GetMaxPInvId(std::string_view DocType, std::string_view DocDate) {
    return WithLocation("Data Acces:daPurchaseHeader. Function: GetMaxPInvId.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxId(DocType, "PurchaseHeader", "PInvID", DocDate);
    });
}

}  // namespace veltrano
