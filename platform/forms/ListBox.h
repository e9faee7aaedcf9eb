#pragma once
// A list of fixed items, one of which may be chosen.
#include <QListWidget>
#include <QStringList>
#include <functional>

namespace forms {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(QWidget* parent, const QString& name, const QStringList& items = {});

    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index) { setCurrentRow(index); }

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
};

} // namespace forms
