// One stock document - a receipt ("11".."15", InOut "I") or a despatch
// ("31".."37", "O") - with its receipt or despatch particulars and its lines,
// saved whole inside the caller's transaction.
//
// Add reads the stock ("PC") numbering settings and the year from the
// company parameters (no parameter row fails it), numbers the document by
// the stock series rule (data/stock/StockNumbering.h), draws the id by the
// one document-id rule, then writes the header, the part of its direction
// and every line, whose lot and document counters run across the document.
// A failing part or line fails Add; the caller rolls back. The question a
// despatch's typed number raises is asked by AskNumberQuestion before the
// caller begins its transaction; Add never asks and, with no answer
// recorded, takes the generated number. Dates read "dd/MM/yyyy" or
// "dd/MM/yy"; anything else fails before a write.
//
// Edit and Delete require the change counter as boStocks read it (a second
// workstation's save in between refuses them). Edit rewrites the header and
// the part; Delete removes every line by key with all that hangs on it, the
// part and the header. Each member ends with the over-draw re-check, so a
// receipt a despatch drew from cannot be lowered or removed under it.
// Read next: boStocks.h, boStockItem.h, data/stock/StockNumbering.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boParty;
class boStockInward;
class boStockItems;
class boStockOutward;

class boStock : public boObject {
public:
    boStock();

    bool Add();
    bool Edit();
    bool Delete();

    // The next number of the document's series with the settings held, or
    // DocNo when automatic numbering is off; "" after a failure (shown).
    std::string NewVoucherNo();

    // For a despatch whose typed DocNo differs from the series' next: asks
    // whether to use the generated number and records the answer for Add.
    // Reads the numbering settings itself; run before the save's transaction.
    void AskNumberQuestion();

    std::string InOut;
    std::string Filename;
    bool UseStationery = false;
    std::string NumberFormat;
    std::string NumberStyle;
    bool AutoNumbering = false;
    std::string DocDate;
    std::string DocNo;
    // The counter the document's row held when boStocks read it.
    std::int64_t ChangeCount = 0;

    const std::string& DocType() const { return docType_; }
    // Stores the code; "11".."15" make the document inward, "31".."37"
    // outward, any other code leaves InOut as it was.
    void SetDocType(const std::string& code);
    const std::string& StockId() const { return stockId_; }
    // Stores the id and gives it to both parts.
    void SetStockId(const std::string& id);

    const std::shared_ptr<boStockInward>& StockInward() { return inward_; }
    void SetStockInward(std::shared_ptr<boStockInward> value) { inward_ = std::move(value); }
    const std::shared_ptr<boStockOutward>& StockOutward() { return outward_; }
    void SetStockOutward(std::shared_ptr<boStockOutward> value) { outward_ = std::move(value); }
    const std::shared_ptr<boStockItems>& StockItems();
    void SetStockItems(std::shared_ptr<boStockItems> value) { items_ = std::move(value); }
    const std::shared_ptr<boParty>& Consignor();
    void SetConsignor(std::shared_ptr<boParty> value) { consignor_ = std::move(value); }
    const std::shared_ptr<boParty>& Consignee();
    void SetConsignee(std::shared_ptr<boParty> value) { consignee_ = std::move(value); }

private:
    void ReadSettings();
    std::string Generated();

    std::string docType_;
    std::string stockId_;
    bool comInvNoDiff4ExInv_ = false;
    std::optional<bool> useGenerated_;
    std::shared_ptr<boStockInward> inward_;
    std::shared_ptr<boStockOutward> outward_;
    std::shared_ptr<boStockItems> items_;
    std::shared_ptr<boParty> consignor_;
    std::shared_ptr<boParty> consignee_;
};

}  // namespace veltrano
