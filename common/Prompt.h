// How libraries talk to the person at the keyboard without knowing about
// windows: message boxes, the input box and file choosers go through the one
// Prompt the program installs. The Qt program installs its own; tests install
// a RecordingPrompt (RecordingPrompt.h) with queued answers.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace veltrano {

// The product's title on every message box.
inline constexpr const char* kProductTitle = "VELTRANO\u2122";

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    std::string text;
    std::string title = kProductTitle;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The answer that Enter gives; empty means the first button.
    std::optional<Answer> defaultAnswer;
};

// An input box answer: Cancel is told apart from an empty OK.
struct InputAnswer {
    bool cancelled = false;
    std::string text;
};

struct FileRequest {
    std::string title;
    std::string filter;      // "Backup files (*.bak)" style, ";;" between filters
    std::string startPath;   // folder or file to start from
    // A save dialog asks before an existing file is taken, unless the screen
    // asks its own question about it (one question, not two).
    bool confirmOverwrite = true;
};

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual Answer Message(const MessageRequest& request) = 0;
    virtual InputAnswer Input(const std::string& text, const std::string& title,
                              const std::string& defaultText) = 0;
    // An input box whose text is hidden as it is typed, for a password: no
    // default text, and the answer is never recorded or shown. A prompt that
    // cannot hide what is typed answers Cancel, as the fallback does.
    virtual InputAnswer SecretInput(const std::string& text, const std::string& title);
    // Empty when the person cancelled.
    virtual std::optional<std::string> OpenFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileRequest& request) = 0;
    // A read-only text window (for example the list of users still in a company).
    virtual void Board(const std::string& title, const std::string& text) = 0;
};

// The installed prompt. Until a program installs one, a fallback writes
// messages to standard error and answers every question with its default, so
// a library used from a batch tool never blocks on a window that is not there.
Prompt& CurrentPrompt();
// Installs `prompt` (not owned; nullptr restores the fallback) and returns the
// one it replaces.
Prompt* InstallPrompt(Prompt* prompt);

// The answer a message gives when the person just presses Enter.
Answer DefaultAnswer(const MessageRequest& request);

// Conveniences over CurrentPrompt().
void ShowMessage(const std::string& text, Icon icon = Icon::Information,
                 const std::string& title = kProductTitle);
void ShowError(const std::string& text, const std::string& title = kProductTitle);

// A step of what a screen does once its save has committed: reading its
// number back, printing, clearing for the next document. Its failure must
// not read as a failed save (the clerk would keep the document, and a
// second OK would store it twice), so it is shown as "<done>, but <what>
// failed: <description>" ("Voucher No. 5 was saved", "its printing"). A step
// that was to show the screen's saved message names it as `savedMessage`:
// when the step fails, that message comes first, so the clerk reads the
// number before the failure. Returns false when the step failed. Never
// throws.
bool RunAfterCommit(const std::string& done, const std::string& what, const std::function<void()>& step,
                    const std::string& savedMessage = {}) noexcept;

// The usual end of a committed save: `print` when there is one (true when it
// printed, the print then standing for the saved message), else
// `notice` and `savedMessage` as one message; then `clear` when there is
// one. A notice (the number offered was taken by another desk) tells what
// the print does not, so it is shown after a print too. Each failure is
// told as one after the save, under `done`. Never throws.
void FinishCommittedSave(const std::string& done, const std::string& savedMessage,
                         const std::function<bool()>& print, const std::function<void()>& clear,
                         const std::string& notice = {}) noexcept;
Answer Ask(const std::string& text, Buttons buttons, Answer defaultAnswer,
           const std::string& title = kProductTitle);
// The same question under another icon (a refusal that offers a way out).
Answer Ask(const std::string& text, Buttons buttons, Answer defaultAnswer, Icon icon,
           const std::string& title = kProductTitle);

}  // namespace veltrano
