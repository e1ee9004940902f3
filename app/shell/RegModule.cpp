#include "app/shell/RegModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"

namespace veltrano::RegModule {
namespace {

std::mutex storeMutex;
std::unique_ptr<Registry> store;

std::string Joined(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

void ShowFailure(const char* what, const Error& e) {
    ShowMessage(std::string(what) + "\r\n Error No. - " + std::to_string(e.Number()), Icon::Critical);
}

// The decimal text of the leading number of `old`: "1.50" gives "1.5", "Y" and
// "" give "0".
std::string DecimalText(const std::string& old) { return NumberText(Val(old)); }

struct ValueRule {
    const char* name;
    bool number;
};
using Values = std::vector<ValueRule>;

class Migration {
public:
    Migration() : reg_(Store()) {}

    // A plain section: moved only when the old one exists.
    void Section(std::string_view section, const Values& values) {
        RegHandle source = 0;
        if (reg_.OpenKey(kHkeyCurrentUser, Old(section), source) != kRegSuccess) return;
        CreateRegistryKey(New(section), kHkeyLocalMachine);
        Copy(source, section, values);
        reg_.CloseKey(source);
        reg_.DeleteKey(kHkeyCurrentUser, Old(section));
    }

    // A nested section: its new key is made whether or not the old one exists.
    void Nested(std::string_view section, const Values& values) {
        CreateRegistryKey(New(section), kHkeyLocalMachine);
        RegHandle source = 0;
        if (reg_.OpenKey(kHkeyCurrentUser, Old(section), source) != kRegSuccess) return;
        Copy(source, section, values);
        reg_.CloseKey(source);
        reg_.DeleteKey(kHkeyCurrentUser, Old(section));
    }

    // A terms list: "TotalRows" and the rows stored under the quoted row number.
    void Rows(std::string_view section) {
        CreateRegistryKey(New(section), kHkeyLocalMachine);
        RegHandle source = 0;
        if (reg_.OpenKey(kHkeyCurrentUser, Old(section), source) != kRegSuccess) return;
        std::string total = DecimalText(ReadRegistryString(source, "TotalRows"));
        SaveRegistryValue(New(section), "TotalRows", total);
        // A count past the 64-bit range fails the move with the overflow error.
        const std::int64_t count = ToInt64(std::trunc(Val(total)));
        for (std::int64_t i = 1; i <= count; ++i) {
            const std::string row = std::to_string(i);
            SaveRegistryValue(New(section), row, ReadRegistryString(source, "'" + row + "'"));
        }
        reg_.CloseKey(source);
        reg_.DeleteKey(kHkeyCurrentUser, Old(section));
    }

    bool Exists(std::string_view section) {
        RegHandle key = 0;
        if (reg_.OpenKey(kHkeyCurrentUser, Old(section), key) != kRegSuccess) return false;
        reg_.CloseKey(key);
        return true;
    }
    void DeleteOld(std::string_view section) { reg_.DeleteKey(kHkeyCurrentUser, Old(section)); }

private:
    static std::string Old(std::string_view section) { return Joined(kOldSettingsRoot, section); }
    static std::string New(std::string_view section) { return Joined(kRegistryRoot, section); }

    void Copy(RegHandle source, std::string_view section, const Values& values) {
        for (const ValueRule& v : values) {
            std::string text = ReadRegistryString(source, v.name);
            SaveRegistryValue(New(section), v.name, v.number ? DecimalText(text) : text);
        }
    }

    Registry& reg_;
};

}  // namespace

Registry& Store() {
    std::lock_guard lock(storeMutex);
    const std::filesystem::path file = Registry::DefaultFile();
    if (!store || store->File() != file) store = std::make_unique<Registry>(file);
    return *store;
}

void CreateRegistryKey(std::string_view subKey, RegHandle rootKey) {
    try {
        Registry& reg = Store();
        RegHandle key = 0;
        if (reg.CreateKey(rootKey, subKey, key) == kRegSuccess) reg.CloseKey(key);
    } catch (const Error&) {
        // Creating reports nothing, as writing does.
    }
}

RegHandle OpenRegistryKey(RegHandle rootKey, std::string_view subKey) {
    try {
        RegHandle key = 0;
        return Store().OpenKey(rootKey, subKey, key) == kRegSuccess ? key : 0;
    } catch (const Error& e) {
        ShowFailure("Unable To Open Registry Key.", e);
        return 0;
    }
}

std::string ReadRegistryString(RegHandle hKey, std::string_view valueName) {
    if (hKey == 0) return {};
    try {
        std::string value;
        if (Store().QueryValue(hKey, valueName, value) != kRegSuccess) return {};
        // The stored text was read with its terminating NUL and trimmed before
        // the NUL was dropped: leading blanks go, trailing ones stay.
        const auto first = value.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : value.substr(first);
    } catch (const Error& e) {
        ShowFailure("Unable To Read Registry Value.", e);
        return {};
    }
}

long SetRegistryValue(RegHandle hKey, std::string_view valueName, long /*valueType*/, std::string_view value) {
    try {
        return Store().SetValue(hKey, valueName, value);
    } catch (const Error&) {
        return kRegIoFailed;
    }
}

void SaveRegistryValue(std::string_view subKey, std::string_view valueName, std::string_view value,
                       long valueType) {
    try {
        Registry& reg = Store();
        RegHandle key = 0;
        if (reg.CreateKey(kHkeyLocalMachine, subKey, key) != kRegSuccess) return;
        SetRegistryValue(key, valueName, valueType, value);
        reg.CloseKey(key);
    } catch (const Error&) {
        // Without a writable store remembered choices are simply not kept.
    }
}

void DeleteRegistryKey(RegHandle rootKey, std::string_view subKey) {
    try {
        Store().DeleteKey(rootKey, subKey);
    } catch (const Error& e) {
        ShowFailure("Unable To Delete Registry Key.", e);
    }
}

void CloseRegistryKey(RegHandle hKey) {
    if (hKey == 0) return;
    try {
        Store().CloseKey(hKey);
    } catch (const Error&) {
    }
}

bool MigrateOldSettings() {
    try {
        Registry& reg = Store();
        RegHandle root = 0;
        if (reg.OpenKey(kHkeyCurrentUser, kOldSettingsRoot, root, RegAccess::ReadWrite) != kRegSuccess)
            return false;
        reg.CloseKey(root);
        CreateRegistryKey(kRegistryRoot, kHkeyLocalMachine);

        Migration m;
        m.Section("\\Cash Memo", {{"Account Code", false}, {"Account Name", false}, {"Consignee Code", false},
                                  {"Consignee Name", false}, {"Consignee Type", false}, {"Consignor Code", false},
                                  {"Consignor Name", false}, {"Mixed Godown", false}, {"Sales Account", false},
                                  {"SalesTaxID", false}, {"Transporter Code", false}, {"Transporter Name", false},
                                  {"Use Defaults", false}});
        m.Section("\\Default", {{"Last User", false}, {"PrinterDriver", false}, {"PrinterName", false},
                                {"PrinterPort", false}});
        m.Section("\\Document Printing", {{"Preview", true}, {"Save And Print", true}});
        m.Section("\\Item Bulk", {{"ItemName", false}, {"MinOrderQty", true}, {"Reorder", true}});
        m.Section("\\Item Lookup", {{"Class Index", true}, {"FindWhat", true}, {"Use Classes", true}});
        m.Section("\\MTN Inward", {{"ConsignorCode", false}, {"ConsignorType", true}, {"Godown", false}});

        m.Section("\\PO", {{"SalesTaxID", false}});
        m.Rows("\\PO\\Commercial Terms");
        m.Nested("\\PO\\DispatchBilling", {{"Godown", false}, {"Vendor", false}});
        m.Nested("\\PO\\Drafting", {{"Footer", false}, {"Header", false}, {"Signatory", true}});
        m.Rows("\\PO\\Payment Terms");
        m.DeleteOld("\\PO");

        if (m.Exists("\\SO")) m.Rows("\\SO\\Commercial Terms");
        m.Rows("\\SO\\Payment Terms");
        m.DeleteOld("\\SO");

        m.Section("\\Purchase", {{"Purchase Account", false}, {"Purchase Services Account", false},
                                 {"SalesTaxID", false}});

        m.Section("\\Quotation", {{"NarrationOnly", false}});
        m.Rows("\\Quotation\\Commercial Terms");
        m.Nested("\\Quotation\\Drafting",
                 {{"Footer", false}, {"Header", false}, {"Narration", false}, {"Signatory", true}});
        m.Rows("\\Quotation\\Payment Terms");
        m.DeleteOld("\\Quotation");

        m.Nested("\\Reports\\rcPendingPInv", {{"View", true}});
        m.Nested("\\Reports\\rcPendingSInv", {{"View", true}});
        m.DeleteOld("\\Reports");

        m.Section("\\Sales", {{"Sales Account", false}, {"Account Code", false}, {"Account Name", false},
                              {"Consignee Code", false}, {"Consignee Name", false}, {"Consignee Type", true},
                              {"Consignor Code", false}, {"Consignor Name", false}, {"Consignor Type", true},
                              {"Mixed Godown", false}, {"SalesTaxID", false}, {"Transporter Code", false},
                              {"Transporter Name", false}, {"Use Defaults", false}});
        m.Section("\\Sales Return", {{"ConsignorCode", false}, {"ConsignorType", true}});
        m.Section("\\Services", {{"Sales Account", false}});
        m.Section("\\Stock Receipt", {{"ConsignorType", true}, {"ConsignorCode", false}, {"Godown", false}});
        m.Section("\\Stock Viewer", {{"Auto Refresh", true}, {"Include Subclasses", true}});

        reg.DeleteKey(kHkeyCurrentUser, kOldSettingsRoot);
        return true;
    } catch (const Error& e) {
        ShowMessage(FailureText(e), Icon::Critical, "Error Number =  " + std::to_string(e.Number()));
        return false;
    }
}

std::vector<std::string> ReadRegistryRows(std::string_view key, int maxRows) {
    RegHandle h = OpenRegistryKey(kHkeyLocalMachine, key);
    std::vector<std::string> rows;
    // The count is read from a file anyone may edit: no more rows than the caller holds.
    const int total = ToInt32(
        std::trunc(std::clamp(Val(ReadRegistryString(h, "TotalRows")), 0.0, static_cast<double>(std::max(maxRows, 0)))));
    for (int i = 1; i <= total; ++i)
        rows.push_back(ReadRegistryString(h, std::to_string(i)));
    CloseRegistryKey(h);
    return rows;
}

void WriteRegistryRows(std::string_view key, const std::vector<std::string>& rows) {
    DeleteRegistryKey(kHkeyLocalMachine, key);
    CreateRegistryKey(key, kHkeyLocalMachine);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) SaveRegistryValue(key, std::to_string(i + 1), rows[i]);
    SaveRegistryValue(key, "TotalRows", std::to_string(rows.size()));
}

}  // namespace veltrano::RegModule
