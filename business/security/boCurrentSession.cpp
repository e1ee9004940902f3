/*
 * Keeps five shared objects in private slots and fills an empty slot on its first read, so callers
 * can use a getter's result without a null test. The setters replace a whole slot. GetPermission
 * joins the slots: it takes the ids from the user, company and year and has the user's own rights
 * object compute the result, which stays there for later questions.
 */
#include "business/security/boCurrentSession.h"

#include "business/company/boPar.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstProg.h"
#include "business/security/boMstUser.h"
#include "business/security/boUserSecurity.h"
#include "business/session/boMstFY.h"

namespace veltrano {

namespace {

template <typename T>
const std::shared_ptr<T>& Held(std::shared_ptr<T>& slot) {
    // The new object is stored in the slot, not just returned, so a field written through one
    // getter call is seen by the next.
    if (!slot) slot = std::make_shared<T>();
    return slot;
}

}  // namespace

std::shared_ptr<boMstProg> boCurrentSession::ProgramID() { return Held(program_); }
void boCurrentSession::SetProgramID(std::shared_ptr<boMstProg> program) { program_ = std::move(program); }
std::shared_ptr<boPar> boCurrentSession::Parameter() { return Held(parameter_); }
void boCurrentSession::SetParameter(std::shared_ptr<boPar> parameter) { parameter_ = std::move(parameter); }
std::shared_ptr<boMstUser> boCurrentSession::User() { return Held(user_); }
void boCurrentSession::SetUser(std::shared_ptr<boMstUser> user) { user_ = std::move(user); }
std::shared_ptr<boMstFY> boCurrentSession::FYear() { return Held(year_); }
void boCurrentSession::SetFYear(std::shared_ptr<boMstFY> year) { year_ = std::move(year); }
std::shared_ptr<boMstComp> boCurrentSession::Company() { return Held(company_); }
void boCurrentSession::SetCompany(std::shared_ptr<boMstComp> company) { company_ = std::move(company); }

void boCurrentSession::GetPermission(std::string_view varProgId) {
    const auto user = User();
    const auto company = Company();
    const auto year = FYear();
    // With no user or company set, the id passed is empty; ReadPermission then drops the earlier
    // rights and returns without reading.
    user->UserSecurity()->ReadPermission(varProgId, user->sUserID, company->CompanyId, year->FYId);
}

}  // namespace veltrano
