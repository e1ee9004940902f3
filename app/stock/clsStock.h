// One stock document in memory - a receipt (types "11".."16") or a despatch
// ("31".."38") - with its receipt or despatch details and its lines, and the
// saves that write, rewrite or remove it whole.
//
// A save is one transaction level nested in the caller's (the screens hold
// their own around it): the header row, the details, every line with all its
// children, then the stock re-check (data/stock/StockDraws.h) on every
// receipt line the document holds or draws on. Add and Edit report a
// failure as "<number> : <description>" and return false with their level
// rolled back; Delete rolls its level back and passes the error on. A clash
// of the document's number or a lock another user holds is also passed on
// (after the roll-back): the screen's OK owns the words for those, and
// "5555 : Data Acces:..." would tell the clerk nothing.
//
// The number question of a despatch whose typed number differs from the
// series' next is asked by AskNumberQuestion, before the screen begins its
// transaction; Add uses the recorded answer (none recorded: the generated
// number) and draws the number and the id inside the save. Edit and Delete
// require the document's change counter as it was loaded and step it.
// Read next: StockModel.h (the lines and their children), clsStocks.h (the
// loader), common/NumberStyles.h (the series' styles).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/stock/StockModel.h"
#include "platform/db/Value.h"

namespace veltrano {

class ZRGBL;

// The receipt details of a receipt (table StockInward).
class clsStockInward {
public:
    std::string OutwardDocDate;  // display only, as the two below
    std::string OutwardDocNo;
    std::string OutwardStockID;
    std::string ChallanDate;
    std::string ChallanNo;
    std::string StockID;
    double Freight = 0;
    std::string LRDate;
    std::string LRNo;
    std::string Transporter;
    std::string TransporterName;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
};

// The despatch details of a despatch (table StockOutward).
class clsStockOutward {
public:
    std::string PaymentTerms;
    std::string Bank;
    double PreTaxAmt1 = 0;
    std::string PreTaxDesc1;
    double DiscAmt3 = 0, DiscAmt2 = 0, DiscAmt1 = 0;
    double DiscPercent3 = 0, DiscPercent2 = 0, DiscPercent1 = 0;
    std::string ForwardChargesDesc;
    std::string SalesManCode;
    std::string BrokerCode;
    std::string Remarks;
    double Total = 0;
    double RoundOff = 0;
    double OtherCharges = 0;
    std::string OtherChargesDesc;
    double TotaxValue = 0, TotaxPercent = 0;
    double SurchargeValue = 0, SurchargePercent = 0;
    bool STFormAttached = false;
    std::string STFormDated;
    std::string STFormNo;
    double SalesTaxRate = 0;  // the despatch screen keeps the tax amount here
    double SalesTax = 0;      // and the percentage here
    std::string SalesTaxDesc;
    std::string SalesTaxId;
    double Octroi = 0, OctroiPercent = 0;
    double ForwardCharges = 0, FwdChrgPercent = 0;
    double Discount = 0, DiscPercent = 0;
    double SubTotal = 0;
    std::int32_t Credit = 0;
    std::string OrderDate;
    std::string OrderNo;
    std::int32_t NoOfPkgs = 0;
    std::string Delivery;
    bool HasComDtls = false;
    std::string DODate;
    std::string DONo;
    std::string InwardDocDate;  // display only, as InwardDocNo and TransporterName
    std::string InwardDocNo;
    std::string InwardStockID;
    double Freight = 0;
    std::string LRDate;
    std::string LRNo;
    std::string Transporter;
    std::string StockID;
    std::string TransporterName;

    // Carried for the screens; the saves do not use them.
    veltrano::clsStockOutItemMfgDocs& clsStockOutItemMfgDocs();
    veltrano::clsStockOutItemLots& clsStockOutItemLots();
    veltrano::clsStockOut2Ins& clsStockOut2Ins();

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);

private:
    std::unique_ptr<veltrano::clsStockOutItemMfgDocs> docs_;
    std::unique_ptr<veltrano::clsStockOutItemLots> lots_;
    std::unique_ptr<veltrano::clsStockOut2Ins> links_;
};

class clsStock {
public:
    explicit clsStock(ZRGBL& g);

    // Display values the loader fills.
    std::string ConsigneeTaxType;
    std::string ConsigneeECCNo;
    std::string ConsignorAddress;
    std::string ConsigneeAddress;
    std::string ConsignorType;
    std::string ConsigneeType;
    Value ConsignorName;
    std::string ConsigneeName;
    // The series' numbering settings, loaded by SetDocType.
    std::string FileName;
    bool UseStationery = false;
    std::string NumberFormat;
    std::string NumberStyle;
    bool AutoNumbering = false;
    std::string Consignee;
    std::string Consignor;
    std::string DocDate;  // "dd/MM/yyyy"
    std::string DocNo;
    // The change counter of the stored header, as loaded.
    std::int64_t ChangeCount = 0;

    veltrano::clsStockOutward& clsStockOutward() { return *outward_; }
    veltrano::clsStockInward& clsStockInward() { return *inward_; }
    veltrano::clsStockItems& clsStockItems();
    const std::string& InOut() const { return inOut_; }

    const std::string& DocType() const { return docType_; }
    // Stores the type, sets InOut ("I" for 11-16, "O" for 31-38, else as it
    // was) and loads the series' numbering settings from Par.
    void SetDocType(const std::string& code);
    const std::string& StockID() const { return stockId_; }
    // Stores the key and hands it to both details.
    void SetStockID(const std::string& id);

    // The next number of the series (DocNo itself when the series is not
    // numbered automatically); writes and reserves nothing.
    std::string NewVoucherNo() const;
    // The number offered for a document whose number box was left empty:
    // the series' next one, also where the series is numbered by hand (in
    // its format then, "0000" when it has none), as a note's number is
    // offered; the clerk may type over it.
    std::string ProposedVoucherNo() const;

    // For a despatch whose typed number is neither empty nor the series'
    // next: asks whether to use the generated number, and records the
    // answer for Add. Call before the screen begins its transaction.
    void AskNumberQuestion();

    bool Add();
    bool Edit();
    bool Delete();

private:
    StockDb Db() const;
    void Save(bool adding);
    void WriteLinesAndRecheck(const StockDb& s, bool adding);
    std::string NumberForAdd() const;

    ZRGBL& g_;
    std::string docType_;
    std::string stockId_;
    std::string inOut_;
    bool isComInvNoDiff4ExInv_ = false;
    std::optional<bool> useGenerated_;
    std::unique_ptr<veltrano::clsStockInward> inward_;
    std::unique_ptr<veltrano::clsStockOutward> outward_;
    std::unique_ptr<veltrano::clsStockItems> items_;
};

// The header every loaded or entered document hangs on, keyed by StockID.
class clsStocks : public StockCollection<clsStock> {
public:
    explicit clsStocks(ZRGBL& g) : g_(g) {}
    clsStock& Add(std::string_view sKey) { return Append(std::make_unique<clsStock>(g_), sKey); }
    // Reads the documents of direction `InOut` ("I" receipts, "O"
    // despatches) with that StockID, else with that DocNo, else all of them
    // (the collection is emptied first only then); returns how many were read.
    std::int32_t ReadAll(const std::string& InOut, const std::string& StockID, const std::string& DocNo);

private:
    ZRGBL& g_;
};

}  // namespace veltrano
