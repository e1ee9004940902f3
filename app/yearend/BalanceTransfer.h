// The A/c Bal Trf tab's run: each balance-sheet account of the open year
// that the next year holds under the same code and title opens there at the
// figure the New FY run gives it (its closing at paise; CK1 less the closing
// stock, which OP1 opens at in the trading account, CS1 at nil), and its
// next-year closing balance moves by the change of its opening, so whatever
// was posted in the next year stays. The move goes through the balance
// routine under the row's lock, so a posting another clerk commits in the
// next year meanwhile is kept. Accounts missing there, or titled differently, are only listed.
// Repeating the run gives the same balances.
// Read next: NextYearTransfer.h, data/accounts/LedgerPosting.h
// (SetOpeningBalance).
#pragma once

#include "app/yearend/NextYearTransfer.h"

namespace veltrano::yearend {

inline constexpr const char* kBalanceTransferQuestion = "Start Account Closing Balance Syncronisation?";

TransferOutcome RunBalanceTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks);

}  // namespace veltrano::yearend
