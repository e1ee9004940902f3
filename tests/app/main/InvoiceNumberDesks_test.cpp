// Two desks of one server installation (OfficeDesks.h) offered one invoice
// number: the clerk at desk 1 has a new invoice on the screen and the number
// it offers, the clerk at desk 2 saves his own invoice by his own screen
// under that number, and desk 1's OK stores its invoice under the next one
// and says so first in the message its clerk reads. Both invoices then stand
// in the sales book the administrator prints, at what each clerk typed. The
// sales invoice over a challan and the services invoice alike.
#include <string>
#include <vector>

#include "tests/app/main/InvoiceSteps.h"
#include "tests/app/main/OfficeDesks.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"
#include "tests/app/main/YearBooks.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

class InvoiceNumberDesksTest : public InvoiceSteps<VoucherSteps<ReportReading<OfficeDesks>>> {
protected:
    static constexpr const char* kBuyer = "Sharma Stores";
    static constexpr double kBoltRate = 60, kVat = 4, kServiceTax = 12.36;

    // The first message a clerk reads after OK when another desk took the
    // number offered: the notice, then the save's own words.
    static std::string ToldAfterTaken(const std::string& offered, const std::string& saved, const char* kind,
                                      const QDate& day) {
        return "No. " + offered + " was taken by another desk meanwhile: this invoice is No. " + saved +
               ".\r\n\r\n" + kind + " # " + saved + " dt " + day.toString("dd/MM/yyyy").toStdString() +
               " successfully created";
    }

    // The sales book's row of invoice `number`, none when it lists none.
    static const SalesBookRow* BookRow(const SalesBookFigures& book, const std::string& number) {
        for (const SalesBookRow& r : book.rows)
            if (r.invoiceNo == number) return &r;
        return nullptr;
    }

    // A figure as the book prints it, in paise: goods and tax at `rate` %.
    static YearBooks::Paise TaxAt(double goods, double rate) { return std::llround(goods * rate); }
};

// Desk 1 sets up the installation and the company, buys 100 bolts and sends
// the buyer two challans of 10 and 20; desk 2 joins and opens the year.
// Desk 1 begins the invoice over the first challan and is offered 0001;
// desk 2 invoices the second challan through its own screen as 0001; desk
// 1's OK saves 0002 and says that 0001 was taken. Then the same with two
// services invoices: desk 1 is offered 0003, desk 2 takes it, desk 1 gets
// 0004. The sales book lists the four, each at its goods and its tax.
TEST_P(InvoiceNumberDesksTest, TheDeskWhoseOfferedNumberTheOtherTookIsToldTheNumberItGot) {
    FirstDeskWithItsCompany();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    }
    const QDate sent(2007, 4, 12);
    Challan("0001", sent, "GD0001", kBuyer, {{"BOLT10", 10}});
    Challan("0002", sent, "GD0001", kBuyer, {{"BOLT10", 20}});
    SwitchServicesOn();
    if (HasFatalFailure()) return;

    UseDesk(desk2_);
    JoinInstallation();
    if (HasFatalFailure()) return;
    OpenOnTheSecondDesk("2007-2008");
    if (HasFatalFailure()) return;
    UseDesk(desk_);

    const QDate billed(2007, 4, 14);
    std::string theirs, toldThem, toldMe;
    const std::string mine = InvoiceOverChallan(
        billed, kBuyer, "0001", {kBoltRate}, "VAT 4%",
        [&] {
            SCOPED_TRACE("desk 2's invoice");
            UseDesk(desk2_);
            theirs = InvoiceOverChallan(billed, kBuyer, "0002", {kBoltRate}, "VAT 4%", {}, &toldThem);
            UseDesk(desk_);
        },
        &toldMe);
    if (HasFatalFailure()) return;
    EXPECT_EQ(theirs, "0001");
    EXPECT_EQ(toldThem.rfind("Sales Invoice # 0001 dt 14/04/2007 successfully created", 0), 0u) << toldThem;
    EXPECT_EQ(mine, "0002");
    EXPECT_EQ(toldMe.rfind(ToldAfterTaken("0001", mine, "Sales Invoice", billed), 0), 0u) << toldMe;

    const ServicesBill myBill{QDate(2007, 4, 16), "SD1", {{"Fitting the racks", 2, "Hrs", 1500}}};
    const ServicesBill theirBill{QDate(2007, 4, 16), "SD1", {{"Repairs to the shutter", 1, "Job", 4000}}};
    std::string theirService;
    // The step holds desk 1's message to the notice and the number after
    // the one offered.
    const std::string myService = ServicesInvoice(myBill, "Sales", [&] {
        SCOPED_TRACE("desk 2's services invoice");
        UseDesk(desk2_);
        theirService = ServicesInvoice(theirBill, "Sales");
        UseDesk(desk_);
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(theirService, "0003");
    EXPECT_EQ(myService, "0004");

    const SalesBookFigures book = ReadSalesBook({}, "desks-sales-book");
    const struct {
        std::string number;
        double goods, rate;
    } invoices[] = {{theirs, 20 * kBoltRate, kVat},
                    {mine, 10 * kBoltRate, kVat},
                    {theirService, theirBill.SubTotal(), kServiceTax},
                    {myService, myBill.SubTotal(), kServiceTax}};
    for (const auto& invoice : invoices) {
        SCOPED_TRACE("invoice " + invoice.number);
        const SalesBookRow* row = BookRow(book, invoice.number);
        ASSERT_NE(row, nullptr) << book.file;
        EXPECT_EQ(YearBooks::ToPaise(row->subTotal), YearBooks::ToPaise(invoice.goods));
        EXPECT_EQ(YearBooks::ToPaise(row->tax), TaxAt(invoice.goods, invoice.rate));
    }
    EXPECT_EQ(book.rows.size(), 4u) << book.file;
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceNumberDesksTest, testing::Values(DbKind::Server), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
