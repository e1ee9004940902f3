// What the invoice screens share: the notice of money received against a
// displayed invoice.
#include <gtest/gtest.h>

#include <string>

#include "app/sales/InvoiceShared.h"

namespace veltrano::test {
namespace {

TEST(InvoiceShared, AReceiptIsFullWhenItMatchesTheTotalAtPaise) {
    struct Case {
        double total;
        double received;
        bool deleting;
        const char* expected;
    } cases[] = {
        {1180, 1180, true, "Full Receipt against this Invoice is made.\r\nYou cannot delete this Invoice."},
        // Receipts summed in binary are a hair off the paisa they stand for.
        {0.3, 0.1 + 0.2, true, "Full Receipt against this Invoice is made.\r\nYou cannot delete this Invoice."},
        {0.8, 0.1 + 0.7, true, "Full Receipt against this Invoice is made.\r\nYou cannot delete this Invoice."},
        {1180, 1179.99, true, "Part Receipt against this Invoice is made.\r\nYou cannot delete this Invoice."},
        {1180, 1180, false,
         "Full Receipt against this Invoice is made.\r\nYou can edit only 'General' information in this Invoice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.received));
        EXPECT_EQ(ReceiptNotice(c.total, c.received, c.deleting), c.expected);
    }
}

}  // namespace
}  // namespace veltrano::test
