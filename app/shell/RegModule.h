// The main program's registry module: a thin layer over platform/config's
// Registry that keeps the routines screens call to remember their choices
// under SOFTWARE\VELTRANO of the machine root (last user, print switches,
// entry defaults), and the one-time move of the predecessor product's
// per-user settings into that tree, which the banner runs at every start.
// Failures of the registry itself are never reported: opening gives 0,
// reading gives empty text, writing and deleting do nothing.
// Read next: platform/config/Registry.h (the store), frmBanner.h (the caller
// of the migration).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/Registry.h"

namespace veltrano {

inline constexpr const char* kRegistryRoot = "SOFTWARE\\VELTRANO";
// Where the predecessor product kept its settings, per user.
inline constexpr const char* kOldSettingsRoot = "Software\\Legacy Program Settings\\Vostrel\\Kelvane 2003";

namespace RegModule {

// The registry every routine works on: the file of the configuration folder
// at the moment of the call (so a changed $VELTRANO_HOME is followed).
Registry& Store();

// Creates (or opens) the key and closes it again; reports nothing.
void CreateRegistryKey(std::string_view subKey, RegHandle rootKey);
// A handle open for reading, 0 when the key cannot be opened.
RegHandle OpenRegistryKey(RegHandle rootKey, std::string_view subKey);
// The value's text with leading blanks dropped; empty when hKey is 0 or the
// value is missing or empty.
std::string ReadRegistryString(RegHandle hKey, std::string_view valueName);
// Writes `value` as text through a handle open for writing; the store's code.
long SetRegistryValue(RegHandle hKey, std::string_view valueName, long valueType, std::string_view value);
// Opens (creating when missing) `subKey` of the machine root, writes the value
// and closes the key; reports nothing.
void SaveRegistryValue(std::string_view subKey, std::string_view valueName, std::string_view value,
                       long valueType = kRegSz);
// Deletes the key; a missing key or one with sub-keys stays without a word.
void DeleteRegistryKey(RegHandle rootKey, std::string_view subKey);
// Closes a handle from OpenRegistryKey; 0 is ignored.
void CloseRegistryKey(RegHandle hKey);

// A grid kept under a key: values "1", "2", ... and "TotalRows" (the grid's
// row count, its empty entry row counted but not stored). Reading gives at
// most `maxRows` texts, the entry row's empty text last; writing replaces
// the key.
std::vector<std::string> ReadRegistryRows(std::string_view key, int maxRows);
void WriteRegistryRows(std::string_view key, const std::vector<std::string>& rows);

// Moves the predecessor's settings into SOFTWARE\VELTRANO and deletes what it
// moved. True when the old tree existed and the move ran to its end; false at
// once when there is no old tree. Sections it does not know stay where they
// are, and with them the old root.
bool MigrateOldSettings();

}  // namespace RegModule
}  // namespace veltrano
