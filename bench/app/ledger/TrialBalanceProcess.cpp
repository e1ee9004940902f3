// The trial balance as one whole process, to be timed from outside (with
// /usr/bin/time, or paired against the bare query below):
//   trial_balance_process make <file>
//       writes a company file of 1,000,000 postings over 1,000 accounts
//       (bench/support/BenchBooks.h), the one the process then reads;
//   trial_balance_process <file>
//       opens the company as the chooser opens it, extracts the trial
//       balance of every account over the year (All) as the screen does,
//       prints each account's code and its credit and debit turnovers in
//       paise, one account a line, clears its rows and closes the company.
// The bare query over the same file, printing the same sums:
//   sqlite3 <file> 'SELECT "Accountno", "Crdr", SUM(ROUND("Amount" * 100))
//                   FROM "Transaction" GROUP BY "Accountno", "Crdr"'
//   trial_balance_process pair <file> [pairs]
//       times both as whole processes, by turns (the order swapped every
//       other pair, so that a drift of the machine falls on both alike),
//       while another process commits into a file of its own beside the
//       books in a loop, each commit flushed to the disk, as a clerk's saves
//       are; prints each pair's wall times and ratio, then the median and
//       the worst, and checks that both printed the same grand total.
//   trial_balance_process commit <file>
//       that other process: commits one row at a time into <file> until
//       it is stopped.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRGBL.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "bench/support/BenchBooks.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

using namespace veltrano;

namespace {

std::string Source(const std::string& file) { return "Provider=Veltrano.File;Data Source=" + file; }

int Make(const std::string& file) {
    Connection::CreateFileDatabase(file);
    Connection db(Source(file));
    db.Open();
    schema::CreateCompanyDatabase(db);
    bench::FillBooks(db, 1000, 1000000);
    bench::NameCompany(db);
    db.Execute("ANALYZE");
    db.Close();
    return 0;
}

int TrialBalance(const std::string& file) {
    ZRGBL g;
    auto db = std::make_shared<Connection>(Source(file));
    db->Open();
    BringCompanyUpToDate(g, *db);
    g.gCompanyDb = db;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) return 1;
    g.gUserId = "BENCH";

    TrialBalanceExtraction e;
    e.sessionKey = "BENCH";
    for (Recordset rs = db->OpenRecordset(R"(SELECT "Accountcode" FROM "AccountMaster")", {}, RecordsetType::ForwardOnly);
         !rs.Eof(); rs.MoveNext())
        e.accounts.push_back(rs.Field(0).TextOr(""));
    ExtractTrialBalance(g, e);

    std::string out;
    for (Recordset rs = db->OpenRecordset(
             R"(SELECT "AccountCode", "turnovercr", "turnoverdr" FROM "TrialBalanceWork" WHERE "SessionKey" = ?)",
             {e.sessionKey}, RecordsetType::ForwardOnly);
         !rs.Eof(); rs.MoveNext()) {
        out += rs.Field(0).TextOr("");
        out += '|' + std::to_string(ToPaise(rs.Field(1).DoubleOr(0))) + '|' +
               std::to_string(ToPaise(rs.Field(2).DoubleOr(0))) + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    ClearTrialBalance(g, e.sessionKey);
    g.CloseCompany();
    return 0;
}

int Commit(const std::string& file) {
    std::filesystem::remove(file);
    Connection::CreateFileDatabase(file);
    Connection db(Source(file));
    db.Open();
    db.Execute("CREATE TABLE Beat (Id INTEGER PRIMARY KEY, At TEXT)");
    for (std::int64_t i = 0;; ++i) {
        db.Execute("INSERT INTO Beat (At) VALUES (?)", {std::to_string(i)});
        if (i % 1000 == 999) db.Execute("DELETE FROM Beat");
    }
}

// Runs `args` as a process of its own; its wall time in seconds and what it
// printed.
std::pair<double, std::string> Run(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) throw Error(1, "bench", "pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Error(1, "bench", args[0] + " failed");
    return {seconds, text};
}

// The sum of the last `fields` figures of each line, '|' apart: the whole
// process prints an account's credit and debit, the bare query one side's.
std::int64_t GrandTotal(const std::string& text, int fields) {
    std::int64_t total = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t end = line.size();
        for (int f = 0; f < fields; ++f) {
            const size_t at = line.rfind('|', end - 1);
            if (at == std::string::npos) break;
            total += ParseWholeNumber(line.substr(at + 1, end - at - 1)).value_or(0);
            end = at;
        }
    }
    return total;
}

int Pair(const std::string& self, const std::string& file, int pairs) {
    const std::string busy = file + ".busy.db";
    const pid_t committer = fork();
    if (committer == 0) {
        execl(self.c_str(), self.c_str(), "commit", busy.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::vector<std::string> whole{self, file};
    const std::vector<std::string> bare{
        "sqlite3", file,
        R"(SELECT "Accountno", "Crdr", SUM(ROUND("Amount" * 100)) FROM "Transaction" GROUP BY "Accountno", "Crdr")"};
    int status = 0;
    try {
        // Once each first, so that both find the books in the page cache.
        const std::int64_t wholeTotal = GrandTotal(Run(whole).second, 2);
        const std::int64_t bareTotal = GrandTotal(Run(bare).second, 1);
        std::printf("grand total: whole %lld, bare %lld%s\n", static_cast<long long>(wholeTotal),
                    static_cast<long long>(bareTotal), wholeTotal == bareTotal ? "" : "  DIFFER");
        if (wholeTotal != bareTotal) status = 1;
        std::vector<double> ratios;
        for (int i = 0; i < pairs; ++i) {
            double w = 0, b = 0;
            if (i % 2 == 0) {
                w = Run(whole).first;
                b = Run(bare).first;
            } else {
                b = Run(bare).first;
                w = Run(whole).first;
            }
            ratios.push_back(w / b);
            std::printf("pair %2d: whole %.3f s, bare %.3f s, ratio %.3f\n", i + 1, w, b, w / b);
            std::fflush(stdout);
        }
        std::sort(ratios.begin(), ratios.end());
        const auto over = std::count_if(ratios.begin(), ratios.end(), [](double r) { return r > 1.1; });
        std::printf("ratio median %.3f, best %.3f, worst %.3f, over 1.1 in %ld of %d\n", ratios[ratios.size() / 2],
                    ratios.front(), ratios.back(), static_cast<long>(over), pairs);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.Description().c_str());
        status = 1;
    }
    kill(committer, SIGTERM);
    waitpid(committer, nullptr, 0);
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(busy + side);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "make") return Make(argv[2]);
        if (argc == 3 && std::string(argv[1]) == "commit") return Commit(argv[2]);
        if ((argc == 3 || argc == 4) && std::string(argv[1]) == "pair")
            return Pair(std::filesystem::read_symlink("/proc/self/exe").string(), argv[2],
                        argc == 4 ? static_cast<int>(std::max<std::int64_t>(2, ParseWholeNumber(argv[3]).value_or(10)))
                                  : 10);
        if (argc == 2) return TrialBalance(argv[1]);
    } catch (const Error& e) {
        std::fprintf(stderr, "%ld %s\n", e.Number(), e.Description().c_str());
        return 1;
    }
    std::fprintf(stderr, "usage: trial_balance_process [make | pair | commit] <company file> [pairs]\n");
    return 2;
}
