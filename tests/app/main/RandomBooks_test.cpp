// Random books of every document kind, on both engines (RandomBooks.h),
// every report a user reads of each year held against the ledger by the
// one agreement check.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>

#include "tests/app/main/RandomBooks.h"
#include "tests/support/MenuReports.h"

namespace veltrano::test {
namespace {

// A year of random documents of every kind and its closing stock, then
// every report held against the ledger; the year carried into the next,
// whose reports agree on what it brought; a quarter as many documents
// again in the new year, and its reports once more; then late entries in
// the closed year, carried into the next by the year end's transfers run
// again, and both years' reports once more, the next year opening with
// what the late entries changed: nothing differs that the reports do not
// explain.
TEST_P(RandomBooksTest, EveryReportOfRandomBooksAgreesWithTheLedger) {
    const int count = EnvOr("VELTRANO_RANDOM_BOOKS", 240);
    firstYear_ = g.gYearCode;
    TypeTheYear(count);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ClosingStockJournal());
    const auto made = [&](const std::string& what) {
        std::cout << "[random books] " << what << ":";
        static const char* const kKinds[] = {"services invoices",     "notes",
                                             "cash and bank vouchers", "cash and bank vouchers",
                                             "journals",              "purchase invoices cum challan",
                                             "cash memos",            "challans cum invoice",
                                             "challans invoiced",     "sales returns",
                                             "purchase returns",      "returned cheques",
                                             "godown transfers",      "discrepancy memos"};
        std::map<std::string, int> byName;
        for (const auto& [kind, n] : made_) byName[kKinds[kind]] += n;
        for (const auto& [name, n] : byName) std::cout << " " << name << " " << n << ";";
        std::cout << " (journals setting returns against bills: sales returns " << salesReturnsSet_
                  << ", purchase returns " << purchaseReturnsSet_ << "; cheques returned " << returnedCheques_ << ")\n";
        made_.clear();
        salesReturnsSet_ = purchaseReturnsSet_ = returnedCheques_ = 0;
    };
    made(std::to_string(count) + " documents of 2007-08");
    std::cout << "[random books] excise: " << registerNumbers_ << " purchases into the register, " << exciseInvoices_
              << " invoices, " << exciseReturns_ << " returns\n";
    ExpectAgreement(CheckAgreement(YearReports(), Books()), "random books of 2007-08, " + std::to_string(count) +
                                                                " documents");
    // Every report of the menus said to be held is one the check was given.
    for (const auto& [key, report] : MenuReports()) {
        const bool held = report.verdict != ReportVerdict::NoFigure && report.verdict != ReportVerdict::NotHeldYet &&
                          report.journey.empty();
        if (held && ReportNumberOf(key) != 0) {
            EXPECT_TRUE(run_.count(ReportNumberOf(key))) << key << " is said to be held and the check is not given it";
        }
    }
    CloseTheYear();
    if (HasFatalFailure()) return;
    ExpectAgreement(CheckAgreement(YearReports(), Books()), "the year 2008-09 as carried");
    TypeTheYear(count / 4);
    if (HasFatalFailure()) return;
    made(std::to_string(count / 4) + " documents of 2008-09");
    ExpectAgreement(CheckAgreement(YearReports(), Books()),
                    "random books of 2008-09, " + std::to_string(count / 4) + " documents");
    // Late entries: the closed year opened again, a handful of documents
    // dated in its last days, the year-end transfers run again; then both
    // years agree, the next one opening with what they brought.
    OpenTheClosedYear();
    if (HasFatalFailure()) return;
    TypeLateEntries();
    if (HasFatalFailure()) return;
    CarryTheLateEntries();
    if (HasFatalFailure()) return;
    ExpectAgreement(CheckAgreement(YearReports(), Books()), "random books of 2007-08 with its late entries");
    ExpectTheLateEntriesCarried();
    OpenTheNextYear();
    if (HasFatalFailure()) return;
    ExpectTheNextYearOpensWithTheLateEntries();
    std::cout << "[random books] late entries drew " << stock_.Overdrawn()
              << " more than the next year held when they were copied there\n";
    ExpectAgreement(CheckAgreement(YearReports(), Books()), "the year 2008-09 with 2007-08's late entries carried");
}

DA_ON_BOTH_ENGINES(RandomBooksTest);

}  // namespace
}  // namespace veltrano::test
