// Small helpers that many test programs share: the number of the Error a body
// raises, a date from its parts, a whole file's bytes, a database file's
// pages. One definition each, so the sources of a test program can be
// compiled together.
// Read next: ScreenControls.h.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "common/Date.h"
#include "common/Error.h"

namespace veltrano::test {

// The number of the Error `body` raises, or 0 when it raises none.
template <class Body>
long ErrorNumberOf(Body&& body) {
    try {
        body();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

// The recorded messages (a RecordingPrompt's entries: text and title) that
// show an engine's own words or a raw data-access chain, joined by "|";
// empty when none does. A clerk is never to see either.
template <class Entries>
std::string EngineWordsShown(const Entries& entries) {
    std::string found;
    for (const auto& e : entries)
        for (const char* word : {"duplicate key", "constraint", "violates", "database is locked", "SQLSTATE",
                                 "5555 : Data Acces", "database or disk is full", "disk image is malformed",
                                 "readonly database", "server closed the connection", "terminating connection",
                                 "no connection to the server"})
            if (e.text.find(word) != std::string::npos || e.title.find(word) != std::string::npos) {
                found += e.title + ": " + e.text + "|";
                break;
            }
    return found;
}

// The words of an engine, or a routine's name, that `text` shows about a
// read that failed (a table gone, a server away), joined by "|"; empty when
// it shows none.
inline std::string ReadFailureWordsIn(const std::string& text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::string found;
    for (const char* word : {"no such table", "no such column", "relation", "does not exist", "sqlstate", "sqlite",
                             "data acces", "function:", "business object:"})
        if (lower.find(word) != std::string::npos) found += std::string(word) + "|";
    return found;
}

inline Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm, 0); }

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A database file's pages as they lie in it: its bytes after the 100-byte
// header, which a connection's opening and closing rewrite (the change
// counter, the mark of how it was closed) without changing the data.
inline std::string StoredPages(const std::filesystem::path& file) {
    const std::string all = ReadText(file);
    return all.size() > 100 ? all.substr(100) : std::string();
}

// A private folder under the temporary directory, removed with its files.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrano-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

    // Writes `text` into the file `name` here and gives its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace veltrano::test
