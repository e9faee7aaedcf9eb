#pragma once
// TfmXLDialog (caption "Mirrel", the program's main window): one press of
// OK writes every open loan with its balances and due data to
// "ExcelData.csv" in the installation folder, replaced whole, and ends the
// program. A database or file error is shown and the window stays open.
#include "interfaces/common/InterfaceProgram.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <QString>

namespace db { class DataSet; }
namespace forms {
class Button;
class Label;
}

namespace mirrel {

class TdmXLDataModule;

class TfmXLDialog : public interfaces::InterfaceDialog {
    Q_OBJECT
public:
    TfmXLDialog(forms::Application& app, TdmXLDataModule& dm, QWidget* parent = nullptr);

    forms::Label* laPlease = nullptr;
    forms::Label* laExport = nullptr;
    forms::Label* laFilePath = nullptr;
    forms::Button* OKBtn = nullptr;
    forms::Button* CancelBtn = nullptr;
    // The open loans in LOAN order, with the calculated CUSTOMERNAME (45).
    db::Query quExcelData;

    void FormCreate();
    // The export.
    void OKBtnClick();
    void CancelBtnClick();
    void FormClose(forms::CloseAction& action);
    // CUSTOMERNAME: the trimmed first and last name, the last name alone
    // without a first name.
    void quExcelDataCalcFields(db::DataSet& DataSet);

    QString FilePath() const;
    // The file's text: the header line and one line per row of quExcelData.
    QByteArray ExcelText();

    // A number to four decimals, half to even, in the shortest form:
    // 1500.00 -> "1500", 1234.56789 -> "1234.5679", 0 -> "0".
    static QString Number(double value);

private:
    TdmXLDataModule& dm_;
};

} // namespace mirrel
