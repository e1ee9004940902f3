// The text of a PDF the tests wrote, read back with pdftotext -layout
// (started with an argument list, never through a shell). The font draws
// "ff", "fi" and the like as one glyph, which reads back as one ligature
// character; each is spelt out again, so that a word is found as written.
// Read next: ScreenControls.h.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace veltrano::test {

// U+FB00 to U+FB06 in UTF-8: EF AC 80 to EF AC 86.
inline std::string SpelledOutLigatures(const std::string& text) {
    static const char* const kLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const bool ligature =
            i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xAC && byte(i + 2) >= 0x80 && byte(i + 2) <= 0x86;
        if (ligature) {
            out += kLetters[byte(i + 2) - 0x80];
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline std::string PdfText(const std::string& pdf) {
    const std::string txt = pdf + ".txt";
    std::array<std::string, 4> args{"pdftotext", "-layout", pdf, txt};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv, environ) != 0) return "(pdftotext missing)";
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(txt);
    std::ostringstream s;
    s << in.rdbuf();
    in.close();
    std::error_code ec;
    std::filesystem::remove(txt, ec);
    return SpelledOutLigatures(s.str());
}

}  // namespace veltrano::test
