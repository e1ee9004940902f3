/*
 * Checks how an error changes on its way out through nested callers, and what is later read back
 * from it. WithLocation runs a callable and adds a location line if it throws, while ChainError
 * builds such an error as a value, so the later tests need no throw. Chaining usually replaces the
 * number but carries the original along as the cause, and ConflictText can still recognise a clash
 * under several layers. FailureText works the other way, removing the location lines to leave
 * words fit for display.
 */
#include "common/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veltrano {
namespace {

// A failure passing through two members reads outermost first, one location a
// line, then the engine's description; the source stays the engine's.
TEST(ErrorChain, TwoMembersReadOutermostFirstByteForByte) {
    const Error engine(-2147217900, "Microsoft JET Database Engine", "Syntax error in FROM clause.");
    // Overwritten in the handler; if nothing were thrown, its empty description would fail the
    // checks below.
    Error caught(0, "", "");
    try {
        WithLocation("Data Acces:daMstGroup. Function: GetMaxGroupId .", [&] {
            // The return type is spelled out because a lambda that only throws would otherwise
            // deduce void.
            return WithLocation("Data Acces:daReadAll . Function: GetMaxGroupID  .", [&]() -> int {
                throw engine;
            });
        });
    } catch (const Error& e) {
        caught = e;
    }
    EXPECT_EQ(caught.Number(), kDataAccessError);
    EXPECT_EQ(caught.Source(), "Microsoft JET Database Engine");
    EXPECT_EQ(caught.Description(),
              "Data Acces:daMstGroup. Function: GetMaxGroupId .\r\n"
              "Data Acces:daReadAll . Function: GetMaxGroupID  .\r\n"
              "Syntax error in FROM clause.");
}

TEST(ErrorChain, LocationTextsOfFunctionsAndProperties) {
    EXPECT_EQ(FunctionLocation("daMstFY", "InsertRecords"), "Data Acces:daMstFY. Function: InsertRecords.");
    EXPECT_EQ(PropertyLocation("daPar", "Let CompName"), "Data Acces:daPar. Property: Let CompName.");
}

TEST(ErrorChain, ForeignExceptionBecomesUnexpectedErrorInsideTheChain) {
    try {
        WithLocation("Data Acces:daReadAll . Function: GetMaxId.", []() -> int { throw std::runtime_error("boom"); });
        FAIL() << "no error raised";
    } catch (const Error& e) {
        // A standard exception has no number or source of its own, so both are supplied, and its
        // what() text becomes the last line.
        EXPECT_EQ(e.Number(), kDataAccessError);
        EXPECT_EQ(e.Source(), kUnexpectedSource);
        EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetMaxId.\r\nboom");
    }
}

// Two members deep, a clash still reads as a clash and a lock as a lock; a
// save shows its own words for either and nothing for anything else.
TEST(ErrorChain, ASaveFindsTheClashOrTheLockUnderTheChain) {
    // The last two arguments are the cause number and the engine's own words, kept apart from the
    // description.
    const Error clash(kErrDuplicateKey, "PostgreSQL", kTextKeyInUse, kErrDuplicateKey, "engine words");
    const Error lock(kErrLocked, "SQLite", kTextRecordInUse, kErrLocked, "engine words");
    const Error other(kErrNoCurrentRow, "Veltrano", "No current record.");
    auto twoDeep = [](const Error& e) {
        // The inner call is applied first, as the routine nearest the failure would do.
        return ChainError("Data Acces:daStock . Function: InsertRecodrs.", ChainError("Data Acces:daX. Function: Y.", e));
    };
    const Error chainedClash = twoDeep(clash);
    EXPECT_EQ(chainedClash.Number(), kDataAccessError);
    // The cause survives both layers even though Number() no longer tells a clash from other
    // failures.
    EXPECT_EQ(chainedClash.CauseNumber(), kErrDuplicateKey);
    EXPECT_EQ(chainedClash.EngineText(), "engine words");
    EXPECT_EQ(ConflictText(chainedClash, "You cannot enter duplicate Invoice No."),
              "You cannot enter duplicate Invoice No.");

    const Error chainedLock = twoDeep(lock);
    // A lock is the exception to chaining: it keeps its number and gains no location lines.
    EXPECT_EQ(chainedLock.Number(), kErrLocked);
    EXPECT_EQ(chainedLock.Description(), kTextRecordInUse);
    EXPECT_EQ(ConflictText(chainedLock, "unused"), kTextRecordInUse);

    // Built without a cause argument, this error still yields its own number as the cause once
    // chained.
    EXPECT_EQ(twoDeep(other).CauseNumber(), kErrNoCurrentRow);
    EXPECT_EQ(ConflictText(twoDeep(other), "unused"), std::nullopt);
}

TEST(ErrorChain, ResultPassesThroughWhenNothingFails) {
    EXPECT_EQ(WithLocation("x", [] { return 42; }), 42);
}

// What a person is shown: our text without the chain's routine names, and
// never the engine's own words.
TEST(ErrorChain, FailureTextKeepsOurWordsAndDropsRoutinesAndEngineWords) {
    const Error ours(3430, "PostgreSQL", "The server db port 5432 (database sys) cannot be reached.", 3430,
                     "no connection to the server");
    // Here the description itself is the engine's wording, so a general text must replace it; the
    // error above keeps such wording in a separate field.
    const Error engine(kErrEngine, "SQLite", "no such table: MstUser");
    struct Case {
        const char* name;
        Error error;
        std::string shown;
    } cases[] = {
        {"ours", ours, ours.Description()},
        {"ours chained twice",
         ChainError("Data Acces:boMstUser. Function: ReadAll.",
                    ChainError("Data Acces:daReadAll . Function:  GetUserComp2FY2Group.", ours)),
         ours.Description()},
        {"business chain", ChainError("Business Object: GRNFs. Method: ExecuteXml", ours), ours.Description()},
        {"engine words", engine, kTextDatabaseCannotDoIt},
        {"engine words chained", ChainError(FunctionLocation("daReadAll", "GetUserComp2FY2Group"), engine),
         kTextDatabaseCannotDoIt},
        {"a text of ours with two lines", Error(5, "Veltrano", "First.\r\nSecond."), "First.\r\nSecond."},
    };
    // The two-line case shows that lines are dropped for being locations, not merely for standing
    // before the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailureText(c.error), c.shown);
    }
}

}  // namespace
}  // namespace veltrano
