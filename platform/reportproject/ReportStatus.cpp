/*
 * Fills page numbers into status patterns and shows the text in a small dialog with a single
 * label. SetText handles pending events before it returns, so the label is redrawn while the
 * caller is still busy.
 */
#include "platform/reportproject/ReportStatus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace rave {

QString StatusText(const char* pattern, int page)
{
    // Pattern "Printing page %p" with page 3 gives "Printing page 3".
    return QString::fromLatin1(pattern).replace(QLatin1String("%p"), QString::number(page));
}

ReportStatus::ReportStatus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportStatus"));
    setWindowTitle(QStringLiteral("Report Status"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("laStatus"));
    label_->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
}

void ReportStatus::SetText(const QString& text)
{
    // Clicks and key presses stay queued during the event handling below, but timers and other
    // events do run.
    label_->setText(text);
    // Painted now: the report runs on this thread and the loop waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ReportStatus::Text() const { return label_->text(); }

} // namespace rave
