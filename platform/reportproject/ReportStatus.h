#pragma once
// The "Report Status" window shown while a report is generated and printed,
// with "Generating page %p" and "Printing page %p" (%p: the page number).
#include <QDialog>

class QLabel;

namespace rave {

inline const char* const kGeneratingPage = "Generating page %p";
inline const char* const kPrintingPage = "Printing page %p";

// The status text for a page: the pattern with %p replaced by the number.
QString StatusText(const char* pattern, int page);

class ReportStatus : public QDialog {
    Q_OBJECT
public:
    explicit ReportStatus(QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Text() const;

private:
    QLabel* label_ = nullptr;
};

} // namespace rave
