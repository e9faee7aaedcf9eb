#pragma once
// The class library's alignment: children aligned to the top, bottom, left or
// right keep their height (or width) and stack against that side, in the
// order they were added; one aligned to the client fills what is left.
// Children not in the layout keep the geometry their form gave them.
#include <QLayout>
#include <vector>

namespace forms {

enum class Align { None, Top, Bottom, Left, Right, Client };

class AlignLayout : public QLayout {
    Q_OBJECT
public:
    explicit AlignLayout(QWidget* parent);
    ~AlignLayout() override;

    void AddWidget(QWidget* widget, Align align);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Align align;
    };
    std::vector<Entry> items_;
};

// Aligns WIDGET in its parent, giving the parent an AlignLayout if it has
// none yet.
void SetAlign(QWidget* widget, Align align);

} // namespace forms
