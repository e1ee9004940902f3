// The stock receipt's state, fields, lines and totals; the saves are in
// StockInwardSaving.cpp, the display and lookups in StockInwardDisplay.cpp.
#include "app/stock/StockInwardRules.h"

#include <cmath>
#include <map>

#include "app/accounts/ReturnSetOff.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRTRANS.h"
#include "app/purchase/PurchaseBill.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/RegModule.h"
#include "app/stock/LineTerms.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/ExciseDuty.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/daRecord.h"
#include "data/stock/StockDocumentCaptions.h"
#include "platform/grid/GridFormula.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

constexpr const char* kTariffWhere =
    "A product takes its tariff from its class: give the class a tariff in Master > Product > Classification "
    "(a tariff of any trade is added under Master > General, Tax: Excise).";

// Whether a date box still shows the day it was last made to follow: the
// clerk has not set it himself.
bool StillFollows(const std::optional<Date>& shown, const std::optional<Date>& followed) {
    return shown && followed && shown->DateOnly() == followed->DateOnly();
}

constexpr ReceiptKind kKinds[] = {
    {StockDocumentCaption("11"), "11", "0", "GRN", "T0011", "Stock Receipt", 20},
    {StockDocumentCaption("12"), "12", "0", "GRN", "T0012", "Sales Return", 21},
    {StockDocumentCaption("13"), "13", "0", "GRN", "T0013", "MTN Inward", 22},
    {StockDocumentCaption("14"), "14", "0", "GRN", "T0014", "Stock Receipt", 27},
    {StockDocumentCaption("15"), "15", "24", "PV", "T0024", "Stock Receipt", 0},
    {StockDocumentCaption("16"), "16", "25", "SR", "T0025", "Sales Return", 21},
};

std::string RegistryValue(const std::string& key, const char* name) {
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\" + key);
    std::string value = RegModule::ReadRegistryString(h, name);
    RegModule::CloseRegistryKey(h);
    return value;
}

std::optional<Date> DefaultDate(const ZRGBL& g, bool withTime) {
    return ParseDate(DocNoScheme::GetDefaultDocumentDate(g, withTime), withTime ? kDateTimePattern : kDatePattern);
}

int SelectedData(const ComboList& list) {
    return list.selected >= 0 && list.selected < static_cast<int>(list.entries.size())
               ? list.entries[static_cast<std::size_t>(list.selected)].itemData
               : 0;
}

void FillTypes(ComboList& list, std::initializer_list<std::pair<const char*, int>> types) {
    list.Clear();
    list.dropDownList = true;
    for (const auto& [text, index] : types) list.entries.push_back({text, index});
}

bool StoredKey(std::string_view key) { return IsStoredChildId(key); }

}  // namespace

const ReceiptKind* FindReceiptKind(std::string_view caption) {
    for (const ReceiptKind& k : kKinds)
        if (caption == k.caption) return &k;
    return nullptr;
}

const ReceiptKind* ReceiptKindOfBill(std::string_view invoiceType) {
    for (const ReceiptKind& k : kKinds)
        if (invoiceType == k.valueType) return &k;
    return nullptr;
}

const ReceiptKind* ReceiptKindOfDocType(std::string_view docType) {
    for (const ReceiptKind& k : kKinds)
        if (docType == k.code) return &k;
    return nullptr;
}

StockInwardRules::StockInwardRules(ZRGBL& g, std::string caption)
    : g_(g), caption_(std::move(caption)), kind_(FindReceiptKind(caption_)), taxes_(std::make_unique<clsTaxs>(g)) {
    if (!kind_) throw Error(kErrInvalidArgument, kUnexpectedSource, "Not a receipt kind: " + caption_);
    code_ = kind_->code;
    valueType_ = kind_->valueType;
    programId_ = kind_->programId;
    accounts_.dropDownList = true;
    grid_.Lines().Events().change = [this](int col, int row) { CellChanged(col, row); };
    grid_.Lines().Events().buttonClicked = [this](int col, int row) {
        if (clsStockItem* line = LineAt(row); line && openDialog && openDialog(col, row, *line))
            LineChangedByDialog(row);
    };
}

StockInwardRules::~StockInwardRules() = default;

// ---- load, reset, modes ----------------------------------------------------------------

void StockInwardRules::Load() {
    Recordset rs = CompanyDbOf(g_).Query("SELECT \"PerUOMReqd\" FROM \"Par\"");
    perUomReqd_ = !rs.Eof() && rs.Field(0).BoolOr(false);
    rs.Close();
    SetUpDocumentKind();
}

void StockInwardRules::SetUpDocumentKind() {
    ClearReceiptScreen();
    FillPartyTypeLists();
    if (code_ == "15") FillPurchaseAccounts(g_, accounts_);
    if (code_ == "16") FillSalesAccounts(g_, accounts_);
    grid_.SetUpForKind(Valued(), perUomReqd_);
    if (Valued() && accounts_.selected < 0)
        SelectPurchaseAccount(TrimBlanks(RegistryValue("Purchase", "Purchase Account")));
}

void StockInwardRules::FillPartyTypeLists() {
    if (code_ == "11" || code_ == "14" || code_ == "15") {
        FillTypes(consignees_, {{"Godown", 1}, {"Buyer", 8}, {"Consignee", 9}});
        FillTypes(consignors_, {{"Manufacturer", 4}, {"Importer", 5}, {"Supplier", 6}, {"Consignor", 7}});
    } else if (code_ == "12" || code_ == "16") {
        FillTypes(consignees_, {{"Godown", 1}, {"Manufacturer", 4}, {"Importer", 5}, {"Supplier", 6}, {"Consignor", 7}});
        FillTypes(consignors_, {{"Buyer", 8}, {"Consignee", 9}});
    } else {
        FillTypes(consignees_, {{"Godown", 1}});
        FillTypes(consignors_, {{"Godown", 1}});
    }
    ConsigneeTypeChosen(0);
    ConsignorTypeChosen(0);
}

void StockInwardRules::NewStock() {
    stocks_ = std::make_unique<clsStocks>(g_);
    stock_ = &stocks_->Add("");
    stock_->SetDocType(code_);
}

void StockInwardRules::ClearReceiptScreen() {
    NewStock();
    const std::string consignorCode = fields.consignorCode, consignorName = fields.consignorName;
    fields = ReceiptFields{};
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    grid_.Clear();
    lineKeyCounter_ = mfgDocKeyCounter_ = 0;
    pinvId_ = "0";
    bill_.Clear();
    shown_.reset();
    paid_ = false;
    showDetails_ = false;
    fields.docDate = DefaultDate(g_, true);
    if (mode == FormMode::New) {
        if (SelectedData(consignees_) == 1) {
            fields.consigneeCode = RegistryValue("Stock Receipt", "Godown");
            ConsigneeLeft();
        }
        // A remembered type that is no entry of this kind's list leaves the
        // first entry chosen.
        const std::string type = RegistryValue(kind_->registryKey, "ConsignorType");
        const int index = static_cast<int>(std::lround(GridLeadingNumber(type)));
        if (index >= 0 && index < static_cast<int>(consignors_.entries.size())) ConsignorTypeChosen(index);
        fields.consignorCode = RegistryValue(kind_->registryKey, "ConsignorCode");
        ConsignorLeft();
    } else {
        fields.consignorCode = consignorCode;
        fields.consignorName = consignorName;
    }
    if (!fields.rg23d) RG23DClicked(false);
    fields.challanDate = DefaultDate(g_, false);
    fields.invoiceDate = DefaultDate(g_, false);
    billDateFollowed_ = fields.invoiceDate;
    challanDateFollowed_ = fields.challanDate;
    if (Valued() && accounts_.selected < 0)
        SelectPurchaseAccount(TrimBlanks(RegistryValue("Purchase", "Purchase Account")));
    salesTaxId_ = std::string(TrimBlanks(RegistryValue("Purchase", "SalesTaxID")));
    taxes_->Clear();
    tax_ = nullptr;
    if (!salesTaxId_.empty()) {
        ReadTaxHead(salesTaxId_);
        // The default head gives its name, rate and form; its surcharge and
        // turnover tax come with a head chosen from the list.
        if (tax_) fields.stForm = bill_.ShowTaxHead(*tax_, false);
    }
    // A change after the next year exists is refused at OK, in words.
    okEnabled_ = mode == FormMode::New || mode == FormMode::Modify || mode == FormMode::Delete;
}

void StockInwardRules::SetMode(FormMode m) {
    mode = m;
    ClearReceiptScreen();
}

// ---- parties and header fields -------------------------------------------------------------

void StockInwardRules::ConsigneeTypeChosen(int index) {
    consignees_.selected = index;
    if (index < 0) return;
    rg23dOffered_ = SelectedData(consignees_) == 1 && (code_ == "11" || code_ == "15");
    if (!rg23dOffered_ && fields.rg23d) RG23DClicked(false);
}

void StockInwardRules::ConsignorTypeChosen(int index) {
    consignors_.selected = index;
    if (index < 0) return;
    const int type = SelectedData(consignors_);
    bool excise = false, single = false;
    consignorDocCaption_ = "Challan No.";
    if (type == 4 || type == 5) {
        consignorDocCaption_ = "Ex. Inv. No.";
        excise = single = true;
    } else if (type == 6 || type == 7) {
        excise = true;
    }
    excise = excise && fields.rg23d;
    single = single && fields.rg23d;
    const bool leftRegister = rg23dMode_ != "N" && !fields.rg23d;
    rg23dMode_ = fields.rg23d ? (single ? "S" : "M") : "N";
    grid_.ShowForMode(rg23dMode_, excise);
    // Duties the register put on the bill go with it when the receipt
    // leaves the register; typed ones are typed again.
    if (leftRegister && (mode == FormMode::New || mode == FormMode::Modify)) {
        const TotalRows& r = bill_.Rows();
        for (int row : {r.excise, r.eduCess, r.sheCess, r.addlDuty}) bill_.Totals().SetValue(tcol::kAmount, row, 0.0);
    }
    if (rg23dMode_ != "N") {
        ShowReceiptTotals();
    } else {
        CarryDutiesToCharges();
    }
}

void StockInwardRules::SelectConsigneeType(std::string_view partyType) {
    const int wanted = PartyTypeToIndex(partyType);
    for (std::size_t i = 0; i < consignees_.entries.size(); ++i)
        if (consignees_.entries[i].itemData == wanted) return ConsigneeTypeChosen(static_cast<int>(i));
}

void StockInwardRules::SelectConsignorType(std::string_view partyType) {
    const int wanted = PartyTypeToIndex(partyType);
    for (std::size_t i = 0; i < consignors_.entries.size(); ++i)
        if (consignors_.entries[i].itemData == wanted) return ConsignorTypeChosen(static_cast<int>(i));
}

void StockInwardRules::RG23DClicked(bool ticked) {
    fields.rg23d = ticked;
    if (!ticked) fields.rg23dEntryNo.clear();
    if (ticked && !fields.consigneeCode.empty())
        fields.rg23dEntryNo = DocNoScheme::GetNewRG23DEntryNo(g_, fields.consigneeCode);
    ConsignorTypeChosen(consignors_.selected);
}

bool StockInwardRules::ReadParty(bool consignee) {
    std::string& code = consignee ? fields.consigneeCode : fields.consignorCode;
    std::string& name = consignee ? fields.consigneeName : fields.consignorName;
    if (TrimBlanks(code).empty()) {
        code.clear();
        name.clear();
        return false;
    }
    const ComboList& types = consignee ? consignees_ : consignors_;
    if (types.selected < 0) {
        ShowMessage(consignee ? "Please select type of consignee" : "Please select type of consignor",
                    Icon::Information);
        code.clear();
        name.clear();
        focus_ = consignee ? ReceiptFocus::Consignee : ReceiptFocus::Consignor;
        return false;
    }
    const int type = SelectedData(types);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT p.\"PartyCode\", p.\"PartyName\", p.\"Address1\", p.\"Address2\", c.\"AttributeValue\" AS city,"
        " s.\"AttributeValue\" AS state FROM \"PartyMaster\" p"
        " LEFT JOIN \"AttributeDtls\" c ON c.\"AttributeNo\" = p.\"City\""
        " LEFT JOIN \"AttributeDtls\" s ON s.\"AttributeNo\" = p.\"State\""
        " WHERE p.\"PartyCode\" = ? AND p.\"PartyType\" = ?",
        {ToUpperAscii(std::string(TrimBlanks(code))), IndexToPartyType(type)});
    if (rs.Eof()) {
        code.clear();
        name.clear();
        if (consignee) fields.rg23dEntryNo.clear();
        return false;
    }
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    code = text("PartyCode");
    name = text("PartyName");
    if (!consignee || type != 1)
        name += " (" + text("Address1") + ", " + text("Address2") + ", " + text("city") + ", " + text("state") + ")";
    return true;
}

// The code list of the chosen party type; false (after saying so) when no
// type is chosen yet, since a party is only found within its type.
bool StockInwardRules::PartyLookup(bool consignee, CodeNameRequest& request) const {
    const ComboList& types = consignee ? consignees_ : consignors_;
    if (types.selected < 0) {
        ShowMessage(consignee ? "Please select type of consignee" : "Please select type of consignor",
                    Icon::Information);
        return false;
    }
    request = PartyCodesOfType(IndexToPartyType(SelectedData(types)));
    return true;
}

CodeNameRequest StockInwardRules::TransporterLookup() const { return PartyCodesOfType("TR"); }

void StockInwardRules::ConsigneeLeft() {
    if (ReadParty(true) && fields.rg23d)
        fields.rg23dEntryNo = DocNoScheme::GetNewRG23DEntryNo(g_, fields.consigneeCode);
}

void StockInwardRules::ConsignorLeft() { ReadParty(false); }

void StockInwardRules::TransporterLeft() {
    if (fields.transporterCode.empty()) return;
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ? AND \"PartyType\" = 'TR'",
        {fields.transporterCode});
    fields.transporterCode = rs.Eof() ? std::string() : rs["PartyCode"].TextOr("");
    fields.transporterName = rs.Eof() ? std::string() : rs["PartyName"].TextOr("");
}

// A text that is not wholly a number is no freight (0.00), never its leading
// digits.
void StockInwardRules::FreightLeft() { fields.freight = FormatNumber(PlainNumber(fields.freight).value_or(0), "0.00"); }

void StockInwardRules::InvoiceDateLeft() {
    if (mode != FormMode::New && mode != FormMode::Modify) return;
    if (fields.invoiceDate && StillFollows(fields.challanDate, challanDateFollowed_)) {
        fields.challanDate = fields.invoiceDate->DateOnly();
        challanDateFollowed_ = fields.challanDate;
    }
    // A bill date the clerk set himself stays when the receipt's date moves.
    if (fields.invoiceDate && billDateFollowed_ && fields.invoiceDate->DateOnly() != billDateFollowed_->DateOnly())
        billDateFollowed_.reset();
}

void StockInwardRules::DateLeft() {
    if (mode == FormMode::New && fields.docDate) {
        const Date day = fields.docDate->DateOnly();
        if (StillFollows(fields.invoiceDate, billDateFollowed_)) {
            fields.invoiceDate = day;
            billDateFollowed_ = day;
        }
        if (StillFollows(fields.challanDate, challanDateFollowed_)) {
            fields.challanDate = fields.invoiceDate ? fields.invoiceDate->DateOnly() : day;
            challanDateFollowed_ = fields.challanDate;
        }
    }
    if (mode != FormMode::New || !TrimBlanks(fields.docNo).empty() || !fields.docDate) return;
    stock_->DocDate = FormatDate(*fields.docDate, kDatePattern);
    fields.docNo = stock_->NewVoucherNo();
    if (Valued()) fields.voucherNo = ZRTRANS::GetNewVoucherNo(g_, *fields.docDate, VoucherType(), true);
}

std::string StockInwardRules::FindDuplicateChallan() const {
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT s.\"DocNo\", s.\"DocDate\" FROM \"Stock\" s INNER JOIN \"StockInward\" w ON w.\"StockID\" = s.\"StockID\""
        " WHERE s.\"Consignor\" = ? AND w.\"ChallanNo\" = ? AND w.\"ChallanDate\" >= ? AND w.\"ChallanDate\" < ?"
        " AND s.\"StockID\" <> ?",
        {fields.consignorCode, fields.challanNo, DateValue(g_.gFYFrom.DateOnly()),
         DateValue(g_.gFYTo.DateOnly().AddDays(1)), stock_->StockID()});
    if (rs.Eof()) return {};
    return rs["DocNo"].TextOr("") + " dt " + FormatDate(ReadDate(rs["DocDate"]), kDatePattern);
}

bool StockInwardRules::ChallanLeft() {
    const std::string found = FindDuplicateChallan();
    if (found.empty()) return true;
    ShowMessage("This challan is already recorded.\r\nInward No: " + found, Icon::Information);
    fields.challanNo.clear();
    focus_ = ReceiptFocus::ChallanNo;
    return false;
}

// ---- the bill -------------------------------------------------------------------------------

void StockInwardRules::AccountChosen(int index) {
    accounts_.selected = index;
    purchaseAccount_ = index >= 0 && index < static_cast<int>(accounts_.entries.size())
                           ? AccountCodeOfEntry(accounts_.entries[static_cast<std::size_t>(index)].text)
                           : std::string();
}

void StockInwardRules::ReloadAccounts() {
    const std::string chosen = purchaseAccount_;
    if (code_ == "15") FillPurchaseAccounts(g_, accounts_);
    if (code_ == "16") FillSalesAccounts(g_, accounts_);
    if (!chosen.empty()) SelectPurchaseAccount(chosen);
}

void StockInwardRules::SelectPurchaseAccount(std::string_view code) {
    for (std::size_t i = 0; i < accounts_.entries.size(); ++i)
        if (AccountCodeOfEntry(accounts_.entries[i].text) == code) return AccountChosen(static_cast<int>(i));
}

void StockInwardRules::ReadTaxHead(std::string_view taxId) {
    taxes_->Clear();
    taxes_->ReadAll(taxId, 0);
    tax_ = taxes_->Count() > 0 ? &taxes_->Item(std::size_t{1}) : nullptr;
}

void StockInwardRules::TaxHeadChosen(std::string_view taxId) {
    salesTaxId_ = std::string(taxId);
    ReadTaxHead(taxId);
    if (tax_) fields.stForm = bill_.ShowTaxHead(*tax_, true);
}

bool StockInwardRules::AccountLeft() {
    if (fields.account.empty()) {
        fields.accountName.clear();
        return true;
    }
    fields.account = ToUpperAscii(fields.account);
    const std::optional<BillParty> found = ReadBillParty(g_, fields.account, valueType_ == "25");
    if (!found) {
        ShowMessage("Party Code Not Valid", Icon::None);
        fields.account.clear();
        fields.accountName.clear();
        return false;
    }
    fields.accountName = found->title + " (" + found->address + ")";
    return true;
}

void StockInwardRules::CreditLeft() {
    const double days = std::round(GridLeadingNumber(fields.credit));
    fields.credit = FormatNumber(days, "#0");
    fields.dueDate = DueDateText(fields.invoiceDate, days);
}

void StockInwardRules::AmtToPayLeft() { fields.amtToPay = TidiedAmountToPay(fields.amtToPay); }

std::string StockInwardRules::PaymentDetails() const {
    if (fields.voucherNo.empty()) return {};
    return BillPaymentDetails(g_, fields.voucherNo, fields.invoiceNo, fields.invoiceDate);
}

// ---- lines ----------------------------------------------------------------------------------

clsStockItem* StockInwardRules::LineAt(int row) {
    if (row < 1 || row > grid_.LastLine()) return nullptr;
    const std::string key = grid_.Text(ircol::kKey, row);
    return key.empty() ? nullptr : stock_->clsStockItems().Find(key);
}

std::string StockInwardRules::NewLineKey() { return std::to_string(++lineKeyCounter_); }

clsStockItem& StockInwardRules::NewLine(int row) {
    const std::string key = NewLineKey();
    grid_.Put(ircol::kKey, row, key);
    clsStockItem& line = stock_->clsStockItems().Add(key);
    line.AEDStatus = kToAdd;
    if (rg23dMode_ == "S") {
        const std::string docKey = std::to_string(++mfgDocKeyCounter_);
        line.clsStockItemMfgDocs().Add(docKey).StockMfgDocId = docKey;
    }
    return line;
}

void StockInwardRules::LineChangedByDialog(int row) {
    if (clsStockItem* line = LineAt(row); line && line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
    ShowReceiptTotals();
}

void StockInwardRules::ApplyLotCells(int row, std::string_view method) {
    GridModel& m = grid_.Lines();
    if (method == "N") {
        m.SetLocked(ircol::kLotType, row, true);
        m.SetLocked(ircol::kLotNo, row, true);
        grid_.Put(ircol::kLotType, row, "");
        grid_.Put(ircol::kLotNo, row, "NA");
    } else if (method == "B" || method == "S") {
        m.SetLocked(ircol::kLotType, row, false);
        m.SetLocked(ircol::kLotNo, row, false);
        grid_.Put(ircol::kLotNo, row, "");
    }
}

bool StockInwardRules::FillLineFromItem(int row, std::string_view itemCode) {
    const bool calc = grid_.Lines().AutoCalc();
    grid_.Lines().SetAutoCalc(false);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT m.\"ItemCode\", m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\", m.\"UnitAssVal\","
        " m.\"PurchasePrice\", m.\"PurchasePricePerUOM\", c.\"LotwiseStkMgmt\", e.\"ExciseId\", e.\"ExTariffHeading\","
        " e.\"ExDutyPercent\", e.\"ExDutyEduCess\", e.\"SHEduCessPercent\" FROM \"ItemMaster\" m"
        " INNER JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\""
        " LEFT JOIN \"ExciseMaster\" e ON e.\"ExciseId\" = c.\"ExciseID\" WHERE m.\"ItemCode\" = ?",
        {ToUpperAscii(std::string(TrimBlanks(itemCode)))});
    auto clearRow = [&] {
        for (int c : {ircol::kItemCode, ircol::kName, ircol::kBasicSpecs, ircol::kAddlSpecs, ircol::kUnit})
            grid_.Put(c, row, "");
        grid_.Put(ircol::kBalQty, row, "0");
        grid_.Put(ircol::kUnitAV, row, "0");
        grid_.Lines().SetActiveCell(ircol::kItemCode, row);
        grid_.Lines().SetAutoCalc(calc);
    };
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        clearRow();
        return false;
    }
    if (fields.rg23d && rs["ExciseId"].IsNull()) {
        // Said with where the tariff is given: a trade the wizard brought no
        // tariff for is no dead end.
        ShowMessage("Item Code does not have a valid Excise Tariff Classification assigned!\r\n" + std::string(kTariffWhere),
                    Icon::Exclamation);
        clearRow();
        grid_.Put(ircol::kPer, row, "1");
        return false;
    }
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    auto num = [&](const char* f) { return NumberText(rs[f].DoubleOr(0)); };
    const std::string code = text("ItemCode");
    grid_.Put(ircol::kItemCode, row, code);
    grid_.Put(ircol::kName, row, text("ItemDesc"));
    grid_.Put(ircol::kBasicSpecs, row, text("BasicSpecs"));
    grid_.Put(ircol::kAddlSpecs, row, text("AddlSpecs"));
    // What the receiving godown held on the receipt's day: stock elsewhere,
    // or received or sent after the day, is none of this receipt's.
    const std::string godown = SelectedData(consignees_) == 1 ? std::string(TrimBlanks(fields.consigneeCode)) : "";
    const double inHand = fields.docDate ? GetStockInHandOn(g_, code, godown, *fields.docDate)
                                         : GetStockInHand(g_, code, 1, godown);
    grid_.Put(ircol::kBalQty, row, FormatNumber(inHand, "0.00"));
    grid_.Put(ircol::kTariffHeading, row, text("ExTariffHeading"));
    grid_.Put(ircol::kPer, row, num("PurchasePricePerUOM"));
    grid_.Put(ircol::kUnit, row, text("UOM"));
    grid_.Put(ircol::kUnitAV, row, num("UnitAssVal"));
    grid_.Put(ircol::kDutyPercent, row, num("ExDutyPercent"));
    grid_.Put(ircol::kEduCessPercent, row, num("ExDutyEduCess"));
    grid_.Put(ircol::kTariffId, row, rs["ExciseId"].IsNull() ? std::string() : num("ExciseId"));
    grid_.Put(ircol::kRate, row, num("PurchasePrice"));
    grid_.Put(ircol::kSHECessPercent, row, num("SHEduCessPercent"));
    if (valueType_ == "25") ProposeReturnTerms(row, code);
    const std::string method = text("LotwiseStkMgmt");
    if (clsStockItem* line = LineAt(row)) line->LotwiseStkMgmt = method;
    ApplyLotCells(row, method);
    grid_.Lines().SetAutoCalc(calc);
    return true;
}

// A buyer's goods come back at what he was charged for them: the line of
// the item on the invoice the return names (the bill number is the
// invoice's), else on the newest invoiced despatch of it to him up to the
// return's day, the despatches a return naming no invoice stands on. The
// item's purchase price is what the goods cost, not what he paid.
void StockInwardRules::ProposeReturnTerms(int row, const std::string& itemCode) {
    Connection& db = CompanyDbOf(g_);
    const Date day = fields.docDate.value_or(g_.gFYTo);
    std::optional<LineTerms> terms = InvoicedTerms(db, fields.invoiceNo, g_.gYearCode, fields.account, itemCode, day);
    if (!terms) terms = LastSaleTerms(db, fields.consignorCode, itemCode, day);
    if (!terms) return;
    grid_.Put(ircol::kPer, row, NumberText(terms->per));
    // What the invoice's charges page took off or added before the tax was
    // charged on this line too: the return's rate carries its share, so the
    // whole return credits the invoice's value and tax. The rate keeps the
    // precision the share needs (the save stores it so), so a return of
    // many units does not drift from the invoice by a paisa.
    const bool spread = terms->ProposesShare();
    grid_.Put(ircol::kRate, row, NumberText(spread ? terms->ShareRate() : terms->RateWithLevies()));
    grid_.Put(ircol::kDisc, row, NumberText(spread ? 0 : terms->discPercent));
    // The invoice's tax head, while the return has none.
    if (!terms->taxId.empty() && TrimBlanks(salesTaxId_).empty()) TaxHeadChosen(terms->taxId);
}

void StockInwardRules::ItemPicked(int row, std::string_view itemCode) {
    if (mode != FormMode::New && mode != FormMode::Modify) return;
    const bool entry = row == grid_.EntryRow();
    if (grid_.Text(ircol::kKey, row).empty()) NewLine(row);
    if (entry) grid_.Lines().SetMaxRows(grid_.Lines().MaxRows() + 1);
    grid_.Put(ircol::kItemCode, row, std::string(itemCode));
    FillLineFromItem(row, itemCode);
    grid_.Lines().SetActiveCell(ircol::kQty, row);
    // A stored line given another item is written again by the save; left
    // unmarked it kept its old item while the save said it was updated.
    if (clsStockItem* line = LineAt(row); line && line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
}

void StockInwardRules::CellChanged(int col, int row) {
    using namespace ircol;
    if (row < 1 || filling_) return;
    if (col == kItemCode) {
        if (row == grid_.EntryRow()) {
            // The entry row's cell left as empty as it came (Tab past the
            // last line, then OK) starts no line the save would refuse.
            if (TrimBlanks(grid_.Text(kItemCode, row)).empty()) return;
            NewLine(row);
            grid_.Lines().SetMaxRows(grid_.Lines().MaxRows() + 1);
        }
        FillLineFromItem(row, grid_.Text(kItemCode, row));
    } else if (col == kAmount) {
        ComputeTotals();
    } else if (col == kDuty || col == kDutyRoundOff || col == kEduCess || col == kEduCessRoundOff || col == kSHECess ||
               col == kSHECessRoundOff || col == kAddlDutyUnit) {
        ShowReceiptTotals();
    } else if (col == kLotType) {
        if (row == grid_.EntryRow()) {
            grid_.Put(kLotType, row, "");
            return;
        }
        LotTypeChanged(row);
    }
    // What a formula recomputes is no change of the clerk's.
    if (col == kAmount || col == kGrossAV || col == kDuty || col == kEduCess || col == kSHECess) return;
    if (clsStockItem* line = LineAt(row); line && line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
}

void StockInwardRules::LotTypeChanged(int row) {
    clsStockItem* line = LineAt(row);
    if (!line) return;
    clsStockItemLots& lots = line->clsStockItemLots();
    const bool many = grid_.Text(ircol::kLotType, row) == "Many";
    if (!many) {
        grid_.LotNoAsButton(row, false);
        if (lots.Count() == 0) {
            clsStockItemLot& lot = lots.Add("O");
            lot.StockLotID = "O";
            lot.Quantity = grid_.Number(ircol::kQty, row);
            lot.AEDStatus = kToAdd;
            return;
        }
        // The first lot not deleted stays as the line's one lot; the rest go.
        bool kept = false;
        std::vector<std::string> drop;
        for (std::int32_t i = 1; i <= lots.Count(); ++i) {
            clsStockItemLot& lot = lots.Item(static_cast<std::size_t>(i));
            if (!kept) {
                if (lot.AEDStatus == kToDelete) continue;
                kept = true;
                grid_.Put(ircol::kLotNo, row, lot.LotNo);
                lot.Quantity = grid_.Number(ircol::kQty, row);
                continue;
            }
            if (StoredKey(lot.StockLotID))
                lot.AEDStatus = kToDelete;
            else
                drop.push_back(lots.KeyAt(static_cast<std::size_t>(i)));
        }
        for (const std::string& key : drop) lots.Remove(key);
        return;
    }
    grid_.LotNoAsButton(row, true);
    if (lots.Count() == 0) {
        clsStockItemLot& lot = lots.Add("O");
        lot.StockLotID = "O";
        lot.LotNo = grid_.Text(ircol::kLotNo, row);
        lot.Quantity = grid_.Number(ircol::kQty, row);
        lot.AEDStatus = kToAdd;
    } else if (lots.Count() == 1) {
        clsStockItemLot& lot = lots.Item(std::size_t{1});
        lot.Quantity = grid_.Number(ircol::kQty, row);
        lot.LotNo = grid_.Text(ircol::kLotNo, row);
        lot.AEDStatus = StoredKey(lot.StockLotID) ? kToEdit : kToAdd;
    }
    if (openDialog && openDialog(ircol::kLotNo, row, *line)) LineChangedByDialog(row);
}

void StockInwardRules::AddRowAt(int row) {
    if (row < 1 || row > grid_.EntryRow()) row = grid_.EntryRow();
    grid_.InsertLineAt(row);
    NewLine(row);
    grid_.Lines().SetActiveCell(ircol::kItemCode, row);
}

void StockInwardRules::DeleteRowAt(int row) {
    if (row < 1 || row >= grid_.EntryRow()) {
        grid_.Lines().SetActiveCell(ircol::kItemCode, grid_.EntryRow());
        return;
    }
    const std::string key(TrimBlanks(grid_.Text(ircol::kKey, row)));
    if (!key.empty()) {
        if (StoredKey(key)) {
            if (clsStockItem* line = stock_->clsStockItems().Find(key)) line->AEDStatus = kToDelete;
        } else if (stock_->clsStockItems().Find(key)) {
            stock_->clsStockItems().Remove(key);
        }
    }
    grid_.DeleteLineAt(row);
    grid_.Lines().SetActiveCell(ircol::kItemCode, row);
    ShowReceiptTotals();
    ComputeTotals();
}

// ---- totals ---------------------------------------------------------------------------------

void StockInwardRules::ComputeTotals() {
    double amount = 0;
    for (int row = 1; row <= grid_.LastLine(); ++row) amount += grid_.Number(ircol::kAmount, row);
    bill_.FeedSubTotal(GridLeadingNumber(FormatNumber(amount, "0.00")));
}

void StockInwardRules::ComputeValuationRates() {
    using namespace ircol;
    const TotalRows& r = bill_.Rows();
    SpreadValuationRates(grid_.Lines(), grid_.LastLine(),
                         {kQty, kPer, kRate, kDisc, kAmount, kAfterDiscRate, kBeforeTaxRate, kAfterTaxRate, kNetRate},
                         bill_.TotalCell(tcol::kQualifying, r.subTotal), bill_.TotalCell(tcol::kTotal, r.octroi),
                         bill_.TotalCell(tcol::kTotal, r.salesTax), bill_.GrandTotal());
}

void StockInwardRules::ShowReceiptTotals() {
    using namespace ircol;
    double duty = 0, cess = 0, gav = 0, qty = 0, addl = 0, she = 0;
    if (rg23dMode_ == "N" || rg23dMode_ == "S") {
        for (int row = 1; row <= grid_.LastLine(); ++row) {
            auto n = [&](int col) { return grid_.Number(col, row); };
            qty += n(kQty);
            // The amounts the row's cells show, worked out as a manufacturer's
            // document works them out, each rounded once.
            const ExciseDuty d = WorkOutExciseDuty({n(kQty), n(kUnitAV), n(kPFCharges), n(kDutyPercent),
                                                    n(kEduCessPercent), n(kSHECessPercent), n(kAddlDutyUnit),
                                                    n(kDutyRoundOff), n(kEduCessRoundOff), n(kSHECessRoundOff)});
            const auto add = [](double& sum, double amount) { sum = FromPaise(ToPaise(sum) + ToPaise(amount)); };
            add(duty, d.excise);
            add(cess, d.eduCess);
            gav += n(kGrossAV);
            add(addl, d.addlDuty);
            add(she, d.sheCess);
        }
    } else {
        for (auto& line : stock_->clsStockItems()) {
            if (line.AEDStatus == kToDelete) continue;
            clsStockItemMfgDocs& docs = line.clsStockItemMfgDocs();
            duty += docs.TotalExDuty();
            cess += docs.TotalEduCess();
            gav += docs.TotalGAV();
            qty += docs.TotalSuppQty();
            addl += docs.TotalAddlDuty1UnitVal();
            she += docs.TotalSHEduCessDuty();
        }
    }
    fields.totalQty = FormatNumber(qty, "0.00");
    if (rg23dMode_ == "N") return;
    fields.totalDuty = FormatNumber(duty, "0.000");
    fields.eduCess = FormatNumber(cess, "0.000");
    fields.totalGAV = FormatNumber(gav, "0.000");
    fields.shEduCess = FormatNumber(she, "0.000");
    fields.addlDuty = FormatNumber(addl, "0.00");
    CarryDutiesToCharges();
}

// A receipt in the register works its duties out line by line; its bill
// charges the same duties, each on its own row, so the total and the
// supplier's payable hold them without their being typed again. Those rows
// are then the register's and cannot be typed over; outside the register
// they are typed, as any other charge. A stored receipt shown for Inquiry or
// Delete keeps the amounts it was saved with.
void StockInwardRules::CarryDutiesToCharges() {
    const TotalRows& r = bill_.Rows();
    GridModel& totals = bill_.Totals();
    const bool register_ = rg23dMode_ != "N";
    for (int row : {r.excise, r.eduCess, r.sheCess, r.addlDuty}) totals.SetLocked(tcol::kAmount, row, register_);
    if (!Valued() || !register_ || (mode != FormMode::New && mode != FormMode::Modify)) return;
    const std::pair<int, const std::string*> duties[] = {{r.excise, &fields.totalDuty},
                                                         {r.eduCess, &fields.eduCess},
                                                         {r.sheCess, &fields.shEduCess},
                                                         {r.addlDuty, &fields.addlDuty}};
    for (const auto& [row, text] : duties) {
        // The rules' own figures, formatted above; read whole.
        const double paise = RoundPaiseHalfAway(PlainNumber(*text).value_or(0));
        if (CompareAmounts(bill_.TotalCell(tcol::kAmount, row), paise) != 0) totals.SetValue(tcol::kAmount, row, paise);
    }
}

// ---- checks -----------------------------------------------------------------------------------

bool StockInwardRules::Refuse(const std::string& text, ReceiptFocus focus, bool warning) {
    ShowMessage(text, warning ? Icon::Exclamation : Icon::Information);
    focus_ = focus;
    return false;
}

bool StockInwardRules::ValidateReceipt() {
    focus_ = ReceiptFocus::None;
    if (mode == FormMode::Modify && g_.gUserLevel == 0)
        return Refuse("You are not authorised to change the transaction.", ReceiptFocus::None, true);
    if (fields.docNo.empty() && !stock_->AutoNumbering) return Refuse("Inward No. cannot be blank", ReceiptFocus::DocNo);
    if (!fields.docDate) return Refuse("Material Receipt Date cannot be blank", ReceiptFocus::DocDate);
    const Date day = fields.docDate->DateOnly();
    if (day < g_.gFYFrom.DateOnly() || day > g_.gFYTo.DateOnly())
        return Refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText(), ReceiptFocus::DocDate);
    if (code_ == "15") {
        if (fields.invoiceDate && fields.invoiceDate->DateOnly() > day)
            return Refuse("Consignor's Invoice Date cannot be greater than Purchase Voucher Date",
                          ReceiptFocus::InvoiceDate);
        if (fields.challanDate && fields.invoiceDate && fields.challanDate->DateOnly() > fields.invoiceDate->DateOnly())
            return Refuse("Consignor's Challan Date cannot be greater than Consignor's Invoice Date",
                          ReceiptFocus::ChallanDate);
    }
    if (code_ == "13" && fields.outwardRefNo.empty())
        return Refuse("MTN Outward No. cannot be blank", ReceiptFocus::OutwardRef);
    // A buyer's return may name no invoice: it then stands on his despatches
    // up to its day. A supplier's bill always has its number.
    if (valueType_ == "24" && fields.invoiceNo.empty())
        return Refuse("Invoice Number cannot be blank", ReceiptFocus::InvoiceNo);
    if (Valued() && accounts_.selected < 0)
        return Refuse("Please select a Purchase Account Number", ReceiptFocus::PurchaseAccount);
    if (fields.consigneeCode.empty()) return Refuse("Consignee cannot be blank", ReceiptFocus::Consignee);
    if (fields.consignorCode.empty()) return Refuse("Consignor cannot be blank", ReceiptFocus::Consignor);
    // The box is captioned by the consignor's kind; the refusal names the
    // caption the clerk sees.
    if (fields.challanNo.empty())
        return Refuse(consignorDocCaption_ == "Ex. Inv. No." ? "Consignor's Excise Invoice No. (Ex. Inv. No.) cannot be blank"
                                                             : "Consignor's Challan No. cannot be blank",
                      ReceiptFocus::ChallanNo);
    if (!fields.challanDate) return Refuse("Consignor's Challan Date cannot be blank", ReceiptFocus::ChallanDate);
    if (fields.challanDate->DateOnly() > day)
        return Refuse("Consignor's Challan Date cannot be greater than Material Inward Date", ReceiptFocus::ChallanDate);
    // Rows the row button or a Tab past the last line made and left empty
    // are no lines.
    for (int row = grid_.LastLine(); row >= 1; --row) {
        if (!TrimBlanks(grid_.Text(ircol::kItemCode, row)).empty()) break;
        const std::string qty(TrimBlanks(grid_.Text(ircol::kQty, row)));
        if (!qty.empty() && PlainNumber(qty).value_or(1) != 0) break;
        if (StoredKey(std::string(TrimBlanks(grid_.Text(ircol::kKey, row))))) break;
        DeleteRowAt(row);
    }
    if (grid_.LastLine() < 1) return Refuse("Stock Receipt should contain at least one item.", ReceiptFocus::Grid);
    const GridModel& m = grid_.Lines();
    using namespace ircol;
    for (int row = 1; row <= grid_.LastLine(); ++row) {
        const std::string n = std::to_string(row);
        auto fail = [&](const std::string& text, int col, bool warning = false) {
            grid_.Lines().SetActiveCell(col, row);
            return Refuse(text, ReceiptFocus::Grid, warning);
        };
        const bool lotManaged = !m.IsLocked(kLotType, row);
        const std::string lotType = grid_.Text(kLotType, row);
        const bool lotNoBlank = TrimBlanks(grid_.Text(kLotNo, row)).empty();
        if (grid_.Text(kItemCode, row).empty()) return fail("Please Enter A Valid Item Code In Row " + n, kItemCode);
        if (grid_.Number(kQty, row) == 0) return fail("Quantity cannot be zero. Row No. :" + n, kQty);
        if (rg23dMode_ == "S") {
            if (grid_.Number(kUnitAV, row) == 0) return fail("Unit Assessable Value cannot be zero. Row No. :" + n, kUnitAV);
            if (grid_.Number(kDutyPercent, row) == 0) return fail("Duty Percent cannot be zero. Row No. :" + n, kDutyPercent);
            if (lotType.empty() && lotManaged) return fail("Lot No cannot be blank. Row No. :" + n, kLotType);
            if (lotType == "One" && lotNoBlank) return fail("Lot No cannot be blank. Row No. :" + n, kLotNo);
        }
        if (rg23dMode_ != "M" && lotManaged) {
            clsStockItem* line = LineAt(row);
            // A "One" row carries its one lot in the grid; the save writes it.
            const double lots = lotType == "One" ? grid_.Number(kQty, row)
                                : line      ? line->clsStockItemLots().TotalQuantity()
                                            : 0;
            if (lots != grid_.Number(kQty, row))
                return fail("Lot Break does not match with Item Quantity. Row No. :" + n, kKey);
            if (lotType == "One" && lotNoBlank) return fail("Lot No cannot be blank. Row No. :" + n, kLotNo);
        }
        if (fields.rg23d && TrimBlanks(grid_.Text(kTariffId, row)).empty())
            return fail("Item in Row No. :" + n + " does not have Excise Tariff assigned!\r\n" + kTariffWhere, kItemCode,
                        true);
        // A Per of 0 would divide the stored base rate by zero.
        if (Valued() && (grid_.Number(kRate, row) <= 0 || grid_.Number(kPer, row) <= 0))
            return fail("Item in Row No. :" + n + " does not have valid rate!", grid_.Number(kRate, row) <= 0 ? kRate : kPer,
                        true);
    }
    if (valueType_ == "25" && !ReturnWithinInvoice()) return false;
    if (Valued() && TrimBlanks(salesTaxId_).empty()) return Refuse("Please select a valid Sales Tax", ReceiptFocus::TaxHead);
    if (Valued() && TrimBlanks(fields.account).empty())
        return Refuse("Please select a valid Creditor A/c.", ReceiptFocus::Account);
    if (Valued() && !StoredAmountToPay(fields.amtToPay))
        return Refuse("Please Enter Valid Amt To Pay", ReceiptFocus::AmtToPay);
    return true;
}

// A buyer returns no more of an item than the invoice his return names sold
// him, less what his other returns naming it brought back: the credit
// would else pass the invoice and the stock rise by goods never sold. An
// invoice whose lines this year does not hold (one carried from an earlier
// year) is not counted against.
bool StockInwardRules::ReturnWithinInvoice() {
    Connection& db = CompanyDbOf(g_);
    const std::vector<ReturnSetOff::BillRef> named =
        ReturnSetOff::InvoicesNamed(db, fields.account, fields.invoiceNo, fields.docDate->DateOnly());
    if (named.empty()) return true;
    const ReturnSetOff::BillRef& invoice = named.front();
    std::map<std::string, double> sold, before, now;
    for (Recordset rs = db.Query("SELECT si.\"ItemCode\" AS item, SUM(d.\"Quantity\") AS qty FROM \"InvoiceDetail\" d"
                                 " INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemId\""
                                 " WHERE d.\"InvoiceNo\" = ? AND d.\"Year\" = ? GROUP BY si.\"ItemCode\"",
                                 {invoice.number, invoice.year});
         !rs.Eof(); rs.MoveNext())
        sold[ToUpperAscii(TrimBlanks(rs["item"].TextOr("")))] += rs["qty"].DoubleOr(0);
    if (sold.empty()) return true;
    const std::string self = shown_ ? shown_->voucherNo : std::string();
    for (Recordset rs = db.Query(
             "SELECT si.\"ItemCode\" AS item, SUM(pd.\"Quantity\") AS qty FROM \"PurchaseHeader\" ph"
             " INNER JOIN \"PurchaseDetail\" pd ON pd.\"PNumber\" = ph.\"PNumber\" AND pd.\"Year\" = ph.\"Year\""
             " INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = pd.\"StockItemID\""
             " WHERE ph.\"InvoiceType\" = '25' AND ph.\"PartyCode\" = ? AND ph.\"InvoiceNo\" = ?"
             " AND NOT (ph.\"PNumber\" = ? AND ph.\"Year\" = ?) GROUP BY si.\"ItemCode\"",
             {fields.account, invoice.number, self, static_cast<long long>(g_.gYearCode)});
         !rs.Eof(); rs.MoveNext())
        before[ToUpperAscii(TrimBlanks(rs["item"].TextOr("")))] += rs["qty"].DoubleOr(0);
    for (int row = 1; row <= grid_.LastLine(); ++row) {
        const std::string item = ToUpperAscii(TrimBlanks(grid_.Text(ircol::kItemCode, row)));
        now[item] += grid_.Number(ircol::kQty, row);
        const double left = sold[item] - before[item];
        if (CompareAmounts(now[item], left) <= 0) continue;
        grid_.Lines().SetActiveCell(ircol::kQty, row);
        return Refuse("Item in Row No. :" + std::to_string(row) + " is returned beyond what Invoice No. " +
                          invoice.number + " sold: " + FormatNumber(sold[item], "0.00") + " sold, " +
                          FormatNumber(before[item], "0.00") + " returned before, " + FormatNumber(now[item], "0.00") +
                          " on this return. Nothing was saved.",
                      ReceiptFocus::Grid, true);
    }
    return true;
}

}  // namespace veltrano
