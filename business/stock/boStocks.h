// Stock documents read back whole, keyed by stock id exactly as given. Its
// Add, Item and Remove let the keyed collection's errors reach the caller
// (kErrKeyExists, kErrKeyNotFound) instead of showing them. ReadAll starts
// from an empty list; each document comes with its parties, the receipt or
// despatch particulars (the transfer's other side and the commercial-details
// flag included, so a later Edit keeps them), its lines, and the change
// counter its Edit and Delete require.
//
// The collection also writes and reads the stock transfer file
// (StockTransferFile.h): GenerateGrnXml leaves the text of the documents of
// one number in GetGrnXml, and ImportGRNFXml adds the receipts of a file.
// Read next: boStock.h, StockTransferFile.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/stock/boStock.h"

namespace veltrano {

class boStocks : public boCollection<boStock> {
public:
    boStocks();

    // The documents numbered `DocNo` and/or of id `StockId` (blank: any).
    bool ReadAll(std::string_view DocNo, std::string_view StockId = {});

    // The text the last GenerateGrnXml wrote, or a caller stored.
    std::string GetGrnXml;
    // Reads the documents numbered `DocNo` (blank: every document) and
    // writes their transfer file into GetGrnXml. False, with the text empty,
    // when any read failed (shown where it failed), nested reads included.
    bool GenerateGrnXml(std::string_view DocNo);
    // Adds the receipts of the transfer file at `path` under their numbers,
    // beside the documents held; raises kErrStockTransferFile, with the
    // collection unchanged, when the file fails a check. True when every
    // document was read, also when some were left out after a warning.
    bool ImportGRNFXml(const std::filesystem::path& path);
};

}  // namespace veltrano
