#include "data/sales/daInvoiceHeader.h"

#include "common/Numbers.h"
#include "data/accounts/OpenBill.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

std::span<const daColumn<daInvoiceHeader>> daInvoiceHeader::Columns() {
    using C = daColumn<daInvoiceHeader>;
    using T = ColumnType;
    using H = daInvoiceHeader;
    static const C columns[] = {
        {"InvoiceNo", T::Text, &H::InvoiceNo, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &H::Year, InsertRule::Value, UpdateRule::Key},
        {"SInvID", T::Text, &H::SInvID},
        {"InvoiceDate", T::Date, &H::InvoiceDate},
        {"InvoiceType", T::Text, &H::InvoiceType},
        {"SalesAccount", T::Text, &H::SalesAccount},
        {"PartyCode", T::Text, &H::PartyCode},
        {"ChallanNo", T::Text, &H::ChallanNo},
        {"ChallanDate", T::Date, &H::ChallanDate, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"OrderNo", T::Text, &H::OrderNo, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"OrderDate", T::Date, &H::OrderDate, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"Credit", T::Integer, &H::Credit},
        {"SubTotal", T::Double, &H::SubTotal},
        {"DiscPercent", T::Single, &H::DiscPercent},
        {"Discount", T::Double, &H::Discount},
        {"FwdChrgPercent", T::Single, &H::FwdChrgPercent},
        {"ForwardCharges", T::Double, &H::ForwardCharges},
        {"OctroiPercent", T::Single, &H::OctroiPercent},
        {"Octroi", T::Double, &H::Octroi},
        {"SalesTaxId", T::Text, &H::SalesTaxId, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"SalesTaxDesc", T::Text, &H::SalesTaxDesc, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"SalesTax", T::Double, &H::SalesTax},
        {"SalesTaxRate", T::Double, &H::SalesTaxRate},
        {"STFormNo", T::Text, &H::STFormno, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"STFormDated", T::Date, &H::STFormdated, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"STFormAttached", T::Boolean, &H::STFormAttached},
        {"SurchargePercent", T::Single, &H::surchargepercent},
        {"SurchargeValue", T::Double, &H::surchargevalue},
        {"TotaxPercent", T::Single, &H::totaxpercent},
        {"TotaxValue", T::Double, &H::totaxvalue},
        {"OtherChargesDesc", T::Text, &H::OtherChargesDesc, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"OtherCharges", T::Double, &H::OtherCharges},
        {"RoundOff", T::Single, &H::RoundOff},
        {"Total", T::Double, &H::Total},
        {"AmountReceived", T::Double, &H::AmountReceived},
        {"Remarks", T::Text, &H::Remarks, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"BrokerCode", T::Text, &H::BrokerCode, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"SalesManCode", T::Text, &H::SalesManCode, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"Transporter", T::Text, &H::Transporter, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"LRno", T::Text, &H::LRno, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"LRDate", T::Date, &H::LRDate, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"ForwardChargesDesc", T::Text, &H::ForwardChargesDesc, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"Freight", T::Double, &H::Freight},
        {"DiscPercent1", T::Single, &H::DiscPercent1},
        {"DiscPercent2", T::Single, &H::DiscPercent2},
        {"DiscPercent3", T::Single, &H::DiscPercent3},
        {"DiscAmt1", T::Double, &H::DiscAmt1},
        {"DiscAmt2", T::Double, &H::DiscAmt2},
        {"DiscAmt3", T::Single, &H::DiscAmt3},
        {"PreTaxDesc1", T::Text, &H::PreTaxDesc1, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"PreTaxAmt1", T::Double, &H::PreTaxAmt1},
        {"Bank", T::Text, &H::Bank, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"PaymentTerms", T::Text, &H::PaymentTerms, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"TaxAccount", T::Text, &H::TaxAccount, InsertRule::SpaceWhenEmpty, UpdateRule::SpaceWhenEmpty},
        {"Status", T::Text, &H::Status},
    };
    return columns;
}

void daInvoiceHeader::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daInvoiceHeader::DeleteRecords() {
    return WithLocation("Data Acces:daInvoiceHeader . Function: DeleteRecodrs.", [&] {
        DeleteInvoiceHeaderRow(common_.get(), InvoiceNo, Year);
        return true;
    });
}

bool daInvoiceHeader::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daInvoiceHeader. Function: UpdateRecodrs.");
}

bool daInvoiceHeader::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daInvoiceHeader. Function: InsertRecodrs.");
}

void WriteInvoiceHeaderRow(daCommon* holder, const daInvoiceHeader& h, bool adding) {
    auto cells = writer_detail::Cells(h);
    for (auto& c : cells) {
        if (c.insert != InsertRule::Default) c.insert = InsertRule::Value;
        if (c.update == UpdateRule::SpaceWhenEmpty) c.update = UpdateRule::Value;
        if (c.column == "Status" && c.empty) c.value = Value();
    }
    if (adding) {
        writer_detail::InsertRow(holder, daInvoiceHeader::kTable, cells);
    } else {
        auto key = writer_detail::KeyOf(daInvoiceHeader::kTable, cells);
        writer_detail::UpdateRow(holder, daInvoiceHeader::kTable, cells, key);
    }
}

void DeleteInvoiceHeaderRow(daCommon* holder, const std::string& invoiceNo, std::int32_t year) {
    daInvoiceHeader h;
    h.InvoiceNo = invoiceNo;
    h.Year = year;
    DeleteRow(holder, h);
}

std::string CancelledInvoiceRemarks(std::string_view userId) { return "Invoice Cancelled by " + std::string(userId); }

void CancelInvoiceHeaderRow(daCommon* holder, const std::string& invoiceNo, std::int32_t year,
                            const std::string& remarks) {
    daInvoiceHeader h;
    h.InvoiceNo = invoiceNo;
    h.Year = year;
    if (!ReadRecord(holder, h)) throw Error(kErrNoCurrentRow, kDbSource, kTextNoCurrentRecord);
    for (double* figure :
         {&h.SubTotal, &h.DiscPercent, &h.Discount, &h.FwdChrgPercent, &h.ForwardCharges, &h.OctroiPercent, &h.Octroi,
          &h.SalesTax, &h.SalesTaxRate, &h.surchargepercent, &h.surchargevalue, &h.totaxpercent, &h.totaxvalue,
          &h.OtherCharges, &h.DiscPercent1, &h.DiscPercent2, &h.DiscPercent3, &h.DiscAmt1, &h.DiscAmt2, &h.DiscAmt3,
          &h.PreTaxAmt1, &h.RoundOff, &h.Total, &h.AmountReceived})
        *figure = 0;
    h.STFormAttached = false;
    for (std::string* text : {&h.SalesTaxId, &h.SalesTaxDesc, &h.STFormno, &h.STFormdated, &h.OtherChargesDesc,
                              &h.Status, &h.PreTaxDesc1, &h.TaxAccount})
        text->clear();
    h.Remarks = remarks;
    WriteInvoiceHeaderRow(holder, h, false);
}

bool HasReceivedMoney(double amountReceived) { return ledger::AnythingSettled(amountReceived); }

std::string daInvoiceHeader::GetMaxSInvId(std::string_view DocType, std::string_view DocDate) {
    return WithLocation("Data Acces:daInvoiceHeader. Function: GetMaxSInvId.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetMaxId(DocType, "InvoiceHeader", "SInvID", DocDate);
    });
}

}  // namespace veltrano
