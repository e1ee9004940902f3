// A helper program run by a test beside itself, started from an argument
// list (no shell), whose standard output the test reads line by line and
// which the test may kill at any moment: the way the tests cut a save or a
// year-end run short, as a power cut or a killed program would.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace veltrano::test {

class ChildProgram {
public:
    explicit ChildProgram(const std::vector<std::string>& argv) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~ChildProgram() {
        Kill();
        if (out_ >= 0) ::close(out_);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Started() const { return pid_ > 0; }

    // The next line the program printed, waiting up to `seconds`; empty when
    // it printed none in that time or ended.
    std::string NextLine(int seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (out_ < 0 || left.count() <= 0) return {};
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // What the program printed and was not read yet, up to its end (call
    // once it has ended or been killed).
    std::string RestOfOutput() {
        char chunk[512];
        ssize_t n = 0;
        while (out_ >= 0 && (n = ::read(out_, chunk, sizeof chunk)) > 0) buffer_.append(chunk, static_cast<size_t>(n));
        return std::exchange(buffer_, {});
    }

    // Kills the program at once (it has no chance to tidy up) and waits for
    // it; whether it was still running when killed.
    bool Kill() {
        if (pid_ <= 0) return false;
        const bool running = ::kill(pid_, SIGKILL) == 0;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Waits for the program to end by itself; its exit code, -1 when it was
    // killed or never started.
    int Wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace veltrano::test
