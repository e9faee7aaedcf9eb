#pragma once
// A status bar of fixed-width panels whose texts are set by index.
#include "platform/forms/MouseEvents.h"

#include <QStatusBar>
#include <vector>

class QLabel;

namespace forms {

class StatusBar : public WithMouseEvents<QStatusBar> {
    Q_OBJECT
public:
    StatusBar(QWidget* parent, const QString& name);

    // Appends a panel WIDTH pixels wide (0: it takes the rest).
    void AddPanel(int width, const QString& text = {});
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // Throws text::Exception for an index past the panels.
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

private:
    QLabel* Panel(int index) const;

    std::vector<QLabel*> panels_;
};

} // namespace forms
