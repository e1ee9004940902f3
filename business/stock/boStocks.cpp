/*
 * Loads stock documents whole and exchanges them with the transfer file. ReadAll builds each
 * document from its row, then fills in parties, particulars and lines through further collections
 * given the same holder. GenerateGrnXml runs ReadAll and hands the list to StockTransferXml, so it
 * replaces whatever documents were held, while ImportGRNFXml adds to them. Documents read from the
 * database are keyed by stock id and imported ones by document number, so one list can hold both
 * kinds of key.
 */
#include "business/stock/boStocks.h"

#include <cstdint>
#include <set>

#include "business/parties/boParties.h"
#include "business/parties/boParty.h"
#include "business/stock/StockTransferFile.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockInwards.h"
#include "business/stock/boStockItems.h"
#include "business/stock/boStockOutward.h"
#include "business/stock/boStockOutwards.h"
#include "common/Date.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/stock/daStock.h"
#include "data/stock/daStockInward.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStocks. Function: Add ",
                               "Business Object: boStocks. Property: Get Item",
                               "Business Object: boStocks. Property: Get Count",
                               "Business Object: boStocks. Sub: Remove",
                               "Business Object: boStocks. Property: Get NewEnum",
                               "Business Object: boStocks. Sub: Initial",
                               "Business Object: boStocks. Method: ReadAll"};

// An empty text is returned before parsing, so a document without a date keeps a blank one.
std::string DateText(const std::string& stored) {
    if (stored.empty()) return stored;
    return FormatDate(ReadDate(Value(stored)), kDatePattern);
}

}  // namespace

boStocks::boStocks() : boCollection<boStock>(kTexts, FrameFailures::Raised) {}

bool boStocks::ReadAll(std::string_view DocNo, std::string_view StockId) {
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetStock(DocNo, StockId); },
        [&](const daStock& row) {
            auto doc = std::make_shared<boStock>();
            doc->SetStockId(row.StockID);
            doc->DocNo = row.DocNo;
            doc->DocDate = DateText(row.DocDate);
            doc->SetDocType(row.DocType);
            Connection& db = *Holder()->Connection();
            doc->ChangeCount = ReadChangeCount(db, daStock::kTable, {{"StockID", row.StockID}}).value_or(0);
            // Gives null for a blank or unknown code, and the caller then leaves that side unset.
            // Contains is asked as well as ReadAll, so Item is reached only with the code present
            // as a key.
            const auto party = [&](const std::string& code) -> std::shared_ptr<boParty> {
                if (code.empty()) return nullptr;
                boParties parties;
                parties.Initial(Holder());
                if (parties.ReadAll(code) && parties.Contains(code)) return parties.Item(code);
                return nullptr;
            };
            if (auto p = party(row.Consignor)) doc->SetConsignor(p);
            if (auto p = party(row.Consignee)) doc->SetConsignee(p);
            if (!row.StockID.empty()) {
                boStockInwards inwards;
                inwards.Initial(Holder());
                if (inwards.ReadAll(row.StockID) && inwards.Contains(row.StockID)) {
                    doc->SetStockInward(inwards.Item(row.StockID));
                }
                // Both kinds of particulars are tried whatever the document type; a side with no
                // row stays unset.
                boStockOutwards outwards;
                outwards.Initial(Holder());
                if (outwards.ReadAll(row.StockID) && outwards.Contains(row.StockID)) {
                    doc->SetStockOutward(outwards.Item(row.StockID));
                }
                // A blank id would read every document's lines.
                auto lines = std::make_shared<boStockItems>();
                lines->Initial(Holder());
                if (lines->ReadAll(row.StockID)) doc->SetStockItems(lines);
            }
            return doc;
        },
        [](const boStock& doc) { return doc.StockId(); });
}

bool boStocks::GenerateGrnXml(std::string_view DocNo) {
    GetGrnXml.clear();
    const std::uint64_t failuresBefore = ShownFailureCount();
    std::string text;
    const bool written = Guarded("Business Object: boStocks. Method: GenerateGrnXml ", [&] {
        (void)Holder();
        ReadAll(DocNo);
        // Failure is judged by the count of shown failures, not by ReadAll's result, so an error
        // shown inside a nested read also stops the file from being written.
        if (ShownFailureCount() != failuresBefore) throw ChildFailure{};
        text = StockTransferXml(NewEnum(), Holder(), Date::Today());
        if (ShownFailureCount() != failuresBefore) throw ChildFailure{};
    });
    if (written) GetGrnXml = std::move(text);
    return written;
}

bool boStocks::ImportGRNFXml(const std::filesystem::path& path) {
    (void)Holder();
    // Holds both document numbers and stock ids, because either may already serve as a key in this
    // list.
    std::set<std::string> held;
    for (const auto& doc : *this) held.insert(doc->DocNo);
    for (const auto& doc : NewEnum()) held.insert(doc->StockId());
    // The reader returns the whole list before the first Add, so an error raised while reading
    // leaves the collection untouched.
    for (auto& receipt : ReadStockTransferFile(path, Holder(), held)) {
        // Copied first, because the move in the next call may empty the pointer before the number
        // is read.
        const std::string key = receipt->DocNo;
        Add(std::move(receipt), key);
    }
    return true;
}

}  // namespace veltrano
