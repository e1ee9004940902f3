/*
 * Answers prompts from an input and an output stream, with terminal_ deciding whether a question
 * reads at all. Both question methods drop one trailing carriage return and report a failed read
 * as cancelled; messages and file requests are answered without reading.
 */
#include "app/main/TerminalPrompt.h"

#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace veltrano {

TerminalPrompt::TerminalPrompt(std::istream& in, std::ostream& out, bool terminal)
    : in_(in), out_(out), terminal_(terminal) {}

TerminalPrompt TerminalPrompt::Standard() { return TerminalPrompt(std::cin, std::cout, isatty(STDIN_FILENO) == 1); }

Answer TerminalPrompt::Message(const MessageRequest& request) {
    out_ << request.text << "\n" << std::flush;
    return DefaultAnswer(request);
}

InputAnswer TerminalPrompt::Input(const std::string& text, const std::string& /*title*/,
                                  const std::string& defaultText) {
    if (!terminal_) return InputAnswer{false, defaultText};
    out_ << text;
    if (!defaultText.empty()) out_ << " [" << defaultText << "]";
    out_ << ": " << std::flush;
    std::string line;
    // End of input cancels the question, whereas an empty line takes the default.
    if (!std::getline(in_, line)) return InputAnswer{true, {}};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return InputAnswer{false, line.empty() ? defaultText : line};
}

InputAnswer TerminalPrompt::SecretInput(const std::string& text, const std::string& /*title*/) {
    if (!terminal_) return InputAnswer{true, {}};
    out_ << text << " " << std::flush;
    termios old{};
    // tcgetattr fails when standard input is no terminal; the echo is then neither switched off
    // nor restored, and the line is still read.
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    // The outcome is kept in a flag so that the echo is restored before either return; leaving
    // earlier would keep the user's typing invisible afterwards.
    const bool read = static_cast<bool>(std::getline(in_, line));
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The Enter that ended the password was not echoed, so the line break is written here.
    out_ << "\n" << std::flush;
    if (!read) return InputAnswer{true, {}};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return InputAnswer{false, line};
}

std::optional<std::string> TerminalPrompt::OpenFile(const FileRequest&) { return std::nullopt; }
std::optional<std::string> TerminalPrompt::SaveFile(const FileRequest&) { return std::nullopt; }

void TerminalPrompt::Board(const std::string& title, const std::string& text) {
    out_ << title << "\n" << text << "\n" << std::flush;
}

}  // namespace veltrano
