// The menu map: every menu, item and separator of the main window's menu bar
// and of its hidden choice-list menus, in menu-bar order, with the object
// name the window gives it (tests and the process chart find items by it),
// caption, shortcut, design-time state and the manner its screen is shown in.
// The main window (MainWindow.h) builds its menus from this table; an item
// whose screen is not built yet stays in its menu disabled, with the status
// text "Not available yet", until an issue that builds the screen registers
// it (zrmdi::RegisterScreen).
//
// Hidden choice lists (mnu_Maintain, mnuMBalance, mnuPO, mnuStkVwr,
// mnuTSTFReports) never show in the menu bar: a screen pops one up, the
// window's handler of the chosen item only checks it, and the screen reads
// and clears the checks after the pop-up has closed.
// Read next: MainWindow.h.
#pragma once

#include <span>
#include <string_view>

namespace veltrano {

// How a menu item's screen is created and shown.
enum class ScreenManner {
    None,     // a command of the window itself, a submenu or a separator
    Single,   // the screen's single instance; a second click brings it forward
    Kept,     // one instance per menu item, kept by the main window
    NewEach,  // a new instance per click
    Modal,    // shown modally; the command returns when it closes
};

enum class MenuEntryKind {
    TopMenu,    // a menu of the menu bar (or a hidden top-level choice list)
    Submenu,    // an item that only opens its submenu
    Item,
    Separator,
};

// Flags of an entry.
inline constexpr unsigned kMenuHidden = 1u;      // hidden at design time
inline constexpr unsigned kMenuCheckable = 2u;
inline constexpr unsigned kMenuChecked = 4u;     // carries the check mark at design time
inline constexpr unsigned kMenuChoice = 8u;      // a hidden choice list, or an item of one
inline constexpr unsigned kMenuNoFront = 16u;    // the screen is not brought forward
inline constexpr unsigned kMenuLoadOnly = 32u;   // loaded only: an open one is not brought forward
inline constexpr unsigned kMenuNoWait = 64u;     // opened without the wait pointer

struct MenuEntry {
    std::string_view name;     // object name
    std::string_view parent;   // object name of the menu it sits in; empty for the menu bar
    MenuEntryKind kind;
    std::string_view caption;  // with its access-key "&"
    std::string_view shortcut; // "F4", "Shift+F5", ... or empty
    unsigned flags;
    ScreenManner manner;
};

// The whole map, parents before their children.
std::span<const MenuEntry> MenuMapEntries();
// The entry of `name` (exact object name), or nullptr.
const MenuEntry* FindMenuEntry(std::string_view name);

// The status text of an item whose screen is not built yet.
inline constexpr std::string_view kNotAvailableYet = "Not available yet";

}  // namespace veltrano
