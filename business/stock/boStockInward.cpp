#include "business/stock/boStockInward.h"

#include "business/parties/boParty.h"
#include "data/stock/daStockInward.h"

namespace veltrano {

namespace {

void CopyInto(boStockInward& in, daStockInward& row) {
    row.StockID = in.StockId;
    row.ChallanNo = in.ChallanNo;
    row.ChallanDate = in.ChallanDate;
    row.Transporter = in.Transporter()->PartyCode;
    row.LRno = in.LRno;
    row.LRDate = in.LRDate;
    row.Freight = in.Freight;
    row.OutwardStockID = in.OutwardStockID;
}

}  // namespace

const std::shared_ptr<boParty>& boStockInward::Transporter() { return HeldObject(transporter_); }

bool boStockInward::Add() {
    return WriteRecord<daStockInward>(RecordWrite::Insert, "Business Object: boStockInward. Method: ADD",
                                      [&](daStockInward& row) { CopyInto(*this, row); });
}

bool boStockInward::Edit() {
    return WriteRecord<daStockInward>(RecordWrite::Update, "Business Object: boStockInward. Method: Edit",
                                      [&](daStockInward& row) { CopyInto(*this, row); });
}

bool boStockInward::Delete() {
    return WriteRecord<daStockInward>(RecordWrite::Delete, "Business Object: boStockInward. Method: Delete",
                                      [&](daStockInward& row) { row.StockID = StockId; });
}

}  // namespace veltrano
