// The questions of the first-run set-up (`veltrano --install`) in the
// terminal, through the same Prompt interface the windows use, so the set-up
// runs unchanged under a test's scripted prompt. Messages go to the output
// stream; a question shows its default in brackets and takes it on an empty
// line; a password is read with the terminal's echo off. Without a terminal
// on standard input nothing is read: a question takes its default and a
// password question is cancelled, so an unattended set-up never waits.
// Read next: common/Prompt.h, Installation.h.
#pragma once

#include <iosfwd>

#include "common/Prompt.h"

namespace veltrano {

class TerminalPrompt final : public Prompt {
public:
    TerminalPrompt(std::istream& in, std::ostream& out, bool terminal);
    // Standard input and output, a terminal when standard input is one.
    static TerminalPrompt Standard();

    Answer Message(const MessageRequest& request) override;
    InputAnswer Input(const std::string& text, const std::string& title, const std::string& defaultText) override;
    InputAnswer SecretInput(const std::string& text, const std::string& title) override;
    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    void Board(const std::string& title, const std::string& text) override;

private:
    std::istream& in_;
    std::ostream& out_;
    bool terminal_;
};

}  // namespace veltrano
