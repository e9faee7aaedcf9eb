/*
 * Generates three final classes per reference table from one macro: a listing, an add form and a
 * maintenance form. All three take their table from the same function in namespace reference, so
 * they cannot disagree about it. Each form also hands its base a factory for its own listing,
 * which ties printing to the listing class of that table. The macro is undefined at the end and
 * does not reach the files that include this one.
 */
#pragma once
// The named forms of the twelve reference tables: for each table its add form
// TfmNAMEADD, its maintenance form TfmNAME and its listing TpfNAME, each a
// thin class over the generic form with the table's description.
#include "service/transactions/ReferenceAddForm.h"
#include "service/transactions/ReferenceEditForm.h"
#include "service/transactions/ReferenceListing.h"

#include <memory>

namespace reference {
// Its signature suits the factory that TfmReferenceForm calls with its context. Listing must
// derive from TfmReferenceListing for the returned pointer to convert.
template <class Listing>
std::unique_ptr<TfmReferenceListing> MakeListing(const FormContext& context) {
    // The parent stays at its null default, so the returned pointer is the listing's only owner.
    return std::make_unique<Listing>(context);
}
} // namespace reference

// NAME is pasted into the class names and turned into the object names, while MEMBER names the
// function that returns the description. RATES with InterestRates yields TpfRATES, TfmRATESADD and
// TfmRATES, named "pfRATES", "fmRATESADD" and "fmRATES". The listing has to come first because
// both forms use it as a template argument. Description() is static, so the table can be read
// without building a form.
#define LOANS_REFERENCE_TABLE_FORMS(NAME, MEMBER)                                                        \
    class Tpf##NAME final : public TfmReferenceListing {                                                 \
    public:                                                                                              \
        explicit Tpf##NAME(const reference::FormContext& context, QWidget* parent = nullptr)             \
            : TfmReferenceListing(context, reference::MEMBER(), QStringLiteral("pf" #NAME), parent) {}   \
    };                                                                                                   \
    class Tfm##NAME##ADD final : public TfmReferenceAddForm {                                            \
    public:                                                                                              \
        static const reference::ReferenceTable& Description() { return reference::MEMBER(); }           \
        explicit Tfm##NAME##ADD(const reference::FormContext& context, QWidget* parent = nullptr)        \
            : TfmReferenceAddForm(context, reference::MEMBER(), QStringLiteral("fm" #NAME "ADD"),        \
                                  reference::MakeListing<Tpf##NAME>, parent) {}                          \
    };                                                                                                   \
    class Tfm##NAME final : public TfmReferenceEditForm {                                                \
    public:                                                                                              \
        static const reference::ReferenceTable& Description() { return reference::MEMBER(); }           \
        explicit Tfm##NAME(const reference::FormContext& context, QWidget* parent = nullptr)             \
            : TfmReferenceEditForm(context, reference::MEMBER(), QStringLiteral("fm" #NAME),             \
                                   reference::MakeListing<Tpf##NAME>, parent) {}                         \
    };

// The second argument cannot be derived from the first, as RATES and LOANTYPE show. A further
// table needs a line here and a function of that name in reference.
LOANS_REFERENCE_TABLE_FORMS(ACCOUNTS, Accounts)
LOANS_REFERENCE_TABLE_FORMS(APPRAISERS, Appraisers)
LOANS_REFERENCE_TABLE_FORMS(BRANCHS, Branchs)
LOANS_REFERENCE_TABLE_FORMS(BROKERS, Brokers)
LOANS_REFERENCE_TABLE_FORMS(COMPANYS, Companys)
LOANS_REFERENCE_TABLE_FORMS(COUNTYS, Countys)
LOANS_REFERENCE_TABLE_FORMS(EMPLOYEES, Employees)
LOANS_REFERENCE_TABLE_FORMS(RATES, InterestRates)
LOANS_REFERENCE_TABLE_FORMS(INVESTORS, Investors)
LOANS_REFERENCE_TABLE_FORMS(LOANREPS, LoanReps)
LOANS_REFERENCE_TABLE_FORMS(LOANTYPE, LoanTypes)
LOANS_REFERENCE_TABLE_FORMS(TRANSACTIONS, Transactions)

#undef LOANS_REFERENCE_TABLE_FORMS
