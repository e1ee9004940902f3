// Journal throughput: 50,000 journal vouchers of four rows each (one settling
// a sales invoice of its own), each saved by JournalRules::AddJournal as the
// screen's OK would, without a window: the number drawn, the header, the
// rows, four postings, the settlement and the event log row in one
// transaction, on a fresh company database of the file kind. The counter
// "journals/s" is the figure to watch (goal: 1,000 a second or more); the
// NoFlush variant shows the code's own cost without the flush of each commit.
// "cpu ms/save" is this program's processor time per journal (goal: 1 or
// less), with its first and last thousand and their ratio (goal: 0.95 or
// more, the year's journals costing nothing to the next). The
// EmptyAndFullYear variant saves the first thousand of an empty year and the
// last thousand of a full one by turns, which takes the machine's drift
// over the run out of the ratio. The AgainstFloor variant saves by turns
// with the disk's bare flushed commits (bench/support/CommitFloor.h).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/accounts/JournalRules.h"
#include "app/core/ZRGBL.h"
#include "bench/app/accounts/VoucherBenchCompany.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/CommitFloor.h"
#include "bench/support/TimedSaves.h"
#include "common/RecordingPrompt.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

void WriteRow(JournalRules& j, const std::string& account, const char* amount, const char* side,
              const char* kind = "N", const std::string& bill = "") {
    const int r = j.AppendRow();
    j.Write(jcol::kAccount, r, account);
    j.Write(jcol::kKind, r, kind);
    j.Write(jcol::kBillNo, r, bill);
    j.Write(jcol::kBillYear, r, bill.empty() ? "" : "708");
    j.Write(jcol::kAmount, r, amount);
    j.Write(jcol::kCrDr, r, side);
}

// A company filled for `journals` journals and the journal screen's rules
// over it.
class JournalYear {
public:
    JournalYear(const std::string& connectionString, int journals, bool flushEachCommit) : journals_(journals) {
        g_.gCompanyDb = std::make_shared<Connection>(connectionString);
        g_.gCompanyDb->Open();
        // The program itself always runs with every commit flushed.
        if (!flushEachCommit) g_.gCompanyDb->ExecuteScript("PRAGMA synchronous=NORMAL");
        bench::FillCompany(g_, journals);
        rules_.emplace(g_);
        rules_->mode = FormMode::New;
    }
    ~JournalYear() {
        rules_.reset();
        g_.CloseCompany();
    }

    // Journal v, four rows, one of them settling invoice v, typed and saved.
    bool Save(int v) { return Type(v) && SaveTyped(); }

    // Journal v typed: its date and its four rows.
    bool Type(int v) {
        JournalRules& rules = *rules_;
        rules.header.date = bench::VoucherDay(v, journals_);
        rules.Model().SetMaxRows(1);
        WriteRow(rules, "P" + std::to_string(v % bench::kParties), "100.00", "Cr", "S", "I" + std::to_string(v));
        WriteRow(rules, "P" + std::to_string((v + 7) % bench::kParties), "70.00", "Cr");
        WriteRow(rules, "EX1", "150.00", "Dr");
        // A journal takes no bank or cash row: the fourth is a party's.
        WriteRow(rules, "P" + std::to_string((v + 13) % bench::kParties), "20.00", "Dr");
        return true;
    }

    // The journal typed saved as OK saves it.
    bool SaveTyped() { return rules_->AddJournal(); }

private:
    int journals_;
    ZRGBL g_;
    std::optional<JournalRules> rules_;
};

void SaveJournals(benchmark::State& state, bool flushEachCommit) {
    const int journals = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    bench::WithFileDatabase(state, "journal-bench", [&](const std::string& file) {
        JournalYear year(file, journals, flushEachCommit);
        bench::CpuPerSave cpu(journals);
        for (auto _ : state) {
            for (int v = 0; v < journals; ++v) {
                cpu.Mark(v);
                if (!year.Save(v)) {
                    state.SkipWithError(("journal refused: " + prompt.LastMessage()).c_str());
                    return;
                }
            }
            cpu.Done();
        }
        state.counters["journals/s"] =
            benchmark::Counter(static_cast<double>(journals) * state.iterations(), benchmark::Counter::kIsRate);
        cpu.Report(state);
    });
}

// The first thousand journals of an empty year against the last thousand of
// a full one, saved by turns (bench::CompareEmptyAndFullYear).
void BM_SaveJournals_File_EmptyAndFullYear(benchmark::State& state) {
    const int journals = static_cast<int>(state.range(0));
    bench::CompareEmptyAndFullYearOnFiles(state, "journal-bench", journals, [&](const std::string& file) {
        return std::make_unique<JournalYear>(file, journals, true);
    });
}

// The journals against the disk's floor, by turns (bench::TimeSavesAgainstFloor).
void BM_SaveJournals_File_AgainstFloor(benchmark::State& state) {
    const int journals = static_cast<int>(state.range(0));
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    bench::WithFileDatabase(state, "journal-bench", [&](const std::string& file) {
        JournalYear year(file, journals, true);
        bench::TimeSavesAgainstFloor(
            state, journals, [&](int v) { return year.Type(v); }, [&](int) { return year.SaveTyped(); });
    });
}

void BM_SaveJournals_File(benchmark::State& state) { SaveJournals(state, true); }
void BM_SaveJournals_File_NoFlush(benchmark::State& state) { SaveJournals(state, false); }

BENCHMARK(BM_SaveJournals_File)->Arg(2000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveJournals_File_EmptyAndFullYear)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveJournals_File_AgainstFloor)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveJournals_File_NoFlush)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
