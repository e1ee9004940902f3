// The group delete cascade on both engines: the group's memberships, year
// admissions and program rights go with it and nothing of a group whose id
// merely begins the same way; all of it stays when the caller rolls back,
// when the id is unknown, or when one of the dependent deletes fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "data/system/daMstGroup.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/system/SystemRows.h"

namespace veltrano::test {
namespace {

class GroupDelete : public DaTest {
protected:
    void SetUp() override {
        for (std::string g : {"G2007'01", "G2007'010"}) {
            auto holder = System();
            auto group = MakeGroup(g, "Clerks", "A");
            auto member = MakeMember(g, "u'1", "A");
            auto year = MakeYearRight("CF0001", g, "NMDIPE", "A");
            auto right = MakeProgramRight("C2007001", g, "T0044", "IP", "A");
            group.Initial(holder), member.Initial(holder), year.Initial(holder), right.Initial(holder);
            group.InsertRecords(), member.InsertRecords(), year.InsertRecords(), right.InsertRecords();
        }
    }

    // Every row of the four tables, in a fixed order.
    std::vector<std::vector<Row>> Snapshot() {
        auto& h = *System();
        return {StoredRows<daMstGroup>(h, {}), StoredRows<daGroup2User>(h, {}), StoredRows<daComp2FY2Group>(h, {}),
                StoredRows<daComp2Group2Prog>(h, {})};
    }

    bool DeleteGroup(const std::string& id) {
        daMstGroup g;
        g.Initial(System());
        g.GroupID = id;  // only the key matters
        return g.DeleteRecords();
    }

    void FailDeletesOfProgramRights() {
        if (GetParam() == DbKind::File) {
            Exec(*System(),
                 "CREATE TRIGGER \"NoRightDelete\" BEFORE DELETE ON \"Comp2Group2Prog\" "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        } else {
            Exec(*System(),
                 "CREATE FUNCTION no_right_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                 "LANGUAGE plpgsql");
            Exec(*System(),
                 "CREATE TRIGGER \"NoRightDelete\" BEFORE DELETE ON \"Comp2Group2Prog\" FOR EACH ROW "
                 "EXECUTE FUNCTION no_right_delete()");
        }
    }
};

TEST_P(GroupDelete, TakesTheGroupsRowsFromAllFourTablesAndNoOthers) {
    EXPECT_TRUE(DeleteGroup("G2007'01"));
    for (const auto& table : Snapshot()) {
        ASSERT_EQ(table.size(), 1u);
        const auto& row = table[0];
        auto id = row.count("GroupID") ? row.at("GroupID") : row.at("GroupId");
        EXPECT_EQ(id, "G2007'010");
    }
}

TEST_P(GroupDelete, RolledBackTransactionLeavesAllFourTablesAsTheyWere) {
    const auto before = Snapshot();
    System()->BeginTrans();
    EXPECT_TRUE(DeleteGroup("G2007'01"));
    System()->RollbackTrans();
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(GroupDelete, FailureLeavesTheGroupAndEveryDependentRow) {
    const auto before = Snapshot();
    Error unknown = ErrorOf([&] { DeleteGroup("G2007'0"); });
    EXPECT_EQ(unknown.Description().rfind("Data Acces:daMStGroup. Function: DeleteRecodrs.\r\n", 0), 0u);
    EXPECT_EQ(Snapshot(), before);

    FailDeletesOfProgramRights();  // the last step of the cascade fails
    Error refused = ErrorOf([&] { DeleteGroup("G2007'01"); });
    EXPECT_EQ(refused.Number(), kDataAccessError);
    EXPECT_EQ(refused.Description().rfind("Data Acces:daMStGroup. Function: DeleteRecodrs.\r\n", 0), 0u);
    EXPECT_EQ(Snapshot(), before);
}

DA_ON_BOTH_ENGINES(GroupDelete);

}  // namespace
}  // namespace veltrano::test
