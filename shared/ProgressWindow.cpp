#include "shared/ProgressWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace shared {

ProgressWindow::ProgressWindow(QWidget* parent) : parent_(parent) {}

ProgressWindow::~ProgressWindow() { delete window_.data(); }

void ProgressWindow::Tell(const QString& where) {
    if (where.isEmpty()) {
        if (window_) window_->hide();
        return;
    }
    told_ = where;
    // Told again within kRepaintMs of the last repaint: the text waits for the next.
    if (window_ && window_->isVisible() && painted_.isValid() && painted_.elapsed() < kRepaintMs) return;
    if (!window_) {
        // Title and border only: no close box, nothing to press.
        window_ = new QDialog(parent_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window_->setObjectName(QStringLiteral("fmProgress"));
        window_->setWindowTitle(QGuiApplication::applicationDisplayName());
        window_->setWindowModality(Qt::ApplicationModal);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(24, 18, 24, 18);
        text_ = new QLabel(window_);
        text_->setObjectName(QStringLiteral("laProgress"));
        text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(
            QStringLiteral("Daily processing 03/14/2025, day 999 of 999")));
        layout->addWidget(text_);
    }
    text_->setText(where);
    if (!window_->isVisible()) window_->show();
    // Repainted now, between two procedures; what the user types meanwhile waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    painted_.start();
}

RunProgress ProgressWindow::Reporter() {
    return [this](const QString& where) { Tell(where); };
}

bool ProgressWindow::Showing() const { return window_ && window_->isVisible(); }

QString ProgressWindow::Text() const { return told_; }

} // namespace shared
