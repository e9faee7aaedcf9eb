/*
 * Shows the designer's selected band or item as a form and writes edits back into the report. Load
 * copies the selection into the widgets and ShowRows leaves visible the rows that suit its kind.
 * When a field is finished, Apply hands over to ApplyItem or ApplyBand, which check the input
 * first, then get the writable report from Change and end with Refresh. Refused input leaves the
 * report alone and the form is loaded again. The loading_ flag is up while code fills the widgets,
 * so that their signals do not write a half-filled form back.
 */
#include "platform/reportproject/designer/PropertyEditor.h"

#include "platform/reportproject/Project.h"
#include "platform/reportproject/ProjectReader.h"
#include "platform/reportproject/designer/DesignerChecks.h"
#include "platform/reportproject/designer/ReportDesigner.h"
#include "platform/text/Exception.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace rave {

namespace {

// The box clamps to its range and rounds to three decimals, so 12.3456 shows and reads back as
// 12.346. Font sizes use this box too, with their own limits.
QDoubleSpinBox* PropertyMillimetres(QWidget* parent, double maximum = 400)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, maximum);
    box->setDecimals(3);
    return box;
}

bool PropertyIsSubDetail(report::BandKind kind)
{
    return kind == report::BandKind::SubDetailHeader || kind == report::BandKind::SubDetail ||
           kind == report::BandKind::SubDetailFooter;
}

bool PropertyIsGroup(report::BandKind kind)
{
    return kind == report::BandKind::GroupHeader || kind == report::BandKind::GroupFooter;
}

} // namespace

// Returns the widget under its own type, so the constructor can create, name, place and store it
// in one expression. With no label the widget spans the whole row, as the check boxes do.
template <class W>
W* PropertyEditor::Row(const QString& label, W* widget)
{
    if (label.isEmpty()) form_->addRow(widget);
    else form_->addRow(label, widget);
    return widget;
}

// Builds every row once; later changes of selection only show, hide and refill them. The designer
// must already be able to answer for its layout and selection, because the constructor ends by
// loading them.
PropertyEditor::PropertyEditor(ReportDesigner& designer, QWidget* parent) : QWidget(parent), designer_(designer)
{
    setObjectName(QStringLiteral("PropertyEditor"));
    form_ = new QFormLayout(this);
    laWhat = Row(QString(), new QLabel(this));
    laWhat->setObjectName(QStringLiteral("laWhat"));
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    edItemName = Row(QStringLiteral("Name:"), named(new QLineEdit(this), "edItemName"));
    seLeft = Row(QStringLiteral("Left (mm):"), named(PropertyMillimetres(this), "seLeft"));
    seTop = Row(QStringLiteral("Top (mm):"), named(PropertyMillimetres(this), "seTop"));
    seWidth = Row(QStringLiteral("Width (mm):"), named(PropertyMillimetres(this), "seWidth"));
    seHeight = Row(QStringLiteral("Height (mm):"), named(PropertyMillimetres(this), "seHeight"));
    edFontName = Row(QStringLiteral("Font:"), named(new QLineEdit(this), "edFontName"));
    seFontSize = Row(QStringLiteral("Font size:"), named(PropertyMillimetres(this, 144), "seFontSize"));
    seFontSize->setMinimum(1);
    cbBold = Row(QString(), named(new QCheckBox(QStringLiteral("Bold"), this), "cbBold"));
    cbItalic = Row(QString(), named(new QCheckBox(QStringLiteral("Italic"), this), "cbItalic"));
    cbUnderline = Row(QString(), named(new QCheckBox(QStringLiteral("Underline"), this), "cbUnderline"));
    cbAlignment = Row(QStringLiteral("Alignment:"), named(new QComboBox(this), "cbAlignment"));
    // The entries must stand in the order of report::Alignment: Load sets the index from the
    // enumeration value and ApplyItem casts the index back.
    cbAlignment->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    edCaption = Row(QStringLiteral("Caption:"), named(new QLineEdit(this), "edCaption"));
    cbConnection = Row(QStringLiteral("Connection:"), named(new QComboBox(this), "cbConnection"));
    cbConnection->setEditable(true);
    cbField = Row(QStringLiteral("Field:"), named(new QComboBox(this), "cbField"));
    cbField->setEditable(true);
    edMask = Row(QStringLiteral("Mask:"), named(new QLineEdit(this), "edMask"));
    edExpression = Row(QStringLiteral("Expression:"), named(new QLineEdit(this), "edExpression"));
    cbReset = Row(QString(), named(new QCheckBox(QStringLiteral("Start again after each print"), this), "cbReset"));
    cbSystemKind = Row(QStringLiteral("System data:"), named(new QComboBox(this), "cbSystemKind"));
    // The same rule holds here for report::SystemDataKind, which is also stored and read by index.
    cbSystemKind->addItems({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Date and time"),
                            QStringLiteral("Page number"), QStringLiteral("Report title")});
    sePen = Row(QStringLiteral("Pen (mm):"), named(PropertyMillimetres(this, 10), "sePen"));
    edImageFile = Row(QStringLiteral("Image file:"), named(new QLineEdit(this), "edImageFile"));
    edBandName = Row(QStringLiteral("Band name:"), named(new QLineEdit(this), "edBandName"));
    seBandHeight = Row(QStringLiteral("Band height (mm):"), named(PropertyMillimetres(this), "seBandHeight"));
    cbBandPrints = Row(QString(), named(new QCheckBox(QStringLiteral("Prints"), this), "cbBandPrints"));
    cbNewPage = Row(QString(), named(new QCheckBox(QStringLiteral("New page"), this), "cbNewPage"));
    edGroupExpression = Row(QStringLiteral("Group expression:"), named(new QLineEdit(this), "edGroupExpression"));
    cbSubDetailConnection = Row(QStringLiteral("Connection:"), named(new QComboBox(this), "cbSubDetailConnection"));
    cbSubDetailConnection->setEditable(true);
    edMasterKey = Row(QStringLiteral("Master key:"), named(new QLineEdit(this), "edMasterKey"));
    edDetailKey = Row(QStringLiteral("Detail key:"), named(new QLineEdit(this), "edDetailKey"));

    // Shared by the plain fields; the connection box makes the same test in ConnectionPicked.
    auto apply = [this] {
        if (!loading_) Apply();
    };
    // editingFinished comes on Enter or when the field loses focus, not on each key, so a
    // half-typed mask or expression is not refused. It may come without any change, which the
    // comparisons in ApplyItem and ApplyBand absorb.
    for (QLineEdit* e : {edItemName, edFontName, edCaption, edMask, edExpression, edImageFile, edBandName,
                         edGroupExpression, edMasterKey, edDetailKey, cbField->lineEdit(),
                         cbSubDetailConnection->lineEdit()})
        connect(e, &QLineEdit::editingFinished, this, apply);
    for (QDoubleSpinBox* s : {seLeft, seTop, seWidth, seHeight, seFontSize, sePen, seBandHeight})
        connect(s, &QDoubleSpinBox::editingFinished, this, apply);
    // clicked is sent for the user's clicks and not for setChecked, so filling the form does not
    // set it off. activated, used for the combo boxes below, likewise reports only the user's
    // choice.
    for (QCheckBox* c : {cbBold, cbItalic, cbUnderline, cbReset, cbBandPrints, cbNewPage})
        connect(c, &QCheckBox::clicked, this, apply);
    for (QComboBox* c : {cbAlignment, cbSystemKind}) connect(c, &QComboBox::activated, this, apply);
    // An editable combo box needs two connections: this one for an entry picked from the list, and
    // its line edit above for typed text.
    connect(cbField, &QComboBox::textActivated, this, apply);
    connect(cbSubDetailConnection, &QComboBox::textActivated, this, apply);
    // A connection picked (or typed) brings its field list before it is applied.
    connect(cbConnection, &QComboBox::textActivated, this, [this] { ConnectionPicked(); });
    connect(cbConnection->lineEdit(), &QLineEdit::editingFinished, this, [this] { ConnectionPicked(); });
    // Runs last because it touches nearly every widget created above, and it hides the rows that
    // do not suit the selection.
    Load();
}

// The kind means something only when item is true. Load passes 0 when there is no item, so each
// test of the kind is joined with item.
void PropertyEditor::ShowRows(bool band, bool item, int kind, const BandRef& ref)
{
    using K = report::ItemKind;
    const auto k = K(kind);
    const bool text = item && k != K::Line && k != K::Rectangle && k != K::Image;
    // Hiding the form row takes the label away along with its field.
    auto show = [this](QWidget* w, bool on) { form_->setRowVisible(w, on); };
    for (QWidget* w : std::initializer_list<QWidget*>{edItemName, seLeft, seTop, seWidth, seHeight}) show(w, item);
    for (QWidget* w : std::initializer_list<QWidget*>{edFontName, seFontSize, cbBold, cbItalic, cbUnderline, cbAlignment})
        show(w, text);
    show(edCaption, item && (k == K::Label || k == K::SystemData));
    show(cbConnection, item && k == K::DataText);
    show(cbField, item && k == K::DataText);
    show(edMask, item && (k == K::DataText || k == K::Expression || k == K::SystemData));
    show(edExpression, item && k == K::Expression);
    show(cbReset, item && k == K::Expression);
    show(cbSystemKind, item && k == K::SystemData);
    show(sePen, item && (k == K::Line || k == K::Rectangle));
    show(edImageFile, item && k == K::Image);
    for (QWidget* w : std::initializer_list<QWidget*>{edBandName, seBandHeight, cbBandPrints}) show(w, band);
    // The box is offered only where its value is stored: on the detail band and on group bands.
    // For other bands ApplyBand neither compares nor writes it.
    show(cbNewPage, band && (ref.kind == report::BandKind::Detail || PropertyIsGroup(ref.kind)));
    show(edGroupExpression, band && PropertyIsGroup(ref.kind));
    for (QWidget* w : std::initializer_list<QWidget*>{cbSubDetailConnection, edMasterKey, edDetailKey})
        show(w, band && PropertyIsSubDetail(ref.kind));
}

void PropertyEditor::FillFields(const QString& connection)
{
    // Clearing an editable combo box also empties its text, and adding entries selects the first
    // one. The text is therefore saved before and put back last, even when it is not in the new
    // list.
    const QString typed = cbField->currentText();
    cbField->clear();
    cbField->addItems(designer_.OfferedFields(connection));
    cbField->setCurrentText(typed);
}

void PropertyEditor::Load()
{
    // Stays up until the last widget is filled, as setting one may send signals while others still
    // hold the previous selection's values.
    loading_ = true;
    const report::Report* r = designer_.Layout();
    const bool any = r && designer_.HasSelection();
    const BandRef ref = designer_.SelectedBand();
    const int index = designer_.SelectedItem();
    // The selected band may have gone from the report. It then resolves to null, and the form
    // hides its property rows and asks for a choice.
    const report::Band* band = any ? ResolveBand(*r, ref) : nullptr;
    // A negative index means the band itself is selected. Any other must lie within the band's
    // items, as it is used without a further test.
    const report::Item* item = band && index >= 0 ? &band->items[index] : nullptr;
    ShowRows(band && !item, item != nullptr, item ? int(item->kind) : 0, ref);
    if (!band) {
        laWhat->setText(r ? QStringLiteral("Choose a band or an item") : QString());
    } else if (item) {
        laWhat->setText(item->name + QStringLiteral(" on ") + BandTitle(*r, ref));
        edItemName->setText(item->name);
        seLeft->setValue(item->rect.left);
        seTop->setValue(item->rect.top);
        seWidth->setValue(item->rect.width);
        seHeight->setValue(item->rect.height);
        edFontName->setText(item->font.family);
        seFontSize->setValue(item->font.pointSize);
        cbBold->setChecked(item->font.bold);
        cbItalic->setChecked(item->font.italic);
        cbUnderline->setChecked(item->font.underline);
        cbAlignment->setCurrentIndex(int(item->alignment));
        edCaption->setText(item->caption);
        cbConnection->clear();
        cbConnection->addItems(designer_.ConnectionChoices());
        // An item has no connection of its own, so the box shows the one its band reads.
        cbConnection->setCurrentText(BandConnection(*r, ref));
        // The field is set before the list is filled because FillFields keeps whatever text it
        // finds in the box.
        cbField->setCurrentText(item->field);
        FillFields(BandConnection(*r, ref));
        edMask->setText(item->mask);
        edExpression->setText(item->expression);
        cbReset->setChecked(item->resetAfterPrint);
        cbSystemKind->setCurrentIndex(int(item->system));
        sePen->setValue(item->penWidth);
        edImageFile->setText(item->imageFile);
    } else {
        laWhat->setText(BandTitle(*r, ref));
        edBandName->setText(band->name);
        seBandHeight->setValue(band->height);
        cbBandPrints->setChecked(band->enabled);
        // One box serves two places: a group's bands share the group's newPage, while other bands
        // have their own forceNewPage.
        cbNewPage->setChecked(PropertyIsGroup(ref.kind) ? r->groups[ref.index].newPage : band->forceNewPage);
        if (PropertyIsGroup(ref.kind)) edGroupExpression->setText(r->groups[ref.index].expression);
        if (PropertyIsSubDetail(ref.kind)) {
            const report::SubDetail& s = r->subDetails[ref.index];
            cbSubDetailConnection->clear();
            cbSubDetailConnection->addItems(designer_.ConnectionChoices());
            cbSubDetailConnection->setCurrentText(s.dataName);
            edMasterKey->setText(s.masterKey);
            edDetailKey->setText(s.detailKey);
        }
    }
    loading_ = false;
}

// Reloading puts the stored values back in place of everything typed, not just the refused field.
// It returns false so that a check can refuse and leave in one statement. It must be called before
// Change, while the report is still untouched.
bool PropertyEditor::Refuse(const QString& why)
{
    designer_.ShowMessage(why);
    Load();
    return false;
}

void PropertyEditor::ConnectionPicked()
{
    if (loading_) return;
    const QString connection = cbConnection->currentText().trimmed();
    // An empty list leaves the typed field as it is, since there is nothing to choose from. If the
    // connection offers Id and Name and the box holds Total, the field becomes Id.
    const QStringList fields = designer_.OfferedFields(connection);
    loading_ = true;
    // A field the new connection lacks gives way to its first one.
    if (!fields.isEmpty() && !fields.contains(cbField->currentText().trimmed(), Qt::CaseInsensitive))
        cbField->setCurrentText(fields.first());
    FillFields(connection);
    loading_ = false;
    Apply();
}

// Returns false only when the input was refused. Having nothing selected, or a band that no longer
// exists, counts as success, as there is nothing to write.
bool PropertyEditor::Apply()
{
    const report::Report* r = designer_.Layout();
    if (!r || !designer_.HasSelection()) return true;
    const BandRef ref = designer_.SelectedBand();
    if (!ResolveBand(*r, ref)) return true;
    return designer_.SelectedItem() >= 0 ? ApplyItem(ref, designer_.SelectedItem()) : ApplyBand(ref);
}

// Edits a copy of the item and puts it back only when every check has passed, so a refusal halfway
// leaves no partial change. Only the properties that belong to the item's kind are read from the
// form; the others keep their old values through the copy.
bool PropertyEditor::ApplyItem(const BandRef& ref, int index)
{
    using K = report::ItemKind;
    const report::Report& now = *designer_.Layout();
    const report::Item& old = ResolveBand(now, ref)->items[index];
    report::Item next = old;
    next.name = edItemName->text().trimmed();
    if (next.name.isEmpty()) return Refuse(QStringLiteral("An item needs a name"));
    next.rect = {seLeft->value(), seTop->value(), seWidth->value(), seHeight->value()};
    if (next.IsText()) {
        next.font.family = edFontName->text().trimmed();
        if (next.font.family.isEmpty()) return Refuse(QStringLiteral("A font needs a name"));
        next.font.pointSize = seFontSize->value();
        next.font.bold = cbBold->isChecked();
        next.font.italic = cbItalic->isChecked();
        next.font.underline = cbUnderline->isChecked();
        // A combo box without a current entry has index -1, which is raised to the first value
        // rather than cast to one that does not exist.
        next.alignment = report::Alignment(std::max(0, cbAlignment->currentIndex()));
    }
    if (next.kind == K::Label || next.kind == K::SystemData) next.caption = edCaption->text();
    if (next.kind == K::DataText || next.kind == K::Expression || next.kind == K::SystemData) {
        next.mask = edMask->text();
        if (const QString why = MaskProblem(next.mask); !why.isEmpty()) return Refuse(why);
    }
    if (next.kind == K::Expression) {
        next.expression = edExpression->text().trimmed();
        if (const QString why = ExpressionProblem(next.expression); !why.isEmpty()) return Refuse(why);
        next.resetAfterPrint = cbReset->isChecked();
    }
    if (next.kind == K::SystemData) next.system = report::SystemDataKind(std::max(0, cbSystemKind->currentIndex()));
    if (next.kind == K::Line || next.kind == K::Rectangle) next.penWidth = sePen->value();
    // The picture is loaded only when its path has changed, so other edits do not read the file
    // again. Path and picture change together, and a file that cannot be loaded refuses the whole
    // edit.
    if (next.kind == K::Image && edImageFile->text().trimmed() != old.imageFile) {
        next.imageFile = edImageFile->text().trimmed();
        try {
            next.image = LoadProjectImage(designer_.GetProject().FileName(), next.imageFile);
        } catch (const text::Exception& e) {
            return Refuse(e.Message());
        }
    }
    // Taken as a copy, because it is compared again after Change has handed out the report for
    // writing.
    const QString connection = BandConnection(now, ref);
    QString newConnection = connection;
    if (next.kind == K::DataText) {
        newConnection = cbConnection->currentText().trimmed();
        next.field = cbField->currentText().trimmed();
        // When the designer offers the connection, the field must be in its list, in upper or
        // lower case. For one it does not offer there is no list to check against, so any name is
        // accepted as long as it is not empty.
        if (designer_.Offers(newConnection)) {
            if (!designer_.OfferedFields(newConnection).contains(next.field, Qt::CaseInsensitive))
                return Refuse(QStringLiteral("The connection %1 has no field \"%2\"").arg(newConnection, next.field));
        } else if (next.field.isEmpty()) {
            return Refuse(QStringLiteral("Type the name of the field of %1").arg(newConnection.isEmpty() ? QStringLiteral("the connection") : newConnection));
        }
    }
    // Leaving a field without changing it also ends up here, and this comparison keeps that from
    // reaching Change and Refresh. The picture is not compared, as it changes only with its path.
    const bool sameItem = next.name == old.name && next.rect == old.rect && next.font == old.font &&
                          next.alignment == old.alignment && next.caption == old.caption && next.field == old.field &&
                          next.mask == old.mask && next.expression == old.expression &&
                          next.resetAfterPrint == old.resetAfterPrint && next.system == old.system &&
                          next.penWidth == old.penWidth && next.imageFile == old.imageFile;
    if (sameItem && newConnection == connection) return true;
    report::Report& r = designer_.Change();
    if (newConnection != connection) {
        // The new connection applies beyond this item: all three bands of a sub-detail share its
        // dataName, and elsewhere it is the report's own, which every band outside the sub-details
        // reads.
        if (PropertyIsSubDetail(ref.kind)) r.subDetails[ref.index].dataName = newConnection;
        else r.dataName = newConnection;
    }
    // The band is looked up again in the report that Change returned. From here on the code uses
    // only copies and that report, not the references taken before.
    ResolveBand(r, ref)->items[index] = std::move(next);
    designer_.Refresh();
    return true;
}

// Collects and checks all the values first and writes them together at the end. Some belong to the
// band and others to the group or sub-detail around it, so an edit made on a group's header also
// shows on its footer.
bool PropertyEditor::ApplyBand(const BandRef& ref)
{
    const report::Report& now = *designer_.Layout();
    const report::Band& old = *ResolveBand(now, ref);
    const QString name = edBandName->text().trimmed();
    const double height = seBandHeight->value();
    const bool prints = cbBandPrints->isChecked();
    const bool newPage = cbNewPage->isChecked();
    // Starts with what all bands have in common; the branches below add the values of their own
    // kind.
    bool same = name == old.name && height == old.height && prints == old.enabled;
    QString expression;
    if (PropertyIsGroup(ref.kind)) {
        expression = edGroupExpression->text().trimmed();
        // The check also refuses an empty text, so a group cannot be left without an expression.
        if (const QString why = ExpressionProblem(expression); !why.isEmpty())
            return Refuse(QStringLiteral("The group expression: ") + why);
        const report::Group& g = now.groups[ref.index];
        same = same && expression == g.expression && newPage == g.newPage;
    } else if (ref.kind == report::BandKind::Detail) {
        same = same && newPage == old.forceNewPage;
    }
    QString data, master, detail;
    if (PropertyIsSubDetail(ref.kind)) {
        data = cbSubDetailConnection->currentText().trimmed();
        master = edMasterKey->text().trimmed();
        detail = edDetailKey->text().trimmed();
        if (data.isEmpty()) return Refuse(QStringLiteral("A sub-detail reads a connection"));
        // Empty parts are skipped, so a trailing semicolon does not count: A;B matches C;D; with
        // two fields each, while A;B against C is refused. Two empty keys match as well, with none
        // each.
        if (master.split(';', Qt::SkipEmptyParts).size() != detail.split(';', Qt::SkipEmptyParts).size())
            return Refuse(QStringLiteral("The master key and the detail key need as many fields each"));
        const report::SubDetail& s = now.subDetails[ref.index];
        same = same && data == s.dataName && master == s.masterKey && detail == s.detailKey;
    }
    if (same) return true;
    // Nothing below can refuse, so once the report is opened for writing the edit is carried
    // through to Refresh.
    report::Report& r = designer_.Change();
    report::Band& band = *ResolveBand(r, ref);
    band.name = name;
    band.height = height;
    band.enabled = prints;
    // The same kind tests as in the comparison above decide what is written. A value added to one
    // place must be added to the other, or an edit of it alone would be taken for no change.
    if (PropertyIsGroup(ref.kind)) {
        r.groups[ref.index].expression = expression;
        r.groups[ref.index].newPage = newPage;
    } else if (ref.kind == report::BandKind::Detail) {
        band.forceNewPage = newPage;
    }
    if (PropertyIsSubDetail(ref.kind)) {
        r.subDetails[ref.index].dataName = data;
        r.subDetails[ref.index].masterKey = master;
        r.subDetails[ref.index].detailKey = detail;
    }
    designer_.Refresh();
    return true;
}

} // namespace rave
