#pragma once
// TfmLetterForm: the frame of a letter printed as a report form. Beside the
// report frame's qrAnyReport it owns qrLetter, whose detail band qbLetter
// holds one letter and starts a page for each row of the data set: the
// letter date qlLetterDate at the top, then the letter's text as label
// lines around data fields.
//
//   double top = AddLetterField("qtCustomerName", "CUSTOMERNAME", 0, 30);
//   top = AddLetterLines("qlBody", {"first line", "second line"}, top + 4);
//   SetLetterDate(text::FormatDateTime("mmmm d, yyyy", today));
//   PreviewLetter();
#include "shared/reportform.h"

#include <QStringList>

class TfmLetterForm : public TfmReportForm {
    Q_OBJECT
public:
    explicit TfmLetterForm(forms::Application& app, QWidget* parent = nullptr,
                           const QString& name = QStringLiteral("fmLetterForm"));
    ~TfmLetterForm() override;

    report::Report qrLetter;
    report::Band& qbLetter = qrLetter.detail;

    // Millimetres per letter line.
    static constexpr double kLine = 5.0;

    // The caption of qlLetterDate.
    void SetLetterDate(const QString& date);
    QString LetterDate();

    // Lines of text as labels NAME1, NAME2, ... from TOP down, one kLine
    // apart; returns the top of the line below them.
    double AddLetterLines(const QString& name, const QStringList& lines, double top, double left = 0);
    // A label and a data field on one line; returns the next line's top.
    double AddLetterLabel(const QString& name, const QString& caption, double left, double top,
                          double width = 0);
    double AddLetterField(const QString& name, const QString& field, double left, double top,
                          double width = 100, const QString& mask = {},
                          report::Alignment alignment = report::Alignment::Left);

    // The letters' rows; the form keeps the cursor, the data set outlives the form's reports.
    void SetLetterDataSet(db::DataSet& dataSet);
    report::Document PrepareLetter();
    // The modal preview of the letters; nothing without rows.
    void PreviewLetter();

private:
    std::unique_ptr<report::DataSetCursor> letterCursor_;
};
