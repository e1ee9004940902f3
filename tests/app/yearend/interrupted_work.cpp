// The other side of the tests that kill a program in the middle of its work
// (InterruptedWork_test.cpp in the stock and year-end tests): it opens the
// company its parent prepared and does the work the parent means to cut
// short, one line on standard output for each step done, so the parent
// knows where it is when it kills.
//
//   interrupted_work saves <company connection string> <how many>
//       saves that many tax invoices of one unit of F1 from GD1 to CU1 through
//       the despatch rules, printing "saving" as each save begins and
//       "saved <stock id>" once it is done;
//   interrupted_work newyear <company> <system> <next year's file or name>
//                   <empty company file> <administrator connection string> <step>
//       runs the New FY run of the open year 2007-08 and stops, printing
//       "at <step>", at the run's step numbered <step> (RunStep), where it
//       sleeps until it is killed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/core/ZRGBL.h"
#include "app/stock/StockOutwardRules.h"
#include "app/yearend/NewYearRun.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"

using namespace veltrano;

namespace {

std::shared_ptr<Connection> Open(const std::string& connectionString) {
    auto db = std::make_shared<Connection>(connectionString);
    db->Open();
    return db;
}

bool SaveInvoice(ZRGBL& g, RecordingPrompt& prompt) {
    StockOutwardRules r(g, "34");
    r.SetMode(FormMode::New);
    r.header.docDate = "10/04/2007";
    r.header.consignorCode = "GD1";
    r.header.consigneeCode = "C1";
    r.header.taxType = "VAT";
    r.header.account = "CU1";
    r.salesAccount = "SALES";
    if (!r.ChooseTaxHead("TXY")) return false;
    const int row = r.Items().MaxRows();
    if (!r.EnterItem(row, "F1")) return false;
    r.Items().SetText(socol::kRate, row, "100");
    r.Items().SetText(socol::kPer, row, "1");
    r.EnterQuantity(row, 1);
    r.StockButton(row);
    std::cout << "saving" << std::endl;
    if (!r.Ok()) {
        std::cerr << "not saved: " << prompt.LastMessage() << std::endl;
        return false;
    }
    std::cout << "saved " << r.SavedStockID() << std::endl;
    return true;
}

// A count or step given on the command line; -1 (never reached) when it is
// not a whole number.
int WholeArgument(const char* text) {
    const auto value = ParseWholeNumber(text);
    return value && *value >= 0 && *value <= 1000000 ? static_cast<int>(*value) : -1;
}

int Saves(const std::string& company, int count) {
    RecordingPrompt prompt;
    ScopedPrompt installed(prompt);
    ZRGBL g;
    g.gCompanyDb = Open(company);
    g.gUserId = "CLERK";
    if (g.LoadCompanyParameters() != ParLoad::Loaded) return 2;
    g.gUserLevel = 1;
    for (int i = 0; i < count; ++i)
        if (!SaveInvoice(g, prompt)) return 1;
    return 0;
}

int NewYear(char** argv) {
    RecordingPrompt prompt;
    ScopedPrompt installed(prompt);
    ZRGBL g;
    g.gCompanyDb = Open(argv[2]);
    g.gSystemDb = Open(argv[3]);
    g.gUserId = "CLERK";
    if (g.LoadCompanyParameters() != ParLoad::Loaded) return 2;
    g.gConnectionString = argv[2];
    g.gDBType = std::string(KindCode(g.gCompanyDb->Kind()));
    g.gComp2FYId = "CF0001";
    yearend::NewYearRequest request;
    request.year = {*Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31)};
    request.target = argv[4];
    request.emptyTemplate = argv[5];
    request.adminConnectionString = argv[6];
    const int stopAt = WholeArgument(argv[7]);
    yearend::RunHooks hooks;
    hooks.status = [](const std::string&) {};
    hooks.atStep = [&](yearend::RunStep step, Connection&, const std::string&) {
        if (static_cast<int>(step) != stopAt) return;
        std::cout << "at " << stopAt << std::endl;
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    };
    const yearend::RunOutcome outcome = yearend::RunNewYear(g, request, hooks);
    std::cout << (outcome.ok ? "done" : "failed " + outcome.message) << std::endl;
    return outcome.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string what = argc > 1 ? argv[1] : "";
        if (what == "saves" && argc == 4) return Saves(argv[2], WholeArgument(argv[3]));
        if (what == "newyear" && argc == 8) return NewYear(argv);
    } catch (const Error& e) {
        std::cerr << e.Number() << " " << e.Description() << std::endl;
        return 1;
    }
    std::cerr << "usage: interrupted_work saves|newyear ..." << std::endl;
    return 2;
}
