// The INI file KV2003.INI in the configuration folder: the paths of the system
// database, report folder and empty company template, and the server name.
// Reads follow the private-profile rules the program was written against:
// section and key compared without case and without surrounding blanks (on
// either side, so a name written with blanks reads back by the same name),
// the default when the file, section or
// key is missing, blanks around the value dropped, one pair of matching
// surrounding quotes removed, the value cut to fit the caller's buffer.
// Read next: ConfigFolders.h (where the file lives), Registry.h (the other store).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace veltrano {

inline constexpr const char* kIniFileName = "KV2003.INI";
// The buffer every caller reads into: 254 characters and the terminating NUL.
inline constexpr std::size_t kIniBufferSize = 255;

// KV2003.INI in the configuration folder. When no file of exactly that name
// exists but one differing only in letter case does ("KV2003.ini"), that one:
// file names did not have case where the file was first kept.
std::filesystem::path IniFilePath();

// The text the profile reader leaves in a buffer of `bufferSize` characters
// (without its terminating NUL): the value of `key` in `section`, or
// `defaultValue` when the file, section or key is missing, at most
// bufferSize - 1 characters. Later duplicates of a section or key are not seen.
// Lines starting with ';' are comments. Throws Error when the file exists but
// cannot be read; a size of 0 gives empty text.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize = kIniBufferSize);

// The value as the program's INI reader delivers it: read with an empty default
// into a 255-character buffer prefilled with blanks, blanks trimmed from both
// ends of the buffer and then its last character (the NUL) dropped. So the
// result is the stored value of at most 254 characters, less any blanks a
// quoted value began with; empty when the file, section or key is missing.
std::string ReadIniValue(std::string_view section, std::string_view key);
std::string ReadIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key);

// Sets `key` of `section` to `value`, adding the section or key when missing
// and keeping every other line as it was. The value is quoted when it would
// otherwise not read back exactly (surrounding blanks, surrounding quotes).
// The file is replaced atomically with mode 0600, under a lock on a side file
// so that two writers do not lose each other's changes. Throws Error when a
// name holds a character the format cannot carry (line breaks; ']' in a
// section, '=' in a key), when a value holds a line break, or on a write failure.
void WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace veltrano
