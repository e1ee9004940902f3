/*
 * Turns the company's stored row (ParValues) and the global settings rows into named control
 * states, applies the dependencies between the controls, and turns the states back into a row for
 * saving. The constant tables come first: BuildSeries and BuildSpecs expand them once, and the
 * constructor makes one state per control spec, found by the control's name. SetChecked, Choose,
 * Type and Leave take the user's actions and run the numbering rules that hang on them. Loading
 * goes through the same rules, so ticks and styles must be set before the stored texts, which the
 * rules would otherwise overwrite. Save writes the company row first and the global settings in a
 * second step, whose failure leaves the company row saved.
 */
#include "app/settings/ParameterRules.h"

#include <cmath>
#include <filesystem>

#include "app/core/AdministratorSession.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

constexpr const char* kSource = "Parameter";

// ---- the tree ----

constexpr SettingsNode kTree[] = {
    {"Company Settings", "", kBlankPanel},
    {"Company", "Company Settings", kBlankPanel},
    {"Name", "Company", 0},
    {"Address", "Company", 1},
    {"Contact", "Company", 2},
    {"Financial Year", "Company Settings", 3},
    {"Taxes & Levies", "Company Settings", kBlankPanel},
    {"Sales Tax", "Taxes & Levies", kBlankPanel},
    {"Local", "Sales Tax", 4},
    {"Central", "Sales Tax", 5},
    {"Excise", "Taxes & Levies", kBlankPanel},
    {"Registration", "Excise", 6},
    {"Range", "Excise", 7},
    {"Division", "Excise", 8},
    {"Collectorate", "Excise", 9},
    {"Income Tax", "Taxes & Levies", 10},
    {"Service Tax", "Taxes & Levies", 11},
    {"Master", "Company Settings", kBlankPanel},
    {"Item", "Master", 12},
    {"Party", "Master", 13},
    {"Purchase", "Company Settings", 30},
    {"Purchase Order", "Purchase", 14},
    {"Sales", "Company Settings", 29},
    {"Quotation", "Sales", 15},
    {"Sales Order", "Sales", 16},
    {"Excise Invoice", "Sales", 17},
    {"Sales Memo", "Sales", 18},
    {"Invoice", "Sales", 19},
    {"Stock Receipt", "Company Settings", kBlankPanel},
    {"GRN Fresh", "Stock Receipt", 20},
    {"GRN Return", "Stock Receipt", 21},
    {"Discrepancy Memo", "Stock Receipt", 27},
    {"MTN Inward", "Stock Receipt", 22},
    {"Stock Dispatch", "Company Settings", kBlankPanel},
    {"Delivery Challan", "Stock Dispatch", 23},
    {"Return to Vendor", "Stock Dispatch", 24},
    {"MTN Outward", "Stock Dispatch", 28},
    {"Loans", "Company Settings", kBlankPanel},
    {"Interest", "Loans", 25},
    {"Global Settings", "Company Settings", 31},
};

// ---- text boxes and check boxes bound to one column each ----

struct TextBinding {
    // Becomes part of the control's name, as in "txtParameter(20)", which is the key of its state,
    // so two entries must not share a number. Save refers to the company name by its number 20.
    int index;  // txtParameter(index)
    std::string_view column;
    int panel;
    std::string_view label;
    int maxLength;
};

constexpr TextBinding kTexts[] = {
    {20, "name", 0, "Name", 0},
    {0, "address1", 1, "Address", 0},
    {1, "address2", 1, "", 0},
    {27, "City", 1, "City", 50},
    // The company's state: the party master starts a new party in it.
    {29, "State", 1, "State", 50},
    {3, "telephone", 2, "Telephone", 0},
    {4, "telex", 2, "Telex", 0},
    {5, "Fax", 2, "Fax", 0},
    {23, "email", 2, "Email", 100},
    {7, "SalesTaxReg", 4, "LST No.", 75},
    {2, "SalesTaxAuthNo", 4, "LST Auth. No.", 75},
    {26, "VATTIN", 4, "VAT TIN", 50},
    {21, "CSalesTaxreg", 5, "CST No.", 0},
    {28, "CSTTIN", 5, "CST TIN", 50},
    {6, "CentExciseReg", 6, "C Ex. Reg. No.", 0},
    {19, "EccNo", 6, "ECC No.", 0},
    {10, "Range", 7, "Range", 0},
    {11, "PostalAddrRange1", 7, "Address", 0},
    {12, "PostalAddrRange2", 7, "", 0},
    {13, "Division", 8, "Division", 0},
    {14, "PostalAddrDivision1", 8, "Address", 0},
    {15, "PostalAddrDivision2", 8, "", 0},
    {16, "Collectorate", 9, "Collectorate", 0},
    {17, "PostalAddrCollectorate1", 9, "Address", 0},
    {18, "PostalAddrCollectorate2", 9, "", 0},
    {8, "pan", 10, "PAN No.", 0},
    {9, "Gir", 10, "GIR No.", 0},
    {22, "TaxDeductionAcc", 10, "TAN No.", 0},
    {24, "ServiceTaxRegNo", 11, "Registration No.", 100},
    {25, "ServiceTaxAssCdNo", 11, "Assesse Code", 100},
};

// Position i in these arrays is the i in "txtCharge(i)" and, for the dates, in "txtDate(i)", so a
// column and its label must keep the same position. The loops over them count to a fixed 3 and 2;
// another entry needs those bounds raised in BuildSpecs, Leave, LoadPar and ToPar.
constexpr std::string_view kChargeColumns[] = {"interestonloan", "tds", "tdsamount"};
constexpr std::string_view kChargeLabels[] = {"Interest Rate (%)", "TDS Rate (%)", "On Amount Exceeding"};
constexpr std::string_view kDateColumns[] = {"financialyearfrom", "financialyearto"};
constexpr std::string_view kDateLabels[] = {"From", "To"};

// Binds a check box to one flag column. Control and column are named separately because they do
// not always match: "chkAllowSwoP" stands for AllowSalesWithoutPurchase. The panel also decides
// when the flag is loaded, see LoadPar's `flags`.
struct FlagBinding {
    std::string_view control;
    std::string_view column;
    int panel;
    std::string_view caption;
};

// ToPar saves every entry here, but LoadPar loads them panel by panel, for 14, 15, 16, 17, 29 and
// 30. A flag put on another panel needs its own flags() call there, or its box stays unticked
// after loading and the next save clears the column.
constexpr FlagBinding kFlags[] = {
    {"chkPOLevelSalesTax", "POLevelSalesTax", 14, "PO Level Sales Tax"},
    {"chkPOLevelED", "POLevelED", 14, "PO Level Excise Duty"},
    {"chkPOCommission", "POCommission", 14, "PO Commission"},
    {"chkPOLineLevelDisc", "POLineLevelDisc", 14, "Line Level Discount"},
    {"chkPOLineLevelSalesTax", "POLineLevelSalesTax", 14, "Line Level Sales Tax"},
    {"chkPOAgreedRate", "POAgreedRate", 14, "Line Level Agreed Rate"},
    {"chkQULineLevelDisc", "QULineLevelDisc", 15, "Line Level Discount"},
    {"chkQULineLevelSurcharge", "QULineLevelSurcharge", 15, "Line Level Sales Tax"},
    {"chkSOLineLevelDisc", "SOLineLevelDisc", 16, "Line Level Discount"},
    {"chkSOLineLevelSalesTax", "SOLineLevelSalesTax", 16, "Line Level Sales Tax"},
    {"chkSOAgreedRate", "SOAgreedRate", 16, "Line Level Agreed Rate"},
    {"chkECNumberUserOverride", "ECNumberUserOverride", 17, "User Override"},
    {"chkComInvNoDiff4ExInv", "IsComInvNoDiff4ExInv", 17,
     "Commercial Invoice Number is different from Excise Invoice No."},
    {"chkUseNewFormat", "ECUseNewFormat", 17, "Use New Format"},
    {"chkDOReqd", "DOReqd", 29, "Delivery Order Required"},
    {"chkAllowSwoP", "AllowSalesWithoutPurchase", 29, "Allow Sales without Purchase"},
    {"chkEnableSerInv", "ServicesInvoice", 29, "Enable Service Invoices"},
    {"chkEnableFreeDescInv", "FreeDescInvoice", 29, "Enable Free Description Invoices"},
    {"chkDefaultLineData", "DefaultItemDataSales", 29, "Show Item-level Data from Party's Previous Invoice"},
    {"chkPEnableSerInv", "PServicesInvoice", 30, "Enable Service Invoices"},
    {"chkPEnableFreeDescInv", "PFreeDescInvoice", 30, "Enable Free Description Invoices"},
};

// The last field picks the stored form: SECACT is kept as "Y" or "N", the others as "-1" or "0".
// SettingChecked reads these forms and GlobalValue writes them, so the two must change together.
constexpr GlobalSetting kSettings[] = {
    {"SECACT", "chkSecurity", true},
    {"INVDETDISC", "chkGrossDisc", false},
    {"INMROFF", "chkMROff", false},
    {"LEDSUMMARY", "chkLedgerSummary", false},
    {"TFLEDGER", "chkTFormatLedger", false},
};
// Matched to kSettings by position alone. BuildSpecs runs to the length of kSettings, so a setting
// added there needs its caption at the same place here; with one too few the loop would read past
// the end.
constexpr std::string_view kSettingCaptions[] = {"Activate Security", "Sales invoice Gross Discount",
                                                 "Sales invoice Manual Round Off", "Ledger Summary",
                                                 "T-Format Ledger"};

// The rules test these entries by position, not by text: 0 is the plain serial number and 1 the
// prefixed one. Reordering the list would change what gets enabled and which code is saved.
const std::vector<std::string> kNumberStyles = {"Serial No. Only", "Prefix & Serial No."};
const std::vector<std::string> kPartyPrefixes = {"Party Name 1st Letter", "Party Type",
                                                 "Party Type & Party Name 1st Letter"};
constexpr const char* kItemCodes[] = {"SNO", "PSN", "APS"};
// Entry 0 is the plain serial number; entries 1 to 3 follow kPartyPrefixes shifted by one, so
// "Party Type", entry 1 there, is "PSN", entry 2 here. PartyStyleCode adds that one and
// LoadCodeSeries takes it off again.
constexpr const char* kPartyCodes[] = {"SNO", "1SN", "PSN", "P1S"};
constexpr const char* kDefaultFormat = "0000";

std::string TextBox(int index) { return "txtParameter(" + std::to_string(index) + ")"; }
std::string Charge(int index) { return "txtCharge(" + std::to_string(index) + ")"; }
std::string DateBox(int index) { return "txtDate(" + std::to_string(index) + ")"; }

// The series code appears twice in these column names: "PO" gives "POUsePOStationery".
std::string StationeryColumn(const SeriesInfo& s) {
    return std::string(s.code) + "Use" + std::string(s.code) + "Stationery";
}
// Builds the name of a series' own column from its code: "PC" and "FileName" give "PCFileName".
// The code therefore has to match the column names of the row.
std::string Column(const SeriesInfo& s, std::string_view what) { return std::string(s.code) + std::string(what); }

// Lists all controls of the screen in a fixed order, which PanelStates relies on when two
// snapshots of a panel are compared. Names have to be unique, as the constructor keeps one state
// per name. Controls that depend on an "Auto Numbering" box start disabled, in keeping with that
// box starting unticked.
std::vector<ControlSpec> BuildSpecs() {
    std::vector<ControlSpec> specs;
    auto text = [&](std::string name, int panel, std::string label, int maxLength = 0, bool enabled = true) {
        specs.push_back({std::move(name), ControlKind::Text, panel, std::move(label), maxLength, {}, enabled, false, {}});
    };
    auto check = [&](std::string name, int panel, std::string caption, bool enabled = true) {
        specs.push_back({std::move(name), ControlKind::Check, panel, std::move(caption), 0, {}, enabled, false, {}});
    };
    auto list = [&](std::string name, ControlKind kind, int panel, std::string label, std::vector<std::string> entries,
                    bool enabled) {
        specs.push_back({std::move(name), kind, panel, std::move(label), 0, std::move(entries), enabled, false, {}});
    };

    for (const TextBinding& t : kTexts) text(TextBox(t.index), t.panel, std::string(t.label), t.maxLength);
    for (int i = 0; i < 2; ++i) text(DateBox(i), 3, std::string(kDateLabels[i]));
    for (int i = 0; i < 3; ++i) {
        text(Charge(i), 25, std::string(kChargeLabels[i]));
        // Changes the spec that text() has just appended, so nothing may be added between that
        // call and these two lines.
        specs.back().rightAligned = true;
        specs.back().initialText = "0.00";
    }

    // Item codes (IM) and party codes (PM) share the tick, style and format controls. They differ
    // in the prefix: items have a check box for joining the parents' prefixes, parties a list of
    // prefix kinds.
    for (std::string_view code : {"IM", "PM"}) {
        const int panel = code == "IM" ? 12 : 13;
        const std::string c(code);
        check("chk" + c + "AutoNumber", panel, "Auto Numbering");
        list("cmb" + c + "NumberStyle", ControlKind::List, panel, "Number Style", kNumberStyles, false);
        if (code == "IM") {
            check("chkIMJoinPrefix", panel, "Join All Parent Prefix", false);
        } else {
            list("cmbPMPrefixStyle", ControlKind::List, panel, "", kPartyPrefixes, false);
        }
        text("txt" + c + "NumberFormat", panel, "Number Format", 6, false);
    }

    for (const SeriesInfo& s : SeriesTable()) {
        check(s.AutoNumberControl(), s.panel, "Auto Numbering");
        // An order series has two controls for its style, a fixed list (serial only or prefixed)
        // and a prefix box that opens only for the prefixed choice. The other series have the
        // prefix box alone, and it carries the "Number Style" label itself.
        if (s.orderSeries) {
            list(s.NumberStyleControl(), ControlKind::List, s.panel, "Number Style", kNumberStyles, false);
            list(s.PrefixControl(), ControlKind::Combo, s.panel, "", s.prefixes, false);
        } else {
            list(s.PrefixControl(), ControlKind::Combo, s.panel, "Number Style", s.prefixes, false);
        }
        text(s.FormatControl(), s.panel, "Number Format", 6, false);
        check(std::string(s.stationeryControl), s.panel, std::string(s.stationeryCaption));
        text(s.FileControl(), s.panel, "File Name");
        if (s.code == "PC") {
            list("cmbRG23DEntryNoFormat", ControlKind::Combo, s.panel, "RG23D Entry No. Format", {"000/FY"}, true);
        }
        if (s.code == "CM") text("txtMemoCaption", s.panel, "Memo Caption", 20);
    }

    for (const FlagBinding& f : kFlags) {
        check(std::string(f.control), f.panel, std::string(f.caption));
        // Specs keep the order in which they are added, so these two controls stand directly after
        // the delivery order box on panel 29.
        if (f.control == "chkDOReqd") {
            text("txtGraceCreditDays", 29, "Grace Credit Days", 6);
            list("cmbCreditLock", ControlKind::List, 29, "Credit Lock", {"Not Required", "Required"}, true);
        }
    }
    for (std::size_t i = 0; i < std::size(kSettings); ++i)
        check(std::string(kSettings[i].control), 31, std::string(kSettingCaptions[i]));
    return specs;
}

// The strings in braces are the prefixes offered for a series, in entry order. Where `true` and a
// number follow, the series is an order series and the number is the prefix proposed for it: 7 for
// PO is "PO/Party/FY/", 4 for QU is "Q/Party/FY/". Inserting a prefix before that position means
// adjusting the number. A new series also needs a series() call in LoadPar, since ToPar saves the
// whole table.
std::vector<SeriesInfo> BuildSeries() {
    using V = std::vector<std::string>;
    return {
        {"PO", "PO", 14, "chkPOStationery", "Use PO Stationery", "lblPOFilenameDir", "Select PO Filename",
         V{"O/", "O/FY/", "O/FYMM/", "PO/", "PO/FY/", "PO/FYMM/", "PO/Party/", "PO/Party/FY/", "PO/SrNo/F-Y"}, true, 7},
        {"PC", "PC", 20, "chkPCStationery", "Use GRN (Fresh) Stationery", "lblPCFilenameDir",
         "Select Purhcase Challan Filename", V{"GRF/", "GRF/FY/", "GRF/FYMM/"}},
        {"SR", "SR", 21, "chkSRStationery", "Use GRN (Return) Stationery", "lblSRFilenameDir",
         "Select Sales Return Filename", V{"GRR/", "GRR/FY/", "GRR/FYMM/"}},
        {"IG", "IG", 22, "chkIGStationery", "Use MTN Inward Stationery", "lblIGFilenameDir",
         "Select MTN Inward Filename", V{"MTN/", "MTN/FY/", "MTN/FYMM/", "MTNI/SrNo/F-Y"}},
        {"SC", "SC", 23, "chkSCStationery", "Use Challan Stationery", "lblSCFilenameDir",
         "Select Delivery Challan (Fresh) Filename",
         V{"Serial No. Only", "DC/", "DC/FY/", "DC/FYMM/", "DC/SrNo/FY", "DC/SrNo/F-Y"}},
        {"EC", "EC", 17, "chkECStationery", "Use Excise Invoice Stationery", "lblECFilenameDir",
         "Select Delivery Challan (Excise) Filename", V{"/FY", "/F-Y", "EX/SrNo/F-Y"}},
        {"PR", "PR", 24, "chkPRStationery", "Use Challan (Return) Stationery", "lblPRFilenameDir",
         "Select Delivery Challan (Return) Filename", V{"DCR/", "DCR/FY/", "DCR/FYMM/"}},
        {"QU", "Qu", 15, "chkQuStationery", "Use Quotation Stationery", "lblQuFilenameDir",
         "Select Quotation Filename", V{"Q/", "Q/FY/", "Q/FYMM/", "Q/Party/", "Q/Party/FY/", "Q/SrNo/F-Y"}, true, 4},
        {"SO", "SO", 16, "chkSOStationery", "Use SO Stationery", "lblSOFilenameDir", "Select SO Filename",
         V{"SO/", "SO/FY/", "SO/FYMM/", "SO/Party/", "SO/Party/FY/", "SO/SrNo/F-Y"}, true, 4},
        {"CM", "CM", 18, "chkCMStationery", "Use Cash Memo Stationery", "lblCMFilenameDir",
         "Select Cash Memo Filename", V{"Serial No. Only", "/FY", "/F-Y", "JX"}},
        {"IN", "IN", 19, "chkINStationery", "Use Invoice Stationery", "lblINFilenameDir", "Select Invoice Filename",
         V{"Serial No. Only", "/FY", "/F-Y", "KPB/SrNo/FY", "KPB/SrNo/F-Y", "P"}},
        {"DM", "DM", 27, "chkDMUseDMStationery", "Use DM Stationery", "lblDMFileNameDir",
         "Select Discrepancy Memo Filename", V{"DMM/", "DMM/FY/", "DMM/FYMM/", "DMM/SrNo/F-Y"}},
        {"MO", "MO", 28, "chkMOUseMOStationery", "Use MTN Outward Stationery", "lblMOFileNameDir",
         "Select MTN Outward Filename", V{"DMM/", "DMM/FY/", "DMM/FYMM/", "DMM/SrNo/F-Y"}},
    };
}

// Compares exactly, letter case included. -1 means that the text is none of the entries, which is
// a normal result for text typed into a combo box.
int IndexOf(const std::vector<std::string>& entries, std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) return static_cast<int>(i);
    }
    return -1;
}

std::string DateText(const std::optional<Date>& date) { return date ? FormatDate(*date, kDatePattern) : ""; }

void ShowLoadError(const Error& e) {
    ShowMessage("Error Number : " + SignedNumberText(e.Number()) + "\n" + FailureText(e), Icon::Exclamation);
}

// Throws an Error rather than handing out a null connection, so a closed system database reaches
// the same catch blocks in Load and Save as a failed query.
Connection& SystemDbOf(const ZRGBL& g) {
    if (!g.gSystemDb) throw Error(kErrClosed, kSource, "Operation is not allowed when the object is closed.");
    return *g.gSystemDb;
}

}  // namespace

// ---- tables ------------------------------------------------------------------

std::span<const SettingsNode> SettingsTree() { return kTree; }

// The tree's texts double as its keys, and nodes name their parent by text as well, so each text
// may occur only once; of two equal ones only the first would be found here. A heading without
// settings gives kBlankPanel, an unknown key gives nullopt.
std::optional<int> PanelOfNode(std::string_view key) {
    for (const SettingsNode& n : kTree) {
        if (n.text == key) return n.panel;
    }
    return std::nullopt;
}

// Built on the first call and unchanged afterwards, so references and pointers into the list, such
// as those FindControlSpec returns, stay valid until the program ends.
const std::vector<ControlSpec>& ControlSpecs() {
    static const std::vector<ControlSpec> specs = BuildSpecs();
    return specs;
}

// Ignores letter case and returns null for an unknown name. ParameterRules::Spec wraps it for
// callers to whom an unknown name is a program fault.
const ControlSpec* FindControlSpec(std::string_view name) {
    for (const ControlSpec& s : ControlSpecs()) {
        if (EqualsNoCase(s.name, name)) return &s;
    }
    return nullptr;
}

const std::vector<SeriesInfo>& SeriesTable() {
    static const std::vector<SeriesInfo> series = BuildSeries();
    return series;
}

const SeriesInfo* FindSeries(std::string_view code) {
    for (const SeriesInfo& s : SeriesTable()) {
        if (EqualsNoCase(s.code, code)) return &s;
    }
    return nullptr;
}

std::span<const GlobalSetting> GlobalSettings() { return kSettings; }

// A missing value counts as unticked. A yes/no setting needs exactly "Y", so "y" is unticked; the
// others are read as numbers and only -1 is ticked, so "1" is unticked too.
bool SettingChecked(const GlobalSetting& setting, const Value& stored) {
    if (stored.IsNull()) return false;
    const std::string text = stored.AsText();
    if (setting.yesNo) return text == "Y";
    try {
        return Val(text) == -1.0;
    } catch (const Error&) {
        return false;  // a number too large for a double is no -1
    }
}

// ---- conversions -------------------------------------------------------------

std::optional<Date> ParseDayFirstDate(std::string_view text) {
    // The day comes first in each pattern, so "03/04/2024" is 3 April. The patterns are tried in
    // order and the first that fits wins; text that fits none gives nullopt. ToPar reads the date
    // boxes back through here, so what DateText writes must fit one of the patterns.
    for (std::string_view pattern : {"dd/MM/yyyy", "dd-MM-yyyy", "dd/MM/yy", "dd-MM-yy"}) {
        if (auto d = ParseDate(text, pattern)) return d;
    }
    return std::nullopt;
}

// Gives the chosen file's path below the report folder, with forward slashes, or nullopt if it
// lies elsewhere. With the folder /srv/reports, /srv/reports/po/a.rpt gives "po/a.rpt".
std::optional<std::string> ReportRelativePath(std::string_view reportFolder, std::string_view chosen) {
    namespace fs = std::filesystem;
    // Without this test a blank folder setting would be resolved as a path of its own and compared
    // with the choice.
    if (TrimBlanks(reportFolder).empty() || chosen.empty()) return std::nullopt;
    std::error_code ec;
    // Both paths are made canonical first, so that links and ".." steps cannot make a file look
    // inside or outside the folder by its spelling alone. The weak form also accepts a path whose
    // last parts do not exist.
    const fs::path folder = fs::weakly_canonical(fs::path(reportFolder), ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::weakly_canonical(fs::path(chosen), ec);
    if (ec) return std::nullopt;
    const fs::path relative = file.lexically_relative(folder);
    // An empty result means that no relative path exists, as between two Windows drives; "." is
    // the folder itself; a leading ".." leaves the folder, as "../other/a.rpt" does for
    // /srv/other/a.rpt against /srv/reports.
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return relative.generic_string();
}

// Folds the number style and the join tick into the one stored code: entry 1 gives "APS" with the
// tick and "PSN" without. No choice (-1) gives an empty code. LoadCodeSeries does the reverse.
std::string ItemStyleCode(int numberStyleEntry, bool joinPrefix) {
    if (numberStyleEntry == 0) return "SNO";
    if (numberStyleEntry == 1) return joinPrefix ? "APS" : "PSN";
    return "";
}

// For the prefixed style both lists must have a choice: entries 1 and 2 give kPartyCodes[3],
// "P1S", while 1 and -1 give an empty code.
std::string PartyStyleCode(int numberStyleEntry, int prefixEntry) {
    if (numberStyleEntry == 0) return "SNO";
    if (numberStyleEntry == 1 && prefixEntry >= 0 && prefixEntry < 3) return kPartyCodes[prefixEntry + 1];
    return "";
}

// ---- the rules ---------------------------------------------------------------

ParameterRules::ParameterRules() {
    for (const ControlSpec& s : ControlSpecs()) {
        ControlState st;
        st.enabled = s.enabled;
        st.text = s.initialText;
        states_[s.name] = st;
    }
    // Taken here as well as after loading, because a company without a stored row never reaches
    // LoadPar. ToPar then still has a starting point to tell an edited panel from an untouched
    // one.
    loadedItemPanel_ = PanelStates(12);
    loadedPartyPanel_ = PanelStates(13);
}

const ControlSpec& ParameterRules::Spec(std::string_view control) const {
    const ControlSpec* s = FindControlSpec(control);
    if (!s) throw Error(kErrProgramFault, kSource, "No control " + std::string(control));
    return *s;
}

const ControlState& ParameterRules::State(std::string_view control) const {
    auto it = states_.find(control);
    if (it == states_.end()) throw Error(kErrProgramFault, kSource, "No control " + std::string(control));
    return it->second;
}

ControlState& ParameterRules::Mutable(std::string_view control) {
    auto it = states_.find(control);
    if (it == states_.end()) throw Error(kErrProgramFault, kSource, "No control " + std::string(control));
    return it->second;
}

// Takes a copy of the panel's states in spec order, so two snapshots of the same panel can be
// compared element by element.
std::vector<ControlState> ParameterRules::PanelStates(int panel) const {
    std::vector<ControlState> out;
    for (const ControlSpec& s : ControlSpecs()) {
        if (s.panel == panel) out.push_back(State(s.name));
    }
    return out;
}

// Sets entry and text together and runs no rule; Choose is the variant that does. An entry outside
// the list, usually -1, clears both.
void ParameterRules::SetEntry(std::string_view control, int entry) {
    const ControlSpec& spec = Spec(control);
    ControlState& st = Mutable(control);
    if (entry < 0 || entry >= static_cast<int>(spec.entries.size())) {
        st.entry = -1;
        st.text.clear();
    } else {
        st.entry = entry;
        st.text = spec.entries[entry];
    }
}

void ParameterRules::SetChecked(std::string_view control, bool checked) {
    const ControlSpec& spec = Spec(control);
    if (spec.kind != ControlKind::Check) throw Error(kErrProgramFault, kSource, spec.name + " is no check box");
    ControlState& st = Mutable(control);
    // The stop on an unchanged tick has a consequence for loading: a box that is already in the
    // stored state runs no rule here, which is why LoadSeries and LoadCodeSeries call the rule
    // themselves where they depend on it.
    if (st.checked == checked) return;  // as a check box's click: only a change runs the rules
    st.checked = checked;
    for (const SeriesInfo& s : SeriesTable()) {
        if (EqualsNoCase(s.AutoNumberControl(), control)) AutoNumberingRule(s);
    }
    if (EqualsNoCase(control, "chkIMAutoNumber")) CodeAutoNumberingRule("IM");
    if (EqualsNoCase(control, "chkPMAutoNumber")) CodeAutoNumberingRule("PM");
}

// Unlike SetChecked, this runs the rules even if the entry is the one already chosen. Choosing
// "Prefix & Serial No." again for an order series therefore puts its prefix back to the proposed
// one.
void ParameterRules::Choose(std::string_view control, int entry) {
    const ControlSpec& spec = Spec(control);
    if (spec.kind != ControlKind::List && spec.kind != ControlKind::Combo)
        throw Error(kErrProgramFault, kSource, spec.name + " is no list");
    SetEntry(control, entry);
    if (EqualsNoCase(control, "cmbIMNumberStyle")) ItemStyleRule();
    if (EqualsNoCase(control, "cmbPMNumberStyle")) PartyStyleRule();
    for (const SeriesInfo& s : SeriesTable()) {
        if (s.orderSeries && EqualsNoCase(s.NumberStyleControl(), control)) OrderStyleRule(s);
    }
}

void ParameterRules::Type(std::string_view control, std::string text) {
    const ControlSpec& spec = Spec(control);
    if (spec.kind != ControlKind::Text && spec.kind != ControlKind::Combo)
        throw Error(kErrProgramFault, kSource, spec.name + " takes no typing");
    ControlState& st = Mutable(control);
    // Keeps entry and text in step for a combo box: typing "PO/FY/" for PO gives entry 4, while a
    // prefix of the user's own gives -1 and keeps its text. The lookup has to come before the text
    // is moved away.
    if (spec.kind == ControlKind::Combo) st.entry = IndexOf(spec.entries, text);
    st.text = std::move(text);
}

// Tidies a box once typing has ended: a charge gets two decimals, so "7.5" becomes "7.50", and a
// date is rewritten in kDatePattern. Text that is no date empties the box. Other controls are left
// as they are.
void ParameterRules::Leave(std::string_view control) {
    for (int i = 0; i < 3; ++i) {
        if (EqualsNoCase(control, Charge(i))) {
            ControlState& st = Mutable(control);
            st.text = FormatNumber(Val(st.text), "#0.00");
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (EqualsNoCase(control, DateBox(i))) {
            ControlState& st = Mutable(control);
            st.text = DateText(ParseDayFirstDate(st.text));
        }
    }
}

// Only the path below the report folder is kept. A file from elsewhere brings a message and leaves
// the file name as it was.
void ParameterRules::ChooseStationeryFile(std::string_view seriesCode, std::string_view reportFolder,
                                          std::string_view chosen) {
    const SeriesInfo* s = FindSeries(seriesCode);
    if (!s) throw Error(kErrProgramFault, kSource, "No series " + std::string(seriesCode));
    std::optional<std::string> relative = ReportRelativePath(reportFolder, chosen);
    if (!relative) {
        ShowMessage(std::string(kFileOutsideReportFolder) + std::string(reportFolder), Icon::Exclamation);
        return;
    }
    Type(s->FileControl(), *relative);
}

// Ticking "Auto Numbering" proposes the first style (the order series: the
// number style "Prefix & Serial No.") and "0000"; clearing empties both.
void ParameterRules::AutoNumberingRule(const SeriesInfo& series) {
    const bool on = State(series.AutoNumberControl()).checked;
    if (series.orderSeries) {
        Mutable(series.NumberStyleControl()).enabled = on;
        // Choose, not SetEntry, so that OrderStyleRule runs and sets the prefix box too. Ticking
        // PO's box thus gives "Prefix & Serial No.", "PO/Party/FY/" and "0000"; clearing it
        // empties and disables all three.
        Choose(series.NumberStyleControl(), on ? 1 : -1);
    } else {
        Mutable(series.PrefixControl()).enabled = on;
        SetEntry(series.PrefixControl(), on ? 0 : -1);
    }
    ControlState& format = Mutable(series.FormatControl());
    format.enabled = on;
    format.text = on ? kDefaultFormat : "";
}

// The prefix box is open only for the prefixed style, and each run replaces its text by the
// proposed prefix or by nothing. A stored or typed prefix must therefore be set after this rule,
// as OrderStyleLoadRule does.
void ParameterRules::OrderStyleRule(const SeriesInfo& series) {
    const bool prefixed = State(series.NumberStyleControl()).entry == 1;
    Mutable(series.PrefixControl()).enabled = prefixed;
    SetEntry(series.PrefixControl(), prefixed ? series.defaultPrefix : -1);
}

// The counterpart of AutoNumberingRule for item and party codes. Choose passes control on to
// ItemStyleRule or PartyStyleRule, so ticking the party box ends with "Party Type" and "0000".
void ParameterRules::CodeAutoNumberingRule(std::string_view code) {
    const std::string c(code);
    const bool on = State("chk" + c + "AutoNumber").checked;
    Mutable("cmb" + c + "NumberStyle").enabled = on;
    Choose("cmb" + c + "NumberStyle", on ? 1 : -1);
    ControlState& format = Mutable("txt" + c + "NumberFormat");
    format.enabled = on;
    format.text = on ? kDefaultFormat : "";
}

void ParameterRules::ItemStyleRule() {
    ControlState& join = Mutable("chkIMJoinPrefix");
    if (State("cmbIMNumberStyle").entry == 1) {
        join.enabled = true;  // keeps its tick
    } else {
        join.enabled = false;
        join.checked = false;
    }
}

// Proposes entry 1, "Party Type", whenever the prefixed style is chosen and clears the prefix kind
// otherwise. LoadCodeSeries sets the stored kind after this has run.
void ParameterRules::PartyStyleRule() {
    const bool prefixed = State("cmbPMNumberStyle").entry == 1;
    Mutable("cmbPMPrefixStyle").enabled = prefixed;
    SetEntry("cmbPMPrefixStyle", prefixed ? 1 : -1);
}

// ---- load ------------------------------------------------------------------

void ParameterRules::LoadSeries(const SeriesInfo& s, const ParValues& row) {
    SetChecked(s.AutoNumberControl(), row.Flag(Column(s, "AutoNumbering")));
    // An order series gets no prefix here, as its stored style also decides the number style list;
    // OrderStyleLoadRule sets both later.
    if (s.orderSeries) {
        AutoNumberingRule(s);  // as a click would, whether or not the box changed
    } else {
        Type(s.PrefixControl(), row.Text(Column(s, "NumberStyle")));
    }
    Type(s.FormatControl(), row.Text(Column(s, "NumberFormat")));
    Type(s.FileControl(), row.Text(Column(s, "FileName")));
    // Set directly, without SetChecked, since no rule depends on a stationery box.
    Mutable(s.stationeryControl).checked = row.Flag(StationeryColumn(s));
}

// Sets the tick, lets the rule propose its defaults, then replaces them by what the stored style
// code stands for. A code that matches none of the known ones exactly leaves the style list
// without a choice; ToPar explains how such a code survives a save.
void ParameterRules::LoadCodeSeries(std::string_view code, const ParValues& row) {
    const std::string c(code);
    SetChecked("chk" + c + "AutoNumber", row.Flag(c + "AutoNumbering"));
    CodeAutoNumberingRule(code);
    const std::string style = row.Text(c + "NumberStyle");
    if (code == "IM") {
        if (style == "SNO") {
            Choose("cmbIMNumberStyle", 0);
        } else if (style == "PSN" || style == "APS") {
            Choose("cmbIMNumberStyle", 1);
            // Has to follow Choose: the rule it runs enables the join box but leaves the tick
            // alone, so the stored code decides it here.
            Mutable("chkIMJoinPrefix").checked = style == "APS";
        } else {
            Choose("cmbIMNumberStyle", -1);
        }
    } else {
        int prefix = -1;
        // Starts at 1 because entry 0, "SNO", is no prefixed style. A stored "P1S" is found at 3
        // and gives prefix entry 2, "Party Type & Party Name 1st Letter".
        for (int i = 1; i < 4; ++i) {
            if (style == kPartyCodes[i]) prefix = i - 1;
        }
        if (style == "SNO") {
            Choose("cmbPMNumberStyle", 0);
        } else if (prefix >= 0) {
            Choose("cmbPMNumberStyle", 1);
            SetEntry("cmbPMPrefixStyle", prefix);
        } else {
            Choose("cmbPMNumberStyle", -1);
        }
    }
    Type("txt" + c + "NumberFormat", row.Text(c + "NumberFormat"));
}

// An order series stores only its prefix, so the number style has to be worked out. With an empty
// prefix it is "Serial No. Only" if auto numbering is on and no choice if it is off; with any
// other text it is the prefixed style. Type comes last because Choose has just put the proposed
// prefix in the box.
void ParameterRules::OrderStyleLoadRule(const SeriesInfo& s, const ParValues& row) {
    const std::string style = row.Text(Column(s, "NumberStyle"));
    if (style.empty()) {
        Choose(s.NumberStyleControl(), row.Flag(Column(s, "AutoNumbering")) ? 0 : -1);
        SetEntry(s.PrefixControl(), -1);
    } else {
        Choose(s.NumberStyleControl(), 1);
        Type(s.PrefixControl(), style);
    }
}

void ParameterRules::LoadPar(const ParValues& row) {
    // Kept as the base of ToPar, so columns that no control shows go back with the values they
    // were read with.
    stored_ = row;
    for (const TextBinding& t : kTexts) Type(TextBox(t.index), row.Text(t.column));
    for (int i = 0; i < 3; ++i) Type(Charge(i), NumberText(row.Number(kChargeColumns[i])));
    for (int i = 0; i < 2; ++i) Type(DateBox(i), DateText(row.DateOf(kDateColumns[i])));

    auto flags = [&](int panel) {
        for (const FlagBinding& f : kFlags) {
            if (f.panel == panel) Mutable(f.control).checked = row.Flag(f.column);
        }
    };
    auto series = [&](std::string_view code) { LoadSeries(*FindSeries(code), row); };

    series("PO");
    flags(14);
    Type("cmbRG23DEntryNoFormat", row.Text("RG23DEntryNoFormat"));
    for (std::string_view code : {"PC", "SR", "IG", "SC", "EC"}) series(code);
    flags(17);
    series("PR");
    series("QU");
    flags(15);
    series("SO");
    flags(16);
    series("CM");
    Type("txtMemoCaption", row.Text("MemoCaption"));
    series("IN");
    for (std::string_view code : {"DM", "MO"}) series(code);
    flags(29);
    flags(30);
    Type("txtGraceCreditDays", std::to_string(row.Whole("GraceCreditDays")));
    LoadCodeSeries("IM", row);
    LoadCodeSeries("PM", row);
    // Runs after LoadSeries has handled these series, since AutoNumberingRule there would replace
    // the stored prefix by the proposed one. A new order series has to be added to this list as
    // well as to the series() calls.
    for (std::string_view code : {"PO", "QU", "SO"}) OrderStyleLoadRule(*FindSeries(code), row);
    const long long lock = row.Whole("CreditLockOption");
    // Only 0 and 1 have an entry; another stored number shows as no choice.
    SetEntry("cmbCreditLock", lock == 0 || lock == 1 ? static_cast<int>(lock) : -1);

    // Must stay last: ToPar compares the panels with these snapshots, and one taken before the
    // codes were loaded would make an untouched panel look edited.
    loadedItemPanel_ = PanelStates(12);
    loadedPartyPanel_ = PanelStates(13);
}

void ParameterRules::LoadSettings(const std::vector<std::pair<std::string, Value>>& rows) {
    // Keys are compared with their case, and unknown ones are passed over. If a key occurs twice
    // the later row wins, which is why Load reads the rows in ID order.
    for (const auto& [key, value] : rows) {
        for (const GlobalSetting& s : kSettings) {
            if (key == s.keyId) Mutable(s.control).checked = SettingChecked(s, value);
        }
    }
}

// Loads the company row, then the global settings. A company without a row is no failure: the
// controls keep their starting states. Any Error is shown and sets loadFailed_, which bars saving,
// because the states may then be only partly filled and would overwrite good values.
bool ParameterRules::Load(const ZRGBL& g) {
    try {
        if (std::optional<ParValues> row = ReadParRow(CompanyDbOf(g))) LoadPar(*row);
        Recordset rs = SystemDbOf(g).OpenRecordset(
            "SELECT \"SettingsKeyId\", \"SettingsKeyValue\" FROM \"SettingsKeyValue\" ORDER BY \"SettingsKeyValueID\"",
            {}, RecordsetType::Snapshot);
        std::vector<std::pair<std::string, Value>> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            const Value& key = rs.Field("SettingsKeyId");
            if (!key.IsNull()) rows.emplace_back(key.AsText(), rs.Field("SettingsKeyValue"));
        }
        LoadSettings(rows);
        return true;
    } catch (const Error& e) {
        loadFailed_ = true;
        ShowLoadError(e);
        return false;
    }
}

// ---- save ------------------------------------------------------------------

ParValues ParameterRules::ToPar() const {
    ParValues row = stored_;
    for (const TextBinding& t : kTexts) row.SetText(t.column, State(TextBox(t.index)).text);
    for (int i = 0; i < 3; ++i) row.SetNumber(kChargeColumns[i], Val(State(Charge(i)).text));
    for (int i = 0; i < 2; ++i) row.SetDate(kDateColumns[i], ParseDayFirstDate(State(DateBox(i)).text));
    for (const FlagBinding& f : kFlags) row.SetFlag(f.column, State(f.control).checked);

    for (const SeriesInfo& s : SeriesTable()) {
        row.SetFlag(Column(s, "AutoNumbering"), State(s.AutoNumberControl()).checked);
        // For an order series this is the prefix alone. "Serial No. Only" leaves the prefix box
        // empty, so an empty text is stored, which OrderStyleLoadRule turns back into that style.
        row.SetText(Column(s, "NumberStyle"), State(s.PrefixControl()).text);
        row.SetText(Column(s, "NumberFormat"), State(s.FormatControl()).text);
        row.SetText(Column(s, "FileName"), State(s.FileControl()).text);
        row.SetFlag(StationeryColumn(s), State(s.stationeryControl).checked);
    }
    row.SetText("RG23DEntryNoFormat", State("cmbRG23DEntryNoFormat").text);
    row.SetText("MemoCaption", State("txtMemoCaption").text);

    // A stored code that no entry stands for (typed elsewhere, or in other
    // letter case) is kept while its panel is as loaded.
    for (std::string_view code : {"IM", "PM"}) {
        const std::string c(code);
        const bool item = code == "IM";
        row.SetFlag(c + "AutoNumbering", State("chk" + c + "AutoNumber").checked);
        row.SetText(c + "NumberFormat", State("txt" + c + "NumberFormat").text);
        // Compares the whole panel, not just the style: an edit to the number format alone also
        // counts, and the style code is then built anew from the lists.
        const bool unchanged = PanelStates(item ? 12 : 13) == (item ? loadedItemPanel_ : loadedPartyPanel_);
        if (unchanged) continue;  // stored_ already holds the style
        row.SetText(c + "NumberStyle",
                    item ? ItemStyleCode(State("cmbIMNumberStyle").entry, State("chkIMJoinPrefix").checked)
                         : PartyStyleCode(State("cmbPMNumberStyle").entry, State("cmbPMPrefixStyle").entry));
    }

    row.SetWhole("CreditLockOption", State("cmbCreditLock").entry == 1 ? 1 : 0);
    // Fractions are cut off, not rounded: "12.7" is saved as 12.
    row.SetWhole("GraceCreditDays", ToInt32(std::trunc(Val(State("txtGraceCreditDays").text))));
    return row;
}

bool ParameterRules::CanSave(const ZRGBL& g) const { return g.gUserLevel == 99 && !loadFailed_; }

// Returns the message to show, or nullopt if the dates are in order. Both must be readable and
// "from" may not lie after "to"; the same day for both passes. With a registered year code given,
// the typed dates must also yield that code, so the company's year cannot drift from the one it is
// registered under.
std::optional<std::string> ParameterRules::CheckYearDates(std::optional<int> registeredYearCode) const {
    const std::optional<Date> from = ParseDayFirstDate(State(DateBox(0)).text);
    const std::optional<Date> to = ParseDayFirstDate(State(DateBox(1)).text);
    if (!from || !to || *from > *to) return kInvalidYearDates;
    if (registeredYearCode && FinancialYearCode(FinancialYear{*from, *to}) != *registeredYearCode)
        return kInvalidYearDates;
    return std::nullopt;
}

std::string ParameterRules::GlobalValue(const GlobalSetting& s) const {
    const bool on = State(s.control).checked;
    return s.yesNo ? (on ? "Y" : "N") : (on ? "-1" : "0");
}

// Compares the stored texts with what GlobalValue would write, so a NULL, read as an empty text,
// counts as a change. A setting that has no row in the table is never reported, and
// WriteGlobalSettings adds none.
bool ParameterRules::GlobalSettingsChanged(Connection& db) const {
    Recordset rs = db.OpenRecordset("SELECT \"SettingsKeyId\", \"SettingsKeyValue\" FROM \"SettingsKeyValue\"", {},
                                    RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string key = rs.Field("SettingsKeyId").TextOr("");
        for (const GlobalSetting& s : kSettings) {
            if (key == s.keyId && rs.Field("SettingsKeyValue").TextOr("") != GlobalValue(s)) return true;
        }
    }
    return false;
}

void ParameterRules::WriteGlobalSettings(Connection& db) const {
    // Opened before the rows are read, so that any row locks the query takes last until the commit
    // and the settings change together. An Error on the way leaves this method before Commit is
    // reached.
    TransactionGuard transaction(db);
    Recordset rs = db.OpenRecordset(
        "SELECT \"SettingsKeyValueID\", \"SettingsKeyId\" FROM \"SettingsKeyValue\"" + std::string(Dialect(db).ForUpdate()),
        {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string key = rs.Field("SettingsKeyId").TextOr("");
        for (const GlobalSetting& s : kSettings) {
            if (key != s.keyId) continue;  // codes compare with their case
            // Goes by the row's ID, so if a key occurs in several rows each of them gets the new
            // value.
            ExecuteOneRow(db, "UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyValueID\" = ?",
                          {GlobalValue(s), rs.Field("SettingsKeyValueID")});
        }
    }
    transaction.Commit();
}

// Returns Refused as long as the company row has not been written and Saved once it has, even if
// the global settings then fail; the caller closes the screen on that answer.
ParameterRules::SaveResult ParameterRules::Save(ZRGBL& g) {
    if (g.gUserLevel != 99) {
        ShowMessage(kLevel99Only, Icon::Information);
        return SaveResult::Refused;
    }
    // Refuses without a message, as Load has already shown the error that led here.
    if (loadFailed_) return SaveResult::Refused;

    ControlState& name = Mutable(TextBox(20));
    // Trims the state itself, not a copy, so the screen can show the name as it is saved.
    name.text = std::string(TrimBlanks(name.text));
    try {
        // The dates are checked before anything is written. Looking up the registered year reads
        // the database and can fail too, so it belongs inside this try.
        if (auto problem = CheckYearDates(RegisteredYearCode(g))) {
            ShowMessage(*problem, Icon::Exclamation);
            return SaveResult::Refused;
        }
        WriteParRow(CompanyDbOf(g), ToPar());
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Information);
        return SaveResult::Refused;
    }
    // Makes the saved row the new base for ToPar. It is set only after the write has succeeded, so
    // a refused save leaves the old base in place.
    stored_ = ToPar();

    g.LoadCompanyParameters();

    try {
        // The installation's settings are the administrator's: on a server
        // the desks' role only reads them, so what changed is written in a
        // session of the server administrator's own, his password asked
        // once; nothing is asked when nothing changed.
        if (GlobalSettingsChanged(SystemDbOf(g))) {
            AdministratorSession administrator(g, kProductTitle);
            // Not getting the administrator's session is no failure of the save: the company row
            // is already stored, so the user is told which half was kept and the result is still
            // Saved.
            if (!administrator.Open()) {
                ShowMessage("The company settings were saved. The global settings were not saved.", Icon::Exclamation);
                return SaveResult::Saved;
            }
            WriteGlobalSettings(SystemDbOf(g));
        }
    } catch (const Error& e) {
        ShowMessage("The company settings were saved. The global settings were not saved: " + FailureText(e),
                    Icon::Exclamation);
    }
    return SaveResult::Saved;
}

// Finds the code of the financial year the company is registered under, from the year's dates in
// the system database. If the database, the ID, the row or a valid pair of dates is lacking, the
// session's gYearCode is used. If that is 0 too the result is nullopt, and CheckYearDates then
// leaves out the comparison. Query errors are not caught here.
std::optional<int> RegisteredYearCode(const ZRGBL& g) {
    if (g.gSystemDb && !g.gComp2FYId.empty()) {
        Recordset rs = g.gSystemDb->OpenRecordset(
            "SELECT f.\"FYFromDate\", f.\"FYToDate\" FROM \"Comp2FY\" c JOIN \"MstFY\" f ON f.\"FYId\" = c.\"FYId\""
            " WHERE c.\"Comp2FYId\" = ?",
            {g.gComp2FYId}, RecordsetType::Snapshot);
        if (!rs.Eof() && !rs.Field(0).IsNull() && !rs.Field(1).IsNull()) {
            const SqlDate a = rs.Field(0).AsDate();
            const SqlDate b = rs.Field(1).AsDate();
            auto from = Date::FromParts(a.year, a.month, a.day);
            auto to = Date::FromParts(b.year, b.month, b.day);
            if (from && to) return FinancialYearCode(FinancialYear{*from, *to});
        }
    }
    if (g.gYearCode != 0) return g.gYearCode;
    return std::nullopt;
}

}  // namespace veltrano
