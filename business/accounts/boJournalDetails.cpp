/*
 * Supplies boCollection with the texts for journal lines; holding, keying and walking the lines
 * are all inherited.
 */
#include "business/accounts/boJournalDetails.h"

namespace veltrano {

namespace {

// The texts are matched by position, so their order must stay; the last, ReadAll's, is empty
// because this collection has none.
const boCollectionTexts kTexts{"Business Object: boJournalDetails. Function: Add",
                               "Business Object: boJournalDetails. Property: Get Item",
                               "Business Object: boJournalDetails. Property: Get Count",
                               "Business Object: boJournalDetails. Sub: Remove",
                               "Business Object: boJournalDetails. Property: Get NewEnum ",
                               "Business Object: boDetails. Sub: Initial",
                               {}};

}  // namespace

boJournalDetails::boJournalDetails() : boCollection<boJournalDetail>(kTexts) {}

}  // namespace veltrano
