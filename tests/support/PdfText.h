// The text of a PDF the tests wrote, read back with pdftotext -layout
// (started with an argument list, never through a shell).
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
    return s.str();
}

}  // namespace veltrano::test
