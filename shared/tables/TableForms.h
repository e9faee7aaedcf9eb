/*
 * Ties a table's description and a component name to the generic listing, add and edit forms at
 * compile time, leaving a context and an optional parent to be given at run time. The description
 * enters through the listing class alone; the add and edit forms ask the listing for it, so the
 * three forms of one table share one source. Both forms also hand their base a function that
 * builds that listing from a context. Within each group the listing has to come first, because the
 * two forms name it as a template argument.
 */
#pragma once
// The named forms of the twelve reference tables: for each table its add form
// TfmNAMEADD, its maintenance form TfmNAME and its listing TpfNAME, each a
// one-line class over the generic form with the table's description and its
// component name.
#include "shared/tables/ReferenceAddForm.h"
#include "shared/tables/ReferenceEditForm.h"
#include "shared/tables/ReferenceListing.h"
#include "shared/LiteralText.h"

#include <memory>

namespace reference {

using Member = const ReferenceTable& (*)();

// Gives every listing class a factory of one signature, which is what lets NamedForm pass it on as
// a plain function. The result is returned as the base type and owned by the caller; the parent
// argument stays at its null default, so no Qt parent is named as a second owner.
template <class Listing>
std::unique_ptr<TfmReferenceListing> MakeListing(const FormContext& context) {
    return std::make_unique<Listing>(context);
}

// The listing of the member TABLEOF, named NAMETEXT.
template <Member TableOf, LiteralText NameText>
class NamedListing : public TfmReferenceListing {
public:
    // Static, so that NamedForm can reach the table through the listing's type without creating a
    // listing.
    static const ReferenceTable& Description() { return TableOf(); }
    // TableOf is a compile-time function, so it can be called here before the base exists.
    // NameText is a template argument and becomes a run-time string only at this point.
    explicit NamedListing(const FormContext& context, QWidget* parent = nullptr)
        : TfmReferenceListing(context, TableOf(), NameText.ToString(), parent) {}
};

// The add or maintenance form (GENERIC) of the member LISTINGOF prints, named NAMETEXT.
template <class Generic, class ListingOf, LiteralText NameText>
class NamedForm : public Generic {
public:
    // Forwards to the listing instead of taking a table argument of its own, so form and printout
    // cannot be given different tables.
    static const ReferenceTable& Description() { return ListingOf::Description(); }
    // Description() is static and touches no member, so it may be called while the base is still
    // to be built. MakeListing<ListingOf> is passed as a function, not called on this line.
    // Generic has to accept these five arguments in this order.
    explicit NamedForm(const FormContext& context, QWidget* parent = nullptr)
        : Generic(context, Description(), NameText.ToString(), MakeListing<ListingOf>, parent) {}
};
// An alias makes no new class: the real base is still NamedForm, which is why the forms below can
// write using NamedForm::NamedForm.
template <class ListingOf, LiteralText NameText>
using NamedAddForm = NamedForm<TfmReferenceAddForm, ListingOf, NameText>;
// Differs from the add alias in the generic base only.
template <class ListingOf, LiteralText NameText>
using NamedEditForm = NamedForm<TfmReferenceEditForm, ListingOf, NameText>;

} // namespace reference

// clang-format off
class TpfACCOUNTS final : public reference::NamedListing<reference::Accounts, "pfACCOUNTS"> { using NamedListing::NamedListing; };
// The using declaration inherits the constructor together with its default parent, so
// TfmACCOUNTSADD(context) is enough.
class TfmACCOUNTSADD final : public reference::NamedAddForm<TpfACCOUNTS, "fmACCOUNTSADD"> { using NamedForm::NamedForm; };
// TfmACCOUNTS::Description() goes to TpfACCOUNTS::Description(), which calls
// reference::Accounts().
class TfmACCOUNTS final : public reference::NamedEditForm<TpfACCOUNTS, "fmACCOUNTS"> { using NamedForm::NamedForm; };

class TpfAPPRAISERS final : public reference::NamedListing<reference::Appraisers, "pfAPPRAISERS"> { using NamedListing::NamedListing; };
// The listing argument alone decides the table: with another Tpf class here the form would still
// compile, but would serve that other table.
class TfmAPPRAISERSADD final : public reference::NamedAddForm<TpfAPPRAISERS, "fmAPPRAISERSADD"> { using NamedForm::NamedForm; };
class TfmAPPRAISERS final : public reference::NamedEditForm<TpfAPPRAISERS, "fmAPPRAISERS"> { using NamedForm::NamedForm; };

class TpfBRANCHS final : public reference::NamedListing<reference::Branchs, "pfBRANCHS"> { using NamedListing::NamedListing; };
class TfmBRANCHSADD final : public reference::NamedAddForm<TpfBRANCHS, "fmBRANCHSADD"> { using NamedForm::NamedForm; };
class TfmBRANCHS final : public reference::NamedEditForm<TpfBRANCHS, "fmBRANCHS"> { using NamedForm::NamedForm; };

class TpfBROKERS final : public reference::NamedListing<reference::Brokers, "pfBROKERS"> { using NamedListing::NamedListing; };
class TfmBROKERSADD final : public reference::NamedAddForm<TpfBROKERS, "fmBROKERSADD"> { using NamedForm::NamedForm; };
class TfmBROKERS final : public reference::NamedEditForm<TpfBROKERS, "fmBROKERS"> { using NamedForm::NamedForm; };

class TpfCOMPANYS final : public reference::NamedListing<reference::Companys, "pfCOMPANYS"> { using NamedListing::NamedListing; };
class TfmCOMPANYSADD final : public reference::NamedAddForm<TpfCOMPANYS, "fmCOMPANYSADD"> { using NamedForm::NamedForm; };
class TfmCOMPANYS final : public reference::NamedEditForm<TpfCOMPANYS, "fmCOMPANYS"> { using NamedForm::NamedForm; };

class TpfCOUNTYS final : public reference::NamedListing<reference::Countys, "pfCOUNTYS"> { using NamedListing::NamedListing; };
class TfmCOUNTYSADD final : public reference::NamedAddForm<TpfCOUNTYS, "fmCOUNTYSADD"> { using NamedForm::NamedForm; };
class TfmCOUNTYS final : public reference::NamedEditForm<TpfCOUNTYS, "fmCOUNTYS"> { using NamedForm::NamedForm; };

class TpfEMPLOYEES final : public reference::NamedListing<reference::Employees, "pfEMPLOYEES"> { using NamedListing::NamedListing; };
class TfmEMPLOYEESADD final : public reference::NamedAddForm<TpfEMPLOYEES, "fmEMPLOYEESADD"> { using NamedForm::NamedForm; };
class TfmEMPLOYEES final : public reference::NamedEditForm<TpfEMPLOYEES, "fmEMPLOYEES"> { using NamedForm::NamedForm; };

// The component name and the table function need not match: RATES is described by
// reference::InterestRates, as LOANTYPE below is by reference::LoanTypes.
class TpfRATES final : public reference::NamedListing<reference::InterestRates, "pfRATES"> { using NamedListing::NamedListing; };
class TfmRATESADD final : public reference::NamedAddForm<TpfRATES, "fmRATESADD"> { using NamedForm::NamedForm; };
class TfmRATES final : public reference::NamedEditForm<TpfRATES, "fmRATES"> { using NamedForm::NamedForm; };

class TpfINVESTORS final : public reference::NamedListing<reference::Investors, "pfINVESTORS"> { using NamedListing::NamedListing; };
class TfmINVESTORSADD final : public reference::NamedAddForm<TpfINVESTORS, "fmINVESTORSADD"> { using NamedForm::NamedForm; };
class TfmINVESTORS final : public reference::NamedEditForm<TpfINVESTORS, "fmINVESTORS"> { using NamedForm::NamedForm; };

class TpfLOANREPS final : public reference::NamedListing<reference::LoanReps, "pfLOANREPS"> { using NamedListing::NamedListing; };
class TfmLOANREPSADD final : public reference::NamedAddForm<TpfLOANREPS, "fmLOANREPSADD"> { using NamedForm::NamedForm; };
class TfmLOANREPS final : public reference::NamedEditForm<TpfLOANREPS, "fmLOANREPS"> { using NamedForm::NamedForm; };

class TpfLOANTYPE final : public reference::NamedListing<reference::LoanTypes, "pfLOANTYPE"> { using NamedListing::NamedListing; };
class TfmLOANTYPEADD final : public reference::NamedAddForm<TpfLOANTYPE, "fmLOANTYPEADD"> { using NamedForm::NamedForm; };
class TfmLOANTYPE final : public reference::NamedEditForm<TpfLOANTYPE, "fmLOANTYPE"> { using NamedForm::NamedForm; };

class TpfTRANSACTIONS final : public reference::NamedListing<reference::Transactions, "pfTRANSACTIONS"> { using NamedListing::NamedListing; };
class TfmTRANSACTIONSADD final : public reference::NamedAddForm<TpfTRANSACTIONS, "fmTRANSACTIONSADD"> { using NamedForm::NamedForm; };
class TfmTRANSACTIONS final : public reference::NamedEditForm<TpfTRANSACTIONS, "fmTRANSACTIONS"> { using NamedForm::NamedForm; };
// clang-format on
