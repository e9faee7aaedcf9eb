#pragma once
// The "Output Options" dialog: where a report goes (printer, preview or a
// PDF file) and how many copies, asked before the report runs.
#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QSpinBox;

namespace rave {

enum class Destination { Preview, Printer, PdfFile };

struct OutputChoice {
    Destination destination = Destination::Printer;
    QString fileName; // for PdfFile
    int copies = 1;
};

class OutputOptions : public QDialog {
    Q_OBJECT
public:
    explicit OutputOptions(const OutputChoice& choice, QWidget* parent = nullptr);

    OutputChoice Choice() const;
    void SetChoice(const OutputChoice& choice);

    // Shows the dialog modally (or hands it to the hook, which answers as the
    // user would: true for OK). On OK the choice is updated; false means the
    // user left without output.
    static bool Ask(OutputChoice& choice, QWidget* parent = nullptr);
    // Returns the hook it replaces; an empty hook restores the modal loop.
    static std::function<bool(OutputOptions&)> SetHook(std::function<bool(OutputOptions&)> hook);

private:
    void Accept();

    QButtonGroup* destination_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QSpinBox* copies_ = nullptr;
};

} // namespace rave
