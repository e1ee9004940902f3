#include "backup/RestorePlan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "common/Digest.h"
#include "common/Error.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/DbErrors.h"

namespace veltrano {
namespace {

constexpr const char* kSource = "Veltrano Backup";

// A private copy of `from`, copied a buffer at a time, and the digest of
// what it holds. A source that is not a plain file (a link to one, a pipe, a
// device) is not read: the copy holds what one file of the folder held.
std::unique_ptr<PrivateWorkFile> PrivateCopyOf(const std::filesystem::path& from, std::string& digest) {
    const auto failed = [&](int error) {
        const std::string why = error == ELOOP || error == EINVAL ? " is no plain file (a link or a device) and"
                                                                  : "";
        throw Error(kErrFileCannotOpen, kSource,
                    "The backup file '" + from.string() + "'" + why +
                        " cannot be read. Nothing was restored and the books are as they were.");
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (in < 0) failed(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closeIn{in};
    struct stat st {};
    if (::fstat(in, &st) != 0) failed(errno);
    if (!S_ISREG(st.st_mode)) failed(EINVAL);
    const auto unwritten = [&] {
        throw Error(kErrFileCannotOpen, kSource,
                    "The backup file '" + from.string() + "' could not be copied into the program's own folder "
                    "for its restore (is its disk full?). Nothing was restored and the books are as they were.");
    };
    std::unique_ptr<PrivateWorkFile> copy;
    try {
        copy = std::make_unique<PrivateWorkFile>("veltrano-restore");
    } catch (const Error&) {
        unwritten();
    }
    const int out = ::open(copy->Path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (out < 0) unwritten();
    Closer closeOut{out};
    std::vector<char> buffer(1 << 20);
    ContentDigest written;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed(errno);
        if (n == 0) break;
        written.Add(buffer.data(), static_cast<std::size_t>(n));
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) unwritten();
            done += w;
        }
    }
    if (::fsync(out) != 0) unwritten();
    digest = written.Hex();
    return copy;
}

// The private copy is read by its name for the checks, the questions and
// the load; another program of this user could put another file under that
// name meanwhile. Each reading is followed by this check that the copy
// still holds what was copied, so what was checked and named is what loads.
std::string ChangedCopyRefusal(const std::filesystem::path& copy, const std::string& digest,
                               const std::filesystem::path& chosen) {
    if (FileDigest(copy) == digest) return {};
    return "The program's own copy of the backup file '" + chosen.string() +
           "' changed while it was being restored: another program wrote over it. Nothing was restored and the "
           "books are as they were; choose the backup again.";
}

}  // namespace

std::string RestoreQuestion(const std::string& label, const std::string& archive, const std::string& written) {
    return " Are you sure \n\n" + label + " will be restored from the backup '" + archive + "' of " + written +
           ". Every entry made in it since then will be lost.";
}

std::string RestoreChoiceRefusal(BackupRegister& reg, const DatabaseEntry* entry, bool network, std::size_t listed,
                                 const std::filesystem::path& folder) {
    if (!entry || entry->connectionString.empty()) return " No company selected ";
    // Network chosen lists nothing while the register names no network
    // folder; that, not an empty list, is what the person needs to hear.
    if (network) {
        auto registered = reg.RowOf(*entry);
        if (registered && registered->networkBackupDir.empty()) return "Set the Network Folder to Restore Database";
    }
    if (listed == 0) return " No existent backup files ";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "Invalid Backup Folder";
    return {};
}

RestorePlan::RestorePlan(BackupContext& context, DatabaseEntry entry, std::filesystem::path chosen,
                         std::string written)
    : context_(context), entry_(std::move(entry)), chosen_(std::move(chosen)), written_(std::move(written)) {}

RestoreOutcome RestorePlan::Run(const RestoreDriver& driver, const std::string& title) {
    RestoreOutcome outcome;
    // The administrator's password is held for this restore alone.
    struct Forget {
        std::string& password;
        ~Forget() { password.clear(); }
    } forget{context_.administratorPassword};

    // What an earlier restore killed at its work left goes before this one
    // makes its own.
    RemoveAbandonedWorkFiles();
    std::unique_ptr<PrivateWorkFile> copy;
    std::string digest, refusal;
    driver.work([&] {
        try {
            copy = PrivateCopyOf(chosen_, digest);
        } catch (const Error& e) {
            refusal = e.Description();
            return;
        }
        refusal = RestoreRefusal(context_, entry_, copy->Path(), chosen_);
        if (refusal.empty()) refusal = ChangedCopyRefusal(copy->Path(), digest, chosen_);
    });
    if (!refusal.empty()) {
        outcome.message = refusal;
        return outcome;
    }
    const std::filesystem::path& file = copy->Path();

    SystemArchiveDifferences beyond;
    driver.work([&] {
        beyond = CompareSystemArchive(context_, entry_, file);
        refusal = ChangedCopyRefusal(file, digest, chosen_);
    });
    if (!refusal.empty()) {
        outcome.message = refusal;
        return outcome;
    }
    if (beyond.count > 0 &&
        Ask(SystemArchiveBeyondQuestion(chosen_, beyond), Buttons::YesNo, Answer::No, title) != Answer::Yes)
        return outcome;
    std::string nextYear;
    std::string nextYearLabel;
    driver.work([&] {
        nextYear = NextYearBeforeRestore(context_, entry_);
        nextYearLabel = NextYearLabel(context_, nextYear);
    });
    if (Ask(RestoreQuestion(entry_.label, chosen_.filename().string(), written_) +
                NextYearRestoreWarning(nextYear, nextYearLabel),
            Buttons::YesNo, Answer::No, title) != Answer::Yes)
        return outcome;

    bool administered = false;
    driver.work([&] { administered = RestoreNeedsAdministrator(context_, entry_); });
    if (administered) {
        const InputAnswer answer = CurrentPrompt().SecretInput(
            std::string(entry_.IsSystem() ? "The system database" : "This company database") +
                " belongs to the server's administrator (" + ServerAdminRole() +
                "), who alone may restore it. The administrator's password:",
            title);
        if (answer.cancelled) return outcome;
        context_.administratorPassword = answer.text;
    }

    driver.work([&] { refusal = ChangedCopyRefusal(file, digest, chosen_); });
    if (!refusal.empty()) {
        outcome.message = refusal;
        return outcome;
    }
    if (driver.beforeLoad) driver.beforeLoad();
    driver.work([&] {
        outcome.message = RestoreBackup(context_, entry_, file, chosen_);
        outcome.advice = KeepNextYearAfterRestore(context_, entry_, nextYear);
    });
    outcome.restored = true;
    outcome.nextYear = nextYearLabel;
    return outcome;
}

}  // namespace veltrano
