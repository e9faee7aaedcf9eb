#pragma once
// TfmPAYMENT: "Customer Payments", the first member of the posting protocol.
// Posts one row "01", money type "C", the amount stored negated and not split
// (the daily run splits it), and hands the amount typed and the reference to
// the customer receipt when "Print Receipt" is ticked.
#include "service/transactions/PostingForm.h"

class TfmPAYMENT : public TfmPostingForm {
    Q_OBJECT
public:
    // MEMBER: Customer() unless a program shows it otherwise (postings the same).
    TfmPAYMENT(forms::Application& app, TdmLOANS& dm, MainVariables& vars, QWidget* parent = nullptr,
               const PostingMember& member = Customer());

    static const PostingMember& Customer();
};
