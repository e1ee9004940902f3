// Readers of the system database: users, companies, years, company-years,
// groups, programs, memberships and permission rows, and the two rights
// lookups of the login context. Each is a query (a condition for every
// argument that is not blank, then Status "A") and a column list read by the
// frame of daRecord.h. No column here has a NULL guard: a Null fails the read,
// except the year of a company-year, which is a Variant, and a user's name,
// which the schema leaves optional: a user without one reads as "" so that
// one such row does not take the whole user list down.
#include "data/core/daReadAll.h"

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/system/daComp2FY.h"
#include "data/system/daComp2FY2Group.h"
#include "data/system/daComp2Group2Prog.h"
#include "data/system/daGroup2User.h"
#include "data/system/daMstComp.h"
#include "data/system/daMstFY.h"
#include "data/system/daMstGroup.h"
#include "data/system/daMstProg.h"
#include "data/system/daMstUser.h"

namespace veltrano {

namespace {

const ReadColumn<daMstUser> kMstUserColumns[] = {
    {"sUserId", &daMstUser::sUserID},
    {"sUserName", &daMstUser::sUserName, ColumnType::Text, TextGuard()},
    {"sPassword", &daMstUser::sPassword},
    {"Level", &daMstUser::Level, ColumnType::Single},
    {"Status", &daMstUser::Status},
};

const ReadColumn<daComp2FY> kComp2FYColumns[] = {
    {"Comp2FYId", &daComp2FY::comp2fyId},
    {"CompanyId", &daComp2FY::CompanyId},
    {"FYId", &daComp2FY::FyId, ColumnType::Variant},
    {"ConnectionString", &daComp2FY::ConnectionString},
    {"Status", &daComp2FY::Status},
    {"dbType", &daComp2FY::DBType},
};

const ReadColumn<daMstComp> kMstCompColumns[] = {
    {"CompanyId", &daMstComp::CompanyId},
    {"CompanyName", &daMstComp::CompanyName},
    {"Status", &daMstComp::Status},
};

const ReadColumn<daMstFY> kMstFYColumns[] = {
    {"FYId", &daMstFY::FyId},
    {"FYName", &daMstFY::FYName},
    {"FYFromDate", &daMstFY::FYFromDate, ColumnType::Date},
    {"FYToDate", &daMstFY::FYToDate, ColumnType::Date},
    {"Status", &daMstFY::Status},
};

const ReadColumn<daMstGroup> kMstGroupColumns[] = {
    {"GroupId", &daMstGroup::GroupID},
    {"GroupName", &daMstGroup::GroupName},
    {"Status", &daMstGroup::Status},
};

const ReadColumn<daMstProg> kMstProgColumns[] = {
    {"ProgId", &daMstProg::ProgId},
    {"ProgramName", &daMstProg::ProgramName},
    {"Status", &daMstProg::Status},
};

const ReadColumn<daGroup2User> kGroup2UserColumns[] = {
    {"GroupId", &daGroup2User::GroupID},
    {"sUserId", &daGroup2User::sUserID},
    {"Status", &daGroup2User::Status},
};

const ReadColumn<daComp2FY2Group> kComp2FY2GroupColumns[] = {
    {"Comp2FYId", &daComp2FY2Group::comp2fyId},
    {"GroupId", &daComp2FY2Group::GroupID},
    {"Status", &daComp2FY2Group::Status},
    {"Permission", &daComp2FY2Group::Permission},
};

const ReadColumn<daComp2Group2Prog> kComp2Group2ProgColumns[] = {
    {"CompanyId", &daComp2Group2Prog::CompanyId},
    {"GroupId", &daComp2Group2Prog::GroupID},
    {"ProgId", &daComp2Group2Prog::ProgId},
    {"Permission", &daComp2Group2Prog::Permission},
    {"Status", &daComp2Group2Prog::Status},
};

// The rights lookup sets Permission before Status.
const ReadColumn<daComp2FY2Group> kUserComp2FY2GroupColumns[] = {
    {"Comp2FYId", &daComp2FY2Group::comp2fyId},
    {"GroupID", &daComp2FY2Group::GroupID},
    {"Permission", &daComp2FY2Group::Permission},
    {"Status", &daComp2FY2Group::Status},
};

std::string Comp2Group2ProgKey(const daComp2Group2Prog& r) {
    return CompositeKey({r.GroupID, r.ProgId, r.CompanyId});
}

}  // namespace

KeyedCollection<daMstUser> daReadAll::GetMstUser(Text varsUserID, Text varUserName) {
    return WithLocation("Data Acces:daReadAll . Function: GetMstUser.", [&] {
        auto query = daQuery::AllOf("MstUser")
                         .EqualsIf(!IsBlank(varsUserID), "sUserID", varsUserID)
                         .EqualsIf(!IsBlank(varUserName), "sUserName", varUserName)
                         .Equals("Status", "A");
        return ReadRows<daMstUser>(Holder(), query, kMstUserColumns,
                                   [](const daMstUser& u) { return u.sUserID; });
    });
}

KeyedCollection<daComp2FY> daReadAll::GetComp2FY(Text varComp2FYId, Text varCompanyId, Text varFYId) {
    return WithLocation("Data Acces:daReadAll . Function: GetComp2FY.", [&] {
        auto query = daQuery::AllOf("Comp2FY")
                         .EqualsIf(!IsBlank(varComp2FYId), "Comp2FYId", varComp2FYId)
                         .EqualsIf(!IsBlank(varCompanyId), "CompanyId", varCompanyId)
                         .EqualsIf(!IsBlank(varFYId), "FYId", varFYId)
                         .Equals("Status", "A");
        return ReadRows<daComp2FY>(Holder(), query, kComp2FYColumns,
                                   [](const daComp2FY& r) { return r.comp2fyId; });
    });
}

KeyedCollection<daMstComp> daReadAll::GetCompany(Text varCompanyId, Text varCompanyName) {
    return WithLocation("Data Acces:daReadAll . Function: GetCompany.", [&] {
        auto query = daQuery::AllOf("MstComp")
                         .EqualsIf(!IsBlank(varCompanyId), "CompanyId", varCompanyId)
                         .EqualsIf(!IsBlank(varCompanyName), "CompanyName", varCompanyName)
                         .Equals("Status", "A");
        return ReadRows<daMstComp>(Holder(), query, kMstCompColumns,
                                   [](const daMstComp& r) { return r.CompanyId; });
    });
}

KeyedCollection<daMstFY> daReadAll::GetFY(Text varFYId, Text varFYName) {
    return WithLocation("Data Acces:daReadAll . Function: GetFY.", [&] {
        auto query = daQuery::AllOf("MstFY")
                         .EqualsIf(!IsBlank(varFYId), "FYId", varFYId)
                         .EqualsIf(!IsBlank(varFYName), "FYName", varFYName)
                         .Equals("Status", "A");
        return ReadRows<daMstFY>(Holder(), query, kMstFYColumns, [](const daMstFY& r) { return r.FyId; });
    });
}

KeyedCollection<daMstGroup> daReadAll::GetMstGroup(Text varGroupId, Text varGroupname) {
    return WithLocation("Data Acces:daReadAll . Function: GetMstGroup.", [&] {
        auto query = daQuery::AllOf("MstGroup")
                         .EqualsIf(!IsBlank(varGroupId), "GroupID", varGroupId)
                         .EqualsIf(!IsBlank(varGroupname), "GroupName", varGroupname)
                         .Equals("Status", "A");
        return ReadRows<daMstGroup>(Holder(), query, kMstGroupColumns,
                                    [](const daMstGroup& r) { return r.GroupID; });
    });
}

KeyedCollection<daMstProg> daReadAll::GetMstProg(Text varProgId, Text varProgramName) {
    return WithLocation("Data Acces:daReadAll . Function: GetMstProg.", [&] {
        auto query = daQuery::AllOf("MstProg")
                         .EqualsIf(!IsBlank(varProgId), "ProgId", varProgId)
                         .EqualsIf(!IsBlank(varProgramName), "ProgramName", varProgramName)
                         .Equals("Status", "A")
                         .OrderBy(daQuery::Quote("ProgId"));
        return ReadRows<daMstProg>(Holder(), query, kMstProgColumns, [](const daMstProg& r) { return r.ProgId; });
    });
}

KeyedCollection<daGroup2User> daReadAll::GetGroup2User(Text varGroupId, Text varsUserID) {
    return WithLocation("Data Acces:daReadAll . Function: GetGroup2User.", [&] {
        auto query = daQuery::AllOf("Group2User")
                         .EqualsIf(!IsBlank(varGroupId), "GroupID", varGroupId)
                         .EqualsIf(!IsBlank(varsUserID), "sUserID", varsUserID)
                         .Equals("Status", "A");
        return ReadRows<daGroup2User>(Holder(), query, kGroup2UserColumns, [](const daGroup2User& r) {
            return CompositeKey({r.GroupID, r.sUserID});
        });
    });
}

KeyedCollection<daComp2FY2Group> daReadAll::GetComp2FY2Group(Text varGroupId, Text varComp2FYId) {
    return WithLocation("Data Acces:daReadAll . Function: GetComp2Fy2Group.", [&] {
        auto query = daQuery::AllOf("Comp2FY2Group")
                         .EqualsIf(!IsBlank(varGroupId), "GroupID", varGroupId)
                         .EqualsIf(!IsBlank(varComp2FYId), "Comp2FYId", varComp2FYId)
                         .Equals("Status", "A");
        return ReadRows<daComp2FY2Group>(Holder(), query, kComp2FY2GroupColumns, [](const daComp2FY2Group& r) {
            return CompositeKey({r.GroupID, r.comp2fyId});
        });
    });
}

KeyedCollection<daComp2Group2Prog> daReadAll::GetComp2Group2Prog(Text varCompId, Text varGroupId, Text varProgId) {
    return WithLocation("Data Acces:daReadAll . Function: GetComp2Group2Prog.", [&] {
        auto query = daQuery::AllOf("Comp2Group2Prog")
                         .EqualsIf(!IsBlank(varCompId), "CompanyId", varCompId)
                         .EqualsIf(!IsBlank(varGroupId), "GroupId", varGroupId)
                         .EqualsIf(!IsBlank(varProgId), "ProgId", varProgId)
                         .Equals("Status", "A");
        return ReadRows<daComp2Group2Prog>(Holder(), query, kComp2Group2ProgColumns, Comp2Group2ProgKey);
    });
}

// ---- rights lookups ---------------------------------------------------------
// Only active rows give rights: the user, the membership, the rights row and
// (for the year lookup) the company-year must all have Status "A". Both
// lookups drop duplicate rows, so a rights row reached through several
// members of its group (a blank user argument) is read once.

KeyedCollection<daComp2Group2Prog> daReadAll::GetUserComp2Group2Prog(Text varCompId, Text varProgId,
                                                                     Text varUserId) {
    return WithLocation("Data Acces:daReadAll . Function: GetUserComp2Group2Prog.", [&] {
        daQuery query(
            "SELECT DISTINCT r.* FROM \"MstUser\" u"
            " INNER JOIN \"Group2User\" m ON u.\"sUserID\" = m.\"sUserID\""
            " INNER JOIN \"Comp2Group2Prog\" r ON m.\"GroupID\" = r.\"GroupId\"");
        query.Where("m.\"Status\" = 'A' AND u.\"Status\" = 'A' AND r.\"Status\" = 'A'");
        if (!IsBlank(varCompId)) query.Where("r.\"CompanyId\" = ?", {varCompId});
        if (!IsBlank(varProgId)) query.Where("r.\"ProgId\" = ?", {varProgId});
        if (!IsBlank(varUserId)) query.Where("u.\"sUserID\" = ?", {varUserId});
        return ReadRows<daComp2Group2Prog>(Holder(), query, kComp2Group2ProgColumns, Comp2Group2ProgKey);
    });
}

KeyedCollection<daComp2FY2Group> daReadAll::GetUserComp2FY2Group(Text varCompId, Text varFYear, Text varUserId) {
    return WithLocation("Data Acces:daReadAll . Function:  GetUserComp2FY2Group.", [&] {
        daQuery query(
            "SELECT DISTINCT r.* FROM \"MstUser\" u"
            " INNER JOIN \"Group2User\" m ON u.\"sUserID\" = m.\"sUserID\""
            " INNER JOIN \"Comp2FY2Group\" r ON m.\"GroupID\" = r.\"GroupID\""
            " INNER JOIN \"Comp2FY\" y ON y.\"Comp2FYId\" = r.\"Comp2FYId\"");
        query.Where("m.\"Status\" = 'A' AND u.\"Status\" = 'A' AND r.\"Status\" = 'A' AND y.\"Status\" = 'A'");
        if (!IsBlank(varCompId)) query.Where("y.\"CompanyId\" = ?", {varCompId});
        if (!IsBlank(varFYear)) query.Where("y.\"FYId\" = ?", {varFYear});
        if (!IsBlank(varUserId)) query.Where("u.\"sUserID\" = ?", {varUserId});
        return ReadRows<daComp2FY2Group>(Holder(), query, kUserComp2FY2GroupColumns, [](const daComp2FY2Group& r) {
            return CompositeKey({r.comp2fyId, r.GroupID});
        });
    });
}

}  // namespace veltrano
