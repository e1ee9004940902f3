#include "business/parties/boCustomer.h"

#include "data/parties/daCustomer.h"

namespace veltrano {

namespace {

void CopyInto(const boCustomer& c, daCustomer& table) {
    table.accountcode = c.accountcode;
    table.address1 = c.Address1;
    table.address2 = c.Address2;
    table.address3 = c.address3;
    table.address4 = c.address4;
    table.telephone = c.telephone;
    table.telex = c.telex;
    table.fax = c.fax;
    table.pan = c.Pan;
    table.gir = c.Gir;
    table.SalesTaxReg = c.SalesTaxReg;
    table.CentExciseReg = c.CentExciseReg;
    table.Range = c.Range;
    table.PostalAddrRange1 = c.PostalAddrRange1;
    table.PostalAddrRange2 = c.PostalAddrRange2;
    table.Division = c.Division;
    table.PostalAddrDivision1 = c.PostalAddrDivision1;
    table.PostalAddrDivision2 = c.PostalAddrDivision2;
    table.Collectorate = c.Collectorate;
    table.PostalAddrCollectorate1 = c.PostalAddrCollectorate1;
    table.PostalAddrCollectorate2 = c.PostalAddrCollectorate2;
    table.InterestRate = c.InterestRate;
    table.residencetel = c.residencetel;
    table.mobile = c.mobile;
    table.transporters = c.transporters;
    table.contactperson = c.contactperson;
    table.contactadd1 = c.contactadd1;
    table.contactadd2 = c.contactadd2;
    table.contactadd3 = c.contactadd3;
    table.contactadd4 = c.contactadd4;
    table.Reference = c.Reference;
    table.Discountpumpset = c.Discountpumpset;
    table.DiscountSwitchGears = c.DiscountSwitchGears;
    table.DiscountOthers = c.DiscountOthers;
    table.Discountwires = c.Discountwires;
    table.Discountcable = c.Discountcable;
    table.Discountmotors = c.Discountmotors;
    table.Yorvat = c.Yorvat;
    table.CSTNo = c.CSTNo;
    table.CustomerSegment = c.CustomerSegment;
    table.Group = c.Group;
    table.Region = c.Region;
    table.City = c.City;
    table.NatureOfPayment = c.NatureOfPayment;
}

}  // namespace

bool boCustomer::Edit() {
    return WriteRecord<daCustomer>(RecordWrite::Update, "Business Object: boCustomer. Method: Edit",
                                   [&](daCustomer& table) { CopyInto(*this, table); });
}

bool boCustomer::Delete() {
    return WriteRecord<daCustomer>(RecordWrite::Delete, "Business Object: boCustomer. Method: Delete",
                                   [&](daCustomer& table) { table.accountcode = accountcode; });
}

bool boCustomer::Add() {
    return WriteRecord<daCustomer>(RecordWrite::Insert, "Business Object: boCuctomer. Method: ADD",
                                   [&](daCustomer& table) { CopyInto(*this, table); });
}

}  // namespace veltrano
