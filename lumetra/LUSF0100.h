#pragma once
// The Add/Modify choosers in front of Lumetra's four record commands: one
// dialog, two radio buttons in a group (the modify choice selected when it
// opens), "OK" (default) and "Cancel" (Esc). OK answers "A" or "M" in
// InvestorAction; both clear RetryEntry, Cancel sets EntryCancelled. The four
// named choosers differ only in their caption and the two choices' texts,
// held as one table.
#include "platform/forms/Form.h"
#include "shared/LiteralText.h"

namespace forms { class Button; class RadioGroup; }

namespace lumetra {

struct LumetraVariables;

// What a chooser says: its component name, caption and the two choices.
struct ChooserTexts {
    const char* name;
    const char* caption;
    const char* addChoice;
    const char* modifyChoice;
};

// The four choosers, in the menu's order.
const ChooserTexts& LumetraChooserTexts(const QString& name);

class TfmLumetraChooser : public forms::Form {
    Q_OBJECT
public:
    TfmLumetraChooser(forms::Application& app, LumetraVariables& vars, const ChooserTexts& texts,
                      QWidget* parent = nullptr);

    forms::RadioGroup* rgChoice = nullptr;  // item 0 add, item 1 modify
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;

    void FormShow();  // the modify choice selected
    void OKBtnClick();
    void CancelBtnClick();

private:
    LumetraVariables& vars_;
};

// A named chooser: the one dialog with the texts of NAMETEXT.
template <LiteralText NameText>
class TfmNamedChooser : public TfmLumetraChooser {
public:
    TfmNamedChooser(forms::Application& app, LumetraVariables& vars, QWidget* parent = nullptr)
        : TfmLumetraChooser(app, vars, LumetraChooserTexts(NameText.ToString()), parent) {}
};

// clang-format off
class TfmLUSF0100 : public TfmNamedChooser<"fmLUSF0100"> { using TfmNamedChooser::TfmNamedChooser; };
class TfmLUSF0200 : public TfmNamedChooser<"fmLUSF0200"> { using TfmNamedChooser::TfmNamedChooser; };
class TfmLUSF0300 : public TfmNamedChooser<"fmLUSF0300"> { using TfmNamedChooser::TfmNamedChooser; };
class TfmLUSF0400 : public TfmNamedChooser<"fmLUSF0400"> { using TfmNamedChooser::TfmNamedChooser; };
// clang-format on

} // namespace lumetra
