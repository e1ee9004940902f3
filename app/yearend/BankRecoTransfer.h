// The Bank Reco Trf tab's run: the bank lines still outstanding at the open
// year's end reach the next year, so its reconciliation starts with every
// cheque and deposit not yet through, and clearings recorded in the wrong
// year move to the right one:
// - a line the open year shows cleared after its last day is uncleared
//   there, and its copy in the next year keeps that clearing;
// - a carried line the next year shows cleared on or before the open year's
//   last day hands that clearing to the open year's line, and the copy goes;
// - a line cleared in both years is settled by the user's answer (Yes: the
//   open year's clearing stands and the copy goes; No: the next year's
//   stands and the open year's line is uncleared). The questions are asked
//   before the transaction and checked again inside it.
// Every bank voucher of every year the open year holds is carried with its
// lines under its own number and year; cash vouchers (accounts "CA...")
// never are. Each run first takes out what earlier runs carried and no
// longer matches, so it can be repeated at will; a header without lines in
// the next year goes with its last line. The next year's own vouchers are
// never touched: every match includes the year.
// Read next: NextYearTransfer.h (both years in one run).
#pragma once

#include "app/yearend/NextYearTransfer.h"

namespace veltrano::yearend {

inline constexpr const char* kBankRecoQuestion = "Start Bank Reconciliation Data Transfer?";

TransferOutcome RunBankRecoTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks);

}  // namespace veltrano::yearend
