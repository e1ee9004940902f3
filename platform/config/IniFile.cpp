#include "platform/config/IniFile.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano.Config";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimIniBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    // Editors that save "with signature" over a file that already had one
    // leave several marks; left in, the next one would hide the first section.
    while (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        content.remove_prefix(std::min(end + 1, content.size()));
    }
    return lines;
}

// The section a line opens, or nullopt when it opens none.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = TrimIniBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimIniBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
    std::string_view trimmed = TrimIniBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimIniBlanks(trimmed.substr(0, equals)), TrimIniBlanks(trimmed.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Index of the line holding `key` in `section`, and of the section's header.
struct Found {
    std::optional<std::size_t> header;
    std::optional<std::size_t> keyLine;
    std::size_t lastOfSection = 0;  // last non-blank line of the section
};

// Names are looked up without their surrounding blanks, as the file holds
// them (the reader trims what it reads, the writer what it writes), so a name
// passed with blanks finds the entry written under it.
Found Find(const std::vector<std::string_view>& lines, std::string_view section, std::string_view key) {
    section = TrimIniBlanks(section);
    key = TrimIniBlanks(key);
    Found found;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto opened = SectionOf(lines[i])) {
            if (found.header) {
                if (inside) break;  // the first matching section is the one that counts
            }
            inside = EqualsNoCase(*opened, section);
            if (inside) {
                found.header = i;
                found.lastOfSection = i;
            }
            continue;
        }
        if (!inside) continue;
        if (!TrimIniBlanks(lines[i]).empty()) found.lastOfSection = i;
        if (auto entry = KeyOf(lines[i]); entry && EqualsNoCase(entry->key, key)) {
            found.keyLine = i;
            break;
        }
    }
    return found;
}

std::string StoredForm(std::string_view value) {
    bool needsQuotes = !value.empty() &&
                       (IsBlank(value.front()) || IsBlank(value.back()) || Unquote(value) != value);
    return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

[[noreturn]] void Refuse(std::string_view what) {
    throw Error(kErrInvalidArgument, kSource, "Invalid procedure call or argument: " + std::string(what));
}

}  // namespace

std::filesystem::path IniFilePath() {
    std::filesystem::path folder = ConfigFolderPath();
    std::filesystem::path exact = folder / kIniFileName;
    std::error_code ignored;
    if (std::filesystem::exists(exact, ignored)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (EqualsNoCase(entry.path().filename().string(), kIniFileName)) return entry.path();
    }
    return exact;
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize) {
    std::string_view result = defaultValue;
    std::optional<std::string> content = ReadWholeFile(file);
    std::vector<std::string_view> lines;
    if (content) {
        lines = SplitLines(*content);
        Found found = Find(lines, section, key);
        if (found.keyLine) result = Unquote(KeyOf(lines[*found.keyLine])->value);
    }
    if (bufferSize == 0) return {};
    return std::string(result.substr(0, std::min(result.size(), bufferSize - 1)));
}

std::string ReadIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key) {
    // The buffer as the reader leaves it: value, NUL, then the blanks it was
    // prefilled with. Trimming stops at the NUL, so blanks at the end of a
    // quoted value survive while blanks at its start do not.
    std::string buffer(kIniBufferSize, ' ');
    std::string value = ReadProfileString(file, section, key, "", kIniBufferSize);
    buffer.replace(0, value.size(), value);
    buffer[value.size()] = '\0';
    std::size_t first = buffer.find_first_not_of(' ');
    std::size_t last = buffer.find_last_not_of(' ');
    std::string trimmed = buffer.substr(first, last - first + 1);  // the NUL is never a blank
    trimmed.pop_back();
    return trimmed;
}

std::string ReadIniValue(std::string_view section, std::string_view key) {
    return ReadIniValue(IniFilePath(), section, key);
}

void WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    auto hasBreak = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    if (hasBreak(section) || section.find(']') != std::string_view::npos || TrimIniBlanks(section).empty())
        Refuse("INI section name");
    if (hasBreak(key) || key.find('=') != std::string_view::npos || TrimIniBlanks(key).empty() ||
        TrimIniBlanks(key).front() == ';' || TrimIniBlanks(key).front() == '[')
        Refuse("INI key name");
    if (hasBreak(value)) Refuse("INI value with a line break");

    FileLock lock(file.string() + ".lock");
    std::optional<std::string> content = ReadWholeFile(file);
    std::vector<std::string_view> lines = content ? SplitLines(*content) : std::vector<std::string_view>{};
    Found found = Find(lines, section, key);
    std::string entry = std::string(TrimIniBlanks(key)) + "=" + StoredForm(value);
    std::string header = "[" + std::string(TrimIniBlanks(section)) + "]";

    std::vector<std::string_view> updated = lines;
    if (found.keyLine) {
        // The key keeps the spelling it already has in the file.
        entry = std::string(KeyOf(lines[*found.keyLine])->key) + "=" + StoredForm(value);
        updated[*found.keyLine] = entry;
    } else if (found.header) {
        updated.insert(updated.begin() + static_cast<std::ptrdiff_t>(found.lastOfSection + 1), entry);
    } else {
        if (!updated.empty() && !TrimIniBlanks(updated.back()).empty()) updated.push_back("");
        updated.push_back(header);
        updated.push_back(entry);
    }
    std::string text;
    for (std::string_view line : updated) {
        text.append(line);
        text.push_back('\n');
    }
    WriteFileAtomically(file, text);
}

}  // namespace veltrano
