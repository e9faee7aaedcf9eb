#pragma once
// The dialog of an interface that is not set up for this installation: six
// lines saying so and whom to ask, "OK" (default) and "Cancel" (cancel).
// OK, Cancel and the close box each end the program. Zantor's TLOFORM,
// Folvy's TBPFORM and Tessary's TRWFORM are this dialog with their captions.
#include "interfaces/common/InterfaceProgram.h"

#include <array>
#include <memory>

namespace forms {
class Button;
class Label;
}

namespace interfaces {

class PlaceholderDialog : public InterfaceDialog {
    Q_OBJECT
public:
    // The six lines of every placeholder.
    static const std::array<const char*, 6>& Lines();

    // NAME: the form's name ("LOFORM"); CAPTION: the program's ("Zantor").
    PlaceholderDialog(forms::Application& app, const QString& name, const QString& caption,
                      QWidget* parent = nullptr);

    std::array<forms::Label*, 6> laLines{};
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;

    // Shows the dialog modally; the program ends as it closes.
    void ShowPlaceholder();
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose(forms::CloseAction& action);
};

// How a program without a database starts: no loans.ini needed, no report
// project brought in.
inline constexpr shared::StartNeeds kNoDatabase{false, false};

template <class Dialog>
struct PlaceholderParts : shared::ProgramParts {
    std::unique_ptr<Dialog> dialog;
};

// The creation order of a program whose one window is a placeholder dialog:
// the dialog, then its create handler CREATE (by default shown modally);
// every way out ends the program.
template <class Dialog>
std::unique_ptr<shared::ProgramParts> StartPlaceholder(forms::Application& app,
                                                       void (Dialog::*create)() = &Dialog::ShowPlaceholder)
{
    auto parts = std::make_unique<PlaceholderParts<Dialog>>();
    parts->dialog = std::make_unique<Dialog>(app);
    app.SetMainForm(parts->dialog.get());
    Dialog& form = *parts->dialog;
    form.Create([&form, create] { (form.*create)(); });
    return parts;
}

} // namespace interfaces
