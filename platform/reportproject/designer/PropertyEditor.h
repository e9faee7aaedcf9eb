#pragma once
// The property editor of the report designer: the selected band's or item's
// properties (position, size, font, alignment, caption, the connection and a
// field of its field list, mask, expression, print options). A change is
// applied as the user leaves the box (or picks from a list); what cannot be
// used (an empty name, a mask or expression that does not parse, a field the
// offered connection lacks) is refused at once with a message, and the
// report keeps its last good value.
#include "platform/reportproject/designer/DesignBands.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace rave {

class ReportDesigner;

class PropertyEditor : public QWidget {
    Q_OBJECT
public:
    explicit PropertyEditor(ReportDesigner& designer, QWidget* parent = nullptr);

    // Shows the properties of the designer's selection (nothing without one).
    void Load();
    // Applies the boxes to the selection; false after the message of a refusal.
    bool Apply();

    QLabel* laWhat = nullptr; // what is selected
    // An item's.
    QLineEdit* edItemName = nullptr;
    QDoubleSpinBox* seLeft = nullptr;
    QDoubleSpinBox* seTop = nullptr;
    QDoubleSpinBox* seWidth = nullptr;
    QDoubleSpinBox* seHeight = nullptr;
    QLineEdit* edFontName = nullptr;
    QDoubleSpinBox* seFontSize = nullptr;
    QCheckBox* cbBold = nullptr;
    QCheckBox* cbItalic = nullptr;
    QCheckBox* cbUnderline = nullptr;
    QComboBox* cbAlignment = nullptr;
    QLineEdit* edCaption = nullptr;
    QComboBox* cbConnection = nullptr; // editable: a program's own connection is typed
    QComboBox* cbField = nullptr;      // editable: the connection's fields, or a typed name
    QLineEdit* edMask = nullptr;
    QLineEdit* edExpression = nullptr;
    QCheckBox* cbReset = nullptr;
    QComboBox* cbSystemKind = nullptr;
    QDoubleSpinBox* sePen = nullptr;
    QLineEdit* edImageFile = nullptr;
    // A band's.
    QLineEdit* edBandName = nullptr;
    QDoubleSpinBox* seBandHeight = nullptr;
    QCheckBox* cbBandPrints = nullptr;
    QCheckBox* cbNewPage = nullptr;
    QLineEdit* edGroupExpression = nullptr;
    QComboBox* cbSubDetailConnection = nullptr;
    QLineEdit* edMasterKey = nullptr;
    QLineEdit* edDetailKey = nullptr;

private:
    bool ApplyItem(const BandRef& ref, int index);
    bool ApplyBand(const BandRef& ref);
    bool Refuse(const QString& why);
    void FillFields(const QString& connection);
    void ShowRows(bool band, bool item, int kind, const BandRef& ref);
    void ConnectionPicked();
    template <class W>
    W* Row(const QString& label, W* widget);

    ReportDesigner& designer_;
    QFormLayout* form_ = nullptr;
    bool loading_ = false;
};

} // namespace rave
