/*
 * Builds a fixed-size modal dialog from a static table of text lines and wires its buttons and its
 * close event to handlers that all lead to EndProgram. The constructor does all the setup, so
 * ShowPlaceholder only has to run the finished dialog. No handler looks at a modal result, because
 * each way out has the same effect.
 */
#include "interfaces/common/PlaceholderDialog.h"

#include "platform/forms/Button.h"
#include "platform/forms/Label.h"

namespace interfaces {

const std::array<const char*, 6>& PlaceholderDialog::Lines()
{
    static const std::array<const char*, 6> lines{
        "This interface has not been set up",
        "for this installation of the loan-servicing suite.",
        "",
        "Your system's administrator can tell you more:",
        "whether it will be set up here, and when,",
        "and what to use in the meantime.",
    };
    return lines;
}

PlaceholderDialog::PlaceholderDialog(forms::Application& app, const QString& name, const QString& caption,
                                     QWidget* parent)
    : InterfaceDialog(app, nullptr, name, caption, parent)
{
    for (size_t i = 0; i < laLines.size(); ++i) {
        // Names count from one and rows are 20 apart: index 2 becomes laLine3 at y = 60, and its
        // empty text leaves the gap between the two paragraphs.
        laLines[i] = new forms::Label(this, QStringLiteral("laLine%1").arg(i + 1), QString::fromUtf8(Lines()[i]));
        laLines[i]->setGeometry(24, 20 + int(i) * 20, 380, 18);
    }
    OKBtn = new forms::Button(this, QStringLiteral("OKBtn"), QStringLiteral("OK"), forms::mrOk);
    OKBtn->setGeometry(130, 150, 75, 25);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    CancelBtn = new forms::Button(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), forms::mrCancel);
    CancelBtn->setGeometry(215, 150, 75, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };
    OnClose = [this](forms::CloseAction& action) { FormClose(action); };
    // A fixed dialog border.
    setFixedSize(420, 190);
}

void PlaceholderDialog::ShowPlaceholder() { ShowModal(); }

void PlaceholderDialog::OKBtnClick() { EndProgram(); }

void PlaceholderDialog::CancelBtnClick() { EndProgram(); }

// The close action is left as it was passed in.
void PlaceholderDialog::FormClose(forms::CloseAction&) { EndProgram(); }

} // namespace interfaces
