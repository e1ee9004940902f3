// The rules of the company settings screen without widgets. The screen's
// controls are described once (ControlSpecs: object name, kind, panel,
// caption, list entries, state at design) and their states live here, so the
// rules that tie controls together run the same for a click on the screen
// and for a test:
// - the thirteen document series (SeriesTable): ticking "Auto Numbering"
//   enables the style and format and proposes the first style and "0000";
//   clearing empties and disables both. In the order series (PO, QU, SO) a
//   number-style list comes first: "Prefix & Serial No." enables the prefix
//   combo and proposes its default prefix, anything else empties it;
// - item and party code styles (codes "SNO", "PSN", "APS"; "SNO", "1SN",
//   "PSN", "P1S");
// - charge boxes read their leading number and show "#0.00" once left; date
//   boxes take day-first dates with "/" or "-" and show "dd/MM/yyyy";
// - the stationery file, chosen in the report folder and stored relative to
//   it with "/".
// Load fills the states from the Par row (ParRecord.h) and the five global
// settings of the system database; Save checks the year dates, writes the
// row in one transaction, reloads the context and then writes the settings in
// one transaction of the system database.
// Read next: ParRecord.h (the row), Parameter.h (the screen over these rules).
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/ParRecord.h"
#include "common/Date.h"

namespace veltrano {

class Connection;
class ZRGBL;

inline constexpr int kBlankPanel = 26;
inline constexpr int kPanelCount = 32;

inline constexpr const char* kLevel99Only = "Only Level 99 users can use this option";
inline constexpr const char* kInvalidYearDates = "Please enter valid financial year dates";
inline constexpr const char* kFileOutsideReportFolder =
    "Please choose a report file inside the report folder ";

// ---- the tree of topics ----------------------------------------------------

struct SettingsNode {
    std::string_view text;    // also the node's key
    std::string_view parent;  // empty for the root
    int panel;
};
// The 42 nodes in the order they are added, each after its parent.
std::span<const SettingsNode> SettingsTree();
// The panel a node's key shows; nullopt for a key not in the tree.
std::optional<int> PanelOfNode(std::string_view key);

// ---- controls ------------------------------------------------------------

enum class ControlKind {
    Check,  // check box
    Text,   // single-line text box
    List,   // drop-down list, no typing
    Combo,  // drop-down combo the user may also type into
};

struct ControlSpec {
    std::string name;     // object name on the screen
    ControlKind kind;
    int panel;
    std::string caption;  // a check box's caption, else the label beside it (may be empty)
    int maxLength = 0;    // typed characters a text box takes; 0: no limit
    std::vector<std::string> entries;
    bool enabled = true;  // at design
    bool rightAligned = false;
    std::string initialText;
};

// Every control whose state the rules keep, panel by panel.
const std::vector<ControlSpec>& ControlSpecs();
const ControlSpec* FindControlSpec(std::string_view name);

struct ControlState {
    bool checked = false;
    std::string text;  // a List's or Combo's shown text
    int entry = -1;    // the chosen entry of a List or Combo; -1 none
    bool enabled = true;

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// ---- document series -------------------------------------------------------

struct SeriesInfo {
    std::string_view code;     // column prefix: "QU"
    std::string_view spelled;  // in control names: "Qu"
    int panel;
    std::string_view stationeryControl;
    std::string_view stationeryCaption;
    std::string_view folderLabel;
    std::string_view dialogTitle;
    std::vector<std::string> prefixes;  // entries of the prefix-style combo
    bool orderSeries = false;           // a number-style list before the prefix combo
    int defaultPrefix = 0;              // order series: what "Prefix & Serial No." selects

    std::string AutoNumberControl() const { return "chk" + std::string(spelled) + "AutoNumber"; }
    std::string NumberStyleControl() const { return "cmb" + std::string(spelled) + "NumberStyle"; }
    std::string PrefixControl() const { return "cmb" + std::string(spelled) + "PrefixStyle"; }
    std::string FormatControl() const { return "txt" + std::string(spelled) + "NumberFormat"; }
    std::string FileControl() const { return "txt" + std::string(spelled) + "FileName"; }
    std::string FileButton() const { return "cmd" + std::string(spelled) + "FileName"; }
};
// The thirteen series in the order the sequences treat them: PO, PC, SR, IG,
// SC, EC, PR, QU, SO, CM, IN, DM, MO.
const std::vector<SeriesInfo>& SeriesTable();
const SeriesInfo* FindSeries(std::string_view code);

// ---- conversions -----------------------------------------------------------

// A date typed day first: day, month and a four- or two-digit year with "/"
// or "-" between them ("1/4/2007", "01-04-07"). nullopt for anything else,
// 31/02/2007 included.
std::optional<Date> ParseDayFirstDate(std::string_view text);
// The stationery file `chosen` as a path relative to `reportFolder` with "/"
// between the parts; nullopt when it does not lie inside the folder.
std::optional<std::string> ReportRelativePath(std::string_view reportFolder, std::string_view chosen);
// Item and party code styles: the stored code for the controls, and back.
std::string ItemStyleCode(int numberStyleEntry, bool joinPrefix);
std::string PartyStyleCode(int numberStyleEntry, int prefixEntry);

// ---- the five global settings ---------------------------------------------

struct GlobalSetting {
    std::string_view keyId;    // SettingsKeyValue.SettingsKeyId
    std::string_view control;  // its check box
    bool yesNo;                // "Y"/"N" (else "-1"/"0")
};
std::span<const GlobalSetting> GlobalSettings();
// Whether a stored value shows its box checked.
bool SettingChecked(const GlobalSetting& setting, const Value& stored);

// ---- the screen's rules ------------------------------------------------------

class ParameterRules {
public:
    // Every control in its design state.
    ParameterRules();

    const ControlState& State(std::string_view control) const;

    // What a person does. Each runs the rules a click, a choice or an edit
    // runs on the screen; controls of another kind raise (a caller's mistake).
    void SetChecked(std::string_view control, bool checked);
    void Click(std::string_view control) { SetChecked(control, !State(control).checked); }
    void Choose(std::string_view control, int entry);
    void Type(std::string_view control, std::string text);
    // Leaving a charge box shows its leading number "#0.00"; leaving a date
    // box shows the date "dd/MM/yyyy", or empties the box when it holds none.
    void Leave(std::string_view control);
    // The file chosen for a series' "..." button: stored relative to the report
    // folder, or refused (the message shown, the box unchanged).
    void ChooseStationeryFile(std::string_view seriesCode, std::string_view reportFolder,
                              std::string_view chosen);

    // Reads Par and the five settings into the controls. A failure shows
    // "Error Number : " with its number and description, stops there and
    // leaves saving off (CanSave): panels not loaded would write blanks over
    // stored settings. False then.
    bool Load(const ZRGBL& g);
    // The Par blocks alone, from a row as read (no row: nothing changes).
    void LoadPar(const ParValues& row);
    // The settings blocks alone, from (SettingsKeyId, SettingsKeyValue) rows
    // in the table's order.
    void LoadSettings(const std::vector<std::pair<std::string, Value>>& rows);
    bool LoadFailed() const { return loadFailed_; }

    // The save blocks: the row as the controls would store it. Columns the
    // screen does not show keep the values of `stored` (the row read at load).
    ParValues ToPar() const;

    // Level 99, and a load that did not fail.
    bool CanSave(const ZRGBL& g) const;
    // The year dates: both given, From not after To, and the code of the two
    // dates that of the year the company-year is registered for (when known).
    // The message to show, or nullopt when they may be stored.
    std::optional<std::string> CheckYearDates(std::optional<int> registeredYearCode) const;

    enum class SaveResult {
        Saved,    // Par stored and the context reloaded; close the screen
        Refused,  // nothing written, the message shown; the screen stays open
    };
    // OK: the level is checked again, the name box trimmed, the year dates
    // checked; then Par is written as one unit (a failure shows its
    // description, writes nothing and keeps the screen open), the context
    // reloaded, and the settings that changed written in one transaction of
    // the system database; on a server installation in a session of the
    // server administrator's, whose password is then asked (a failure, or no
    // password, says that the company settings were saved and the global
    // settings were not).
    SaveResult Save(ZRGBL& g);

private:
    std::string GlobalValue(const GlobalSetting& setting) const;
    bool GlobalSettingsChanged(Connection& system) const;
    void WriteGlobalSettings(Connection& system) const;
    ControlState& Mutable(std::string_view control);
    const ControlSpec& Spec(std::string_view control) const;
    void SetEntry(std::string_view control, int entry);
    void AutoNumberingRule(const SeriesInfo& series);
    void OrderStyleRule(const SeriesInfo& series);
    void CodeAutoNumberingRule(std::string_view code);
    void ItemStyleRule();
    void PartyStyleRule();
    void LoadSeries(const SeriesInfo& series, const ParValues& row);
    void LoadCodeSeries(std::string_view code, const ParValues& row);
    void OrderStyleLoadRule(const SeriesInfo& series, const ParValues& row);
    std::vector<ControlState> PanelStates(int panel) const;

    std::map<std::string, ControlState, NoCaseLess> states_;
    ParValues stored_;
    bool loadFailed_ = false;
    // Panels 12 and 13 as loaded: a stored code no entry stands for is kept
    // unless the panel changed.
    std::vector<ControlState> loadedItemPanel_, loadedPartyPanel_;
};

// The year code the open company-year is registered for (its MstFY dates in
// the system database), else the context's year code when one is loaded;
// nullopt when neither is known.
std::optional<int> RegisteredYearCode(const ZRGBL& g);

}  // namespace veltrano
