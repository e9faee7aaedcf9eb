#pragma once
// The window a long run shows while it works (the login's catch-up, the
// Processing menu's runs): the run and where it is, "Daily processing
// 03/14/2025, day 12 of 30". It is repainted when told, at most every
// kRepaintMs (a loan's history replay tells some 3,650 days in a second or
// two: painting each would take longer than the days), takes no
// input and has no Cancel: the program is busy until the run ends, and the
// other windows take no input meanwhile. An empty text hides it.
#include "shared/Processing.h"

#include <QPointer>
#include <QString>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>

namespace shared {

class ProgressWindow {
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Shows WHERE (made on the first), or hides the window when it is empty.
    void Tell(const QString& where);
    // Tell, as the runs' callback.
    RunProgress Reporter();
    bool Showing() const;
    // The last text it was told (shown at the next repaint when told within
    // kRepaintMs of the last).
    QString Text() const;
    static constexpr int kRepaintMs = 50;

private:
    QPointer<QWidget> parent_;
    // Owned by the parent when there is one: it may go first.
    QPointer<QDialog> window_;
    QPointer<QLabel> text_;
    QString told_;
    QElapsedTimer painted_;  // since the last repaint
};

} // namespace shared
