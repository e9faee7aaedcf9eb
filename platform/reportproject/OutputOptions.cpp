/*
 * Turns an OutputChoice into a modal dialog and back again. Ask builds the dialog from the
 * caller's choice, lets the user or an installed hook answer, and copies the result back only
 * after an OK with a usable destination. The button group's checked id is the destination itself,
 * so reading, writing and enabling the other fields all go through it.
 */
#include "platform/reportproject/OutputOptions.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rave {

namespace {
// Ask and SetHook share this one object; being a function-local static, it is constructed on the
// first call.
std::function<bool(OutputOptions&)>& Hook()
{
    static std::function<bool(OutputOptions&)> hook;
    return hook;
}
} // namespace

OutputOptions::OutputOptions(const OutputChoice& choice, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OutputOptions"));
    setWindowTitle(QStringLiteral("Output Options"));

    auto* box = new QGroupBox(QStringLiteral("Report Destination"), this);
    auto* boxLayout = new QVBoxLayout(box);
    destination_ = new QButtonGroup(this);
    auto radio = [&](const char* name, const QString& caption, Destination d) {
        auto* r = new QRadioButton(caption, box);
        r->setObjectName(QString::fromLatin1(name));
        // The enum value is the button's id, whatever its place on screen: Printer is shown first
        // but has id 1, Preview 0, PdfFile 2. Choice casts the id straight back.
        destination_->addButton(r, int(d));
        boxLayout->addWidget(r);
        return r;
    };
    radio("rbPrinter", QStringLiteral("&Printer"), Destination::Printer);
    radio("rbPreview", QStringLiteral("Pre&view"), Destination::Preview);
    radio("rbFile", QStringLiteral("&File (PDF)"), Destination::PdfFile);
    auto* fileRow = new QHBoxLayout;
    fileName_ = new QLineEdit(box);
    fileName_->setObjectName(QStringLiteral("edFileName"));
    auto* browse = new QPushButton(QStringLiteral("..."), box);
    browse->setObjectName(QStringLiteral("btBrowse"));
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(browse);
    boxLayout->addLayout(fileRow);

    auto* form = new QFormLayout;
    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("seCopies"));
    copies_->setRange(1, 99);
    form->addRow(QStringLiteral("&Copies:"), copies_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &OutputOptions::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getSaveFileName(this, windowTitle(), fileName_->text(),
                                                       QStringLiteral("PDF files (*.pdf)"));
        // The name is empty when the file dialog was cancelled, and then nothing changes.
        // Otherwise checking the PDF button also enables the name field, through the toggle
        // handler below.
        if (!f.isEmpty()) {
            fileName_->setText(f);
            destination_->button(int(Destination::PdfFile))->setChecked(true);
        }
    });
    // Changing the selection toggles two buttons, so the handler ignores its arguments and asks
    // the group which one is checked now. It must be connected before SetChoice below, whose first
    // check sets the initial enabled states.
    connect(destination_, &QButtonGroup::idToggled, this, [this](int, bool) {
        fileName_->setEnabled(destination_->checkedId() == int(Destination::PdfFile));
        copies_->setEnabled(destination_->checkedId() == int(Destination::Printer));
    });
    SetChoice(choice);
}

OutputChoice OutputOptions::Choice() const
{
    OutputChoice c;
    c.destination = Destination(destination_->checkedId());
    c.fileName = fileName_->text().trimmed();
    c.copies = copies_->value();
    return c;
}

void OutputOptions::SetChoice(const OutputChoice& choice)
{
    destination_->button(int(choice.destination))->setChecked(true);
    fileName_->setText(choice.fileName);
    // The spin box clamps to its range of 1 to 99: 0 becomes 1, 150 becomes 99.
    copies_->setValue(choice.copies);
}

void OutputOptions::Accept()
{
    // Choice trims the name, so one made of blanks counts as empty. Returning without accept()
    // keeps the dialog open for another try.
    if (Choice().destination == Destination::PdfFile && Choice().fileName.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Enter the name of the PDF file."));
        return;
    }
    accept();
}

bool OutputOptions::Ask(OutputChoice& choice, QWidget* parent)
{
    OutputOptions dialog(choice, parent);
    // A hook replaces exec() and so never passes through Accept; that is why the file name is
    // tested again below.
    const bool ok = Hook() ? Hook()(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok)
        return false;
    const OutputChoice picked = dialog.Choice();
    // The file destination needs a file, whoever pressed OK.
    if (picked.destination == Destination::PdfFile && picked.fileName.isEmpty())
        return false;
    choice = picked;
    return true;
}

std::function<bool(OutputOptions&)> OutputOptions::SetHook(std::function<bool(OutputOptions&)> hook)
{
    // Handing back the old hook lets a caller put it back when done.
    return std::exchange(Hook(), std::move(hook));
}

} // namespace rave
