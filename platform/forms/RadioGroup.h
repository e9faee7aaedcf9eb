#pragma once
// A captioned group of radio buttons, one per item, in columns.
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGridLayout;

namespace forms {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(QWidget* parent, const QString& name, const QString& caption = {},
               const QStringList& items = {}, int columns = 1);

    void SetItems(const QStringList& items);
    QStringList Items() const { return items_; }
    void SetColumns(int columns);
    // -1: none chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // The user (or the program) chose another item.
    std::function<void()> OnClick;

private:
    void Rebuild();

    QStringList items_;
    int columns_ = 1;
    QButtonGroup* group_;
    QGridLayout* grid_;
};

} // namespace forms
