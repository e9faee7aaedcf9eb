/*
 * Runs a modal dialog that edits the report layouts of a project in place. The chosen report's
 * name and the selected band or item are the shared state; Layout() reads the layout and Change()
 * gives write access to it. An edit goes through Change() and then Refresh(), which drops a
 * selection that no longer exists and refills the boxes, tree, canvas and property editor. While
 * widgets are being refilled, filling_ keeps their signals from being taken for edits. Closing is
 * refused while a changed report has a problem, and preview runs the current layout on the offered
 * cursors.
 */
#include "platform/reportproject/designer/ReportDesigner.h"

#include "platform/report/Expression.h"
#include "platform/report/Preview.h"
#include "platform/report/VectorCursor.h"
#include "platform/reportproject/Project.h"
#include "platform/reportproject/Runner.h"
#include "platform/reportproject/designer/DesignCanvas.h"
#include "platform/reportproject/designer/DesignerChecks.h"
#include "platform/reportproject/designer/PropertyEditor.h"
#include "platform/text/Exception.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace rave {

namespace {

// The hook lives in a function static, so it is made at first use. Returning a reference lets
// SetHook swap the stored function and Design call it.
std::function<void(ReportDesigner&)>& DesignerHook()
{
    static std::function<void(ReportDesigner&)> hook;
    return hook;
}

// Each tree node carries its place in the layout under these roles: RoleKind and RoleIndex make up
// the BandRef, and RoleItem is the item's number, or -1 for the band's own node. The values count
// up from Qt::UserRole, so they stay clear of Qt's own roles.
enum DesignerRole { RoleKind = Qt::UserRole, RoleIndex, RoleItem };

// The kinds of band the user adds, as the band-kind box lists them.
struct DesignerBandChoice {
    const char* caption;
    report::BandKind kind;
};
// The order matters: cbBandKind is filled from this table, and AddBand takes the box's index
// straight back into it. Index 2, for example, is the group entry.
const DesignerBandChoice kDesignerBandChoices[] = {
    {"Page header", report::BandKind::PageHeader},
    {"Column header", report::BandKind::ColumnHeader},
    {"Group header and footer", report::BandKind::GroupHeader},
    {"Detail", report::BandKind::Detail},
    {"Sub-detail", report::BandKind::SubDetail},
    {"Summary", report::BandKind::Summary},
    {"Page footer", report::BandKind::PageFooter},
};

// The kinds of item, with the prefix of their new names.
struct DesignerItemChoice {
    const char* caption;
    report::ItemKind kind;
    // NewItemName puts a number after it, so the first label of a report becomes "ql1".
    const char* prefix;
};
// Used in two ways: by index for the kind box and AddItem, and by kind in FillTree, which looks up
// the caption shown after an item's name. A kind left out of the table would show empty brackets
// in the tree.
const DesignerItemChoice kDesignerItemChoices[] = {
    {"Label", report::ItemKind::Label, "ql"},
    {"Data text", report::ItemKind::DataText, "qt"},
    {"Expression", report::ItemKind::Expression, "qe"},
    {"System data", report::ItemKind::SystemData, "qs"},
    {"Line", report::ItemKind::Line, "qln"},
    {"Rectangle", report::ItemKind::Rectangle, "qr"},
    {"Image", report::ItemKind::Image, "qi"},
};

QDoubleSpinBox* DesignerMarginBox(QWidget* parent, const QString& name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 100);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// The fields a report reads from CONNECTION: data texts and expressions of
// the bands that read it, group keys and sub-detail keys.
QStringList DesignerFieldsRead(const report::Report& r, const QString& connection)
{
    // Names are gathered without regard to case and the first spelling met is kept: "Name"
    // followed by "NAME" gives one field. Empty names are dropped.
    QStringList fields;
    auto add = [&fields](const QStringList& names) {
        for (const QString& n : names)
            if (!n.isEmpty() && !fields.contains(n, Qt::CaseInsensitive)) fields << n;
    };
    // An expression that does not parse adds no fields instead of stopping the gathering, so one
    // bad item does not hide the fields of the others.
    auto fromExpression = [&add](const QString& text) {
        try {
            add(report::Expression(text).FieldNames());
        } catch (const text::Exception&) {
        }
    };
    for (const BandRef& ref : ShownBands(r)) {
        if (BandConnection(r, ref).compare(connection, Qt::CaseInsensitive) != 0) continue;
        for (const report::Item& item : ResolveBand(r, ref)->items) {
            if (item.kind == report::ItemKind::DataText) add({item.field});
            if (item.kind == report::ItemKind::Expression) fromExpression(item.expression);
        }
    }
    // Group expressions and master keys are evaluated against the report's main data, so they
    // count only when that is the connection asked for. A master key of "A;B" gives the two fields
    // A and B.
    if (r.dataName.compare(connection, Qt::CaseInsensitive) == 0) {
        for (const report::Group& g : r.groups) fromExpression(g.expression);
        for (const report::SubDetail& s : r.subDetails) add(s.masterKey.split(';', Qt::SkipEmptyParts));
    }
    // Detail keys belong to the sub-detail's own connection, which may differ from the report's.
    // This is why the two halves of a key pair are gathered in separate loops.
    for (const report::SubDetail& s : r.subDetails)
        if (s.dataName.compare(connection, Qt::CaseInsensitive) == 0) add(s.detailKey.split(';', Qt::SkipEmptyParts));
    return fields;
}

} // namespace

// Builds the widgets first, then connects the signals, and only then shows the first report. That
// order is needed because SelectReport ends in Refresh, which uses the canvas, the property editor
// and the buttons.
ReportDesigner::ReportDesigner(Project& project, std::vector<OfferedConnection> offered, QWidget* parent)
    : QDialog(parent), project_(project), offered_(std::move(offered))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Report Designer - %1").arg(project_.FileName()));
    setModal(true);
    resize(1200, 800);
    // Field names are read once here, and fields_ runs parallel to offered_: entry i of one
    // belongs to entry i of the other. OfferedFields relies on that.
    for (const OfferedConnection& c : offered_) {
        c.cursor->Open();
        fields_.push_back(c.cursor->FieldNames());
    }
    // Messages and questions go through these two replaceable functions. A setup function or hook
    // runs after the constructor, so it can put its own in place of the message boxes.
    ShowMessage = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    Confirm = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };

    // The reports.
    auto* reports = new QGroupBox(QStringLiteral("Reports"), this);
    auto* reportsLayout = new QVBoxLayout(reports);
    lbReports = new QListWidget(reports);
    lbReports->setObjectName(QStringLiteral("lbReports"));
    edReportName = new QLineEdit(reports);
    edReportName->setObjectName(QStringLiteral("edReportName"));
    edReportName->setPlaceholderText(QStringLiteral("Report name"));
    auto button = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an edit
        // box would then press one of them. Here Enter only finishes the edit.
        b->setAutoDefault(false);
        return b;
    };
    btAddReport = button(reports, QStringLiteral("btAddReport"), QStringLiteral("Add"));
    btRenameReport = button(reports, QStringLiteral("btRenameReport"), QStringLiteral("Rename"));
    btDeleteReport = button(reports, QStringLiteral("btDeleteReport"), QStringLiteral("Delete"));
    btPreview = button(reports, QStringLiteral("btPreview"), QStringLiteral("Preview"));
    btClose = button(reports, QStringLiteral("btClose"), QStringLiteral("Close"));
    reportsLayout->addWidget(lbReports, 1);
    reportsLayout->addWidget(edReportName);
    auto* nameButtons = new QHBoxLayout;
    nameButtons->addWidget(btAddReport);
    nameButtons->addWidget(btRenameReport);
    nameButtons->addWidget(btDeleteReport);
    reportsLayout->addLayout(nameButtons);
    reportsLayout->addWidget(btPreview);
    reportsLayout->addWidget(btClose);

    // Page setup.
    auto* page = new QGroupBox(QStringLiteral("Page setup"), this);
    auto* pageForm = new QFormLayout(page);
    edTitle = new QLineEdit(page);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    cbData = new QComboBox(page);
    cbData->setObjectName(QStringLiteral("cbData"));
    // Editable, so that a connection that is not offered can be typed. It also gives the box the
    // line edit connected below; lineEdit() is null for a box that is not editable.
    cbData->setEditable(true);
    cbOrientation = new QComboBox(page);
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    // The order is fixed: index 0 is portrait and 1 landscape, as LoadPageSetup and ApplyPageSetup
    // assume.
    cbOrientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    seLeftMargin = DesignerMarginBox(page, QStringLiteral("seLeftMargin"));
    seTopMargin = DesignerMarginBox(page, QStringLiteral("seTopMargin"));
    seRightMargin = DesignerMarginBox(page, QStringLiteral("seRightMargin"));
    seBottomMargin = DesignerMarginBox(page, QStringLiteral("seBottomMargin"));
    cbPrintIfEmpty = new QCheckBox(QStringLiteral("Print when there is no data"), page);
    cbPrintIfEmpty->setObjectName(QStringLiteral("cbPrintIfEmpty"));
    cbHeaderOnFirstPage = new QCheckBox(QStringLiteral("Page header on the first page"), page);
    cbHeaderOnFirstPage->setObjectName(QStringLiteral("cbHeaderOnFirstPage"));
    cbFooterOnLastPage = new QCheckBox(QStringLiteral("Page footer on the last page"), page);
    cbFooterOnLastPage->setObjectName(QStringLiteral("cbFooterOnLastPage"));
    pageForm->addRow(QStringLiteral("Title:"), edTitle);
    pageForm->addRow(QStringLiteral("Data:"), cbData);
    pageForm->addRow(QStringLiteral("Orientation:"), cbOrientation);
    pageForm->addRow(QStringLiteral("Margins (left, top):"), seLeftMargin);
    pageForm->addRow(QString(), seTopMargin);
    pageForm->addRow(QStringLiteral("Margins (right, bottom):"), seRightMargin);
    pageForm->addRow(QString(), seBottomMargin);
    pageForm->addRow(cbPrintIfEmpty);
    pageForm->addRow(cbHeaderOnFirstPage);
    pageForm->addRow(cbFooterOnLastPage);

    // Bands and items.
    auto* structure = new QGroupBox(QStringLiteral("Bands and items"), this);
    auto* structureLayout = new QVBoxLayout(structure);
    tvBands = new QTreeWidget(structure);
    tvBands->setObjectName(QStringLiteral("tvBands"));
    tvBands->setHeaderHidden(true);
    cbBandKind = new QComboBox(structure);
    cbBandKind->setObjectName(QStringLiteral("cbBandKind"));
    for (const auto& c : kDesignerBandChoices) cbBandKind->addItem(QString::fromLatin1(c.caption));
    btAddBand = button(structure, QStringLiteral("btAddBand"), QStringLiteral("Add band"));
    cbItemKind = new QComboBox(structure);
    cbItemKind->setObjectName(QStringLiteral("cbItemKind"));
    for (const auto& c : kDesignerItemChoices) cbItemKind->addItem(QString::fromLatin1(c.caption));
    btAddItem = button(structure, QStringLiteral("btAddItem"), QStringLiteral("Add item"));
    btRemove = button(structure, QStringLiteral("btRemove"), QStringLiteral("Remove"));
    structureLayout->addWidget(tvBands, 1);
    auto* bandRow = new QHBoxLayout;
    bandRow->addWidget(cbBandKind, 1);
    bandRow->addWidget(btAddBand);
    structureLayout->addLayout(bandRow);
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(cbItemKind, 1);
    itemRow->addWidget(btAddItem);
    structureLayout->addLayout(itemRow);
    structureLayout->addWidget(btRemove);

    properties = new PropertyEditor(*this, this);
    canvas = new DesignCanvas(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbCanvas"));
    scroll->setWidget(canvas);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(reports, 1);
    leftLayout->addWidget(page);
    auto* middle = new QWidget(this);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(structure, 1);
    middleLayout->addWidget(properties, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(middle);
    splitter->addWidget(scroll);
    // The canvas is the third pane, index 2, and takes the extra width when the window grows.
    splitter->setStretchFactor(2, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(splitter);

    // FillReports clears and refills this list, which changes the current text. Without the
    // filling_ test, SelectReport would be called again from within its own refill.
    connect(lbReports, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!filling_ && !name.isEmpty()) SelectReport(name);
    });
    connect(btAddReport, &QPushButton::clicked, this, [this] { AddReport(); });
    connect(btRenameReport, &QPushButton::clicked, this, [this] { RenameReport(); });
    connect(btDeleteReport, &QPushButton::clicked, this, [this] { DeleteReport(); });
    connect(btPreview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(btClose, &QPushButton::clicked, this, [this] { CloseDesigner(); });
    connect(btAddBand, &QPushButton::clicked, this, [this] { AddBand(); });
    connect(btAddItem, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(btRemove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(tvBands, &QTreeWidget::currentItemChanged, this, [this] { TreeSelectionChanged(); });
    // A click on the canvas and a choice in the tree both end in Select, so the two views and the
    // property editor show the same selection.
    canvas->OnSelect = [this](const BandRef& band, int item) { Select(band, item); };
    for (QLineEdit* e : {edTitle, cbData->lineEdit()})
        connect(e, &QLineEdit::editingFinished, this, [this] { ApplyPageSetup(); });
    // The signals used for the page setup are those of user action, such as activated and clicked,
    // not those of any change of value. A typed value counts once the box is left or Enter is
    // pressed.
    connect(cbData, &QComboBox::textActivated, this, [this] { ApplyPageSetup(); });
    connect(cbOrientation, &QComboBox::activated, this, [this] { ApplyPageSetup(); });
    for (QDoubleSpinBox* s : {seLeftMargin, seTopMargin, seRightMargin, seBottomMargin})
        connect(s, &QDoubleSpinBox::editingFinished, this, [this] { ApplyPageSetup(); });
    for (QCheckBox* c : {cbPrintIfEmpty, cbHeaderOnFirstPage, cbFooterOnLastPage})
        connect(c, &QCheckBox::clicked, this, [this] { ApplyPageSetup(); });

    // The list must be filled before its first row can be asked for. With no reports in the
    // project, the empty name puts the dialog in its disabled state.
    FillReports();
    if (lbReports->count() > 0) SelectReport(lbReports->item(0)->text());
    else SelectReport({});
}

ReportDesigner::~ReportDesigner() = default;

// The designer lives on the stack and ends with this call. The setup runs first in both cases; a
// hook, when set, gets the designer in place of the modal loop, so it can drive the dialog without
// a user and must not keep the reference.
void ReportDesigner::Design(Project& project, std::vector<OfferedConnection> offered, QWidget* parent,
                            const std::function<void(ReportDesigner&)>& setup)
{
    ReportDesigner designer(project, std::move(offered), parent);
    if (setup) setup(designer);
    if (DesignerHook()) {
        DesignerHook()(designer);
        return;
    }
    designer.exec();
}

// Returns the hook that was set before, so a caller can put it back afterwards. An empty function
// brings back the modal dialog.
std::function<void(ReportDesigner&)> ReportDesigner::SetHook(std::function<void(ReportDesigner&)> hook)
{
    return std::exchange(DesignerHook(), std::move(hook));
}

QStringList ReportDesigner::OfferedNames() const
{
    QStringList names;
    for (const OfferedConnection& c : offered_) names << c.name;
    return names;
}

bool ReportDesigner::Offers(const QString& connection) const
{
    return OfferedNames().contains(connection, Qt::CaseInsensitive);
}

// An empty list means either that the connection is not offered or that it has no fields. Callers
// treat both alike: AddBand falls back to a constant key and AddItem to an empty field name.
QStringList ReportDesigner::OfferedFields(const QString& connection) const
{
    for (size_t i = 0; i < offered_.size(); ++i)
        if (offered_[i].name.compare(connection, Qt::CaseInsensitive) == 0) return fields_[i];
    return {};
}

// The offered names come first, then those the report already uses but nobody offers. Otherwise a
// report on a program's own connection would not find its own name in the list.
QStringList ReportDesigner::ConnectionChoices() const
{
    QStringList names = OfferedNames();
    if (const report::Report* r = Layout()) {
        QStringList own{r->dataName};
        for (const report::SubDetail& s : r->subDetails) own << s.dataName;
        for (const QString& n : own)
            if (!n.isEmpty() && !names.contains(n, Qt::CaseInsensitive)) names << n;
    }
    return names;
}

// Looks the report up by name at each call, so the result follows a rename or deletion. Null means
// that no report is chosen or that the name is gone; callers test for it before they edit.
const report::Report* ReportDesigner::Layout() const
{
    if (current_.isEmpty() || !project_.HasReport(current_)) return nullptr;
    return &project_.ReportByName(current_).layout;
}

// Needs a chosen report: the callers here check Layout() first. It is asked for only when there is
// something to write, since CloseDesigner checks just the reports that count as changed.
report::Report& ReportDesigner::Change() { return project_.ChangeReport(current_).layout; }

// The list is rebuilt from the project and the row of the current report chosen again, all under
// filling_. The comparison is exact, so current_ must be spelled as the project spells it.
void ReportDesigner::FillReports()
{
    filling_ = true;
    lbReports->clear();
    lbReports->addItems(project_.ReportNames());
    for (int i = 0; i < lbReports->count(); ++i)
        if (lbReports->item(i)->text() == current_) lbReports->setCurrentRow(i);
    filling_ = false;
}

// An empty name means no report and is accepted; an unknown one returns false and leaves the
// current report and selection as they were.
bool ReportDesigner::SelectReport(const QString& name)
{
    if (!name.isEmpty() && !project_.HasReport(name)) return false;
    // Takes the name as the project stores it rather than as the caller wrote it, so that
    // FillReports finds its row.
    current_ = name.isEmpty() ? QString() : project_.ReportByName(name).name;
    // A band index and an item number mean something only within one report, so the selection does
    // not carry over to the next.
    hasSelection_ = false;
    item_ = -1;
    FillReports();
    canvas->SetReport(Layout());
    Refresh();
    return true;
}

void ReportDesigner::LoadPageSetup()
{
    const report::Report* r = Layout();
    filling_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{edTitle, cbData, cbOrientation, seLeftMargin, seTopMargin,
                                                      seRightMargin, seBottomMargin, cbPrintIfEmpty,
                                                      cbHeaderOnFirstPage, cbFooterOnLastPage})
        w->setEnabled(r != nullptr);
    cbData->clear();
    if (r) {
        edTitle->setText(r->title);
        cbData->addItems(ConnectionChoices());
        // Adding entries to an empty box makes the first one current, so the report's own
        // connection has to be set after them. An empty data name leaves the box empty.
        cbData->setCurrentText(r->dataName);
        cbOrientation->setCurrentIndex(r->page.orientation == report::Orientation::Landscape ? 1 : 0);
        seLeftMargin->setValue(r->page.leftMargin);
        seTopMargin->setValue(r->page.topMargin);
        seRightMargin->setValue(r->page.rightMargin);
        seBottomMargin->setValue(r->page.bottomMargin);
        cbPrintIfEmpty->setChecked(r->printIfEmpty);
        cbHeaderOnFirstPage->setChecked(r->headerOnFirstPage);
        cbFooterOnLastPage->setChecked(r->footerOnLastPage);
    } else {
        edTitle->clear();
    }
    filling_ = false;
}

// Applies all boxes of the group together, whichever was left. The first test keeps out calls made
// while the boxes are being filled or when there is no report.
void ReportDesigner::ApplyPageSetup()
{
    const report::Report* now = Layout();
    if (filling_ || !now) return;
    const QString data = cbData->currentText().trimmed();
    const auto orientation = cbOrientation->currentIndex() == 1 ? report::Orientation::Landscape
                                                                : report::Orientation::Portrait;
    const bool same = now->title == edTitle->text() && now->dataName == data && now->page.orientation == orientation &&
                      now->page.leftMargin == seLeftMargin->value() && now->page.topMargin == seTopMargin->value() &&
                      now->page.rightMargin == seRightMargin->value() &&
                      now->page.bottomMargin == seBottomMargin->value() &&
                      now->printIfEmpty == cbPrintIfEmpty->isChecked() &&
                      now->headerOnFirstPage == cbHeaderOnFirstPage->isChecked() &&
                      now->footerOnLastPage == cbFooterOnLastPage->isChecked();
    if (same) return; // leaving a box unchanged changes nothing
    // Everything has been compared through the read-only layout by now; from here on the report is
    // written to. Refresh then also updates the canvas for the new page.
    report::Report& r = Change();
    r.title = edTitle->text();
    r.dataName = data;
    r.page.orientation = orientation;
    r.page.SetMargins(seLeftMargin->value(), seTopMargin->value(), seRightMargin->value(), seBottomMargin->value());
    r.printIfEmpty = cbPrintIfEmpty->isChecked();
    r.headerOnFirstPage = cbHeaderOnFirstPage->isChecked();
    r.footerOnLastPage = cbFooterOnLastPage->isChecked();
    Refresh();
}

void ReportDesigner::FillTree()
{
    filling_ = true;
    tvBands->clear();
    QTreeWidgetItem* selected = nullptr;
    if (const report::Report* r = Layout()) {
        for (const BandRef& ref : ShownBands(*r)) {
            const report::Band* band = ResolveBand(*r, ref);
            auto* node = new QTreeWidgetItem(tvBands, {BandTitle(*r, ref)});
            node->setData(0, RoleKind, int(ref.kind));
            node->setData(0, RoleIndex, ref.index);
            node->setData(0, RoleItem, -1);
            // The selection is found again by its place, not by node, because the old nodes were
            // deleted by the clear above. An item number below 0 stands for the band itself.
            if (hasSelection_ && band_ == ref && item_ < 0) selected = node;
            for (int i = 0; i < int(band->items.size()); ++i) {
                const report::Item& item = band->items[i];
                QString kind;
                for (const auto& c : kDesignerItemChoices)
                    if (c.kind == item.kind) kind = QString::fromLatin1(c.caption);
                auto* leaf = new QTreeWidgetItem(node, {item.name + QStringLiteral(" (") + kind + QLatin1Char(')')});
                leaf->setData(0, RoleKind, int(ref.kind));
                leaf->setData(0, RoleIndex, ref.index);
                leaf->setData(0, RoleItem, i);
                if (hasSelection_ && band_ == ref && item_ == i) selected = leaf;
            }
        }
    }
    tvBands->expandAll();
    // Done while filling_ is still set: otherwise the tree would report a new selection, which
    // leads through Select and Refresh back to this method.
    if (selected) tvBands->setCurrentItem(selected);
    filling_ = false;
}

void ReportDesigner::TreeSelectionChanged()
{
    if (filling_) return;
    QTreeWidgetItem* node = tvBands->currentItem();
    if (!node) return;
    // The values are read out of the node before Select runs, since its refresh rebuilds the tree
    // and deletes the node.
    Select({report::BandKind(node->data(0, RoleKind).toInt()), node->data(0, RoleIndex).toInt()},
           node->data(0, RoleItem).toInt());
}

// Pass -1 as the item to select the band itself. A band that does not resolve, or an item number
// past the end, clears the selection instead of failing.
void ReportDesigner::Select(const BandRef& band, int item)
{
    const report::Report* r = Layout();
    const report::Band* b = r ? ResolveBand(*r, band) : nullptr;
    // The size is cast to int because -1 compared with an unsigned size would become a huge
    // number, and a band could then never be selected by itself.
    hasSelection_ = b && item < int(b->items.size());
    band_ = band;
    item_ = hasSelection_ ? item : -1;
    Refresh();
}

// Brings all views in line with the layout and is called after each edit made here. The selection
// is checked first, because the tree, the canvas and the property editor use it.
void ReportDesigner::Refresh()
{
    const report::Report* r = Layout();
    // An edit may have removed what was selected. With three items in a band, numbers 0 to 2 pass
    // and 3 clears the selection; -1 passes as long as the band resolves.
    if (hasSelection_ && (!r || !ResolveBand(*r, band_) || item_ >= int(ResolveBand(*r, band_)->items.size()))) {
        hasSelection_ = false;
        item_ = -1;
    }
    LoadPageSetup();
    FillTree();
    canvas->SetReport(r);
    if (hasSelection_) canvas->SetSelection(band_, item_);
    properties->Load();
    btRenameReport->setEnabled(r != nullptr);
    btDeleteReport->setEnabled(r != nullptr);
    btPreview->setEnabled(r != nullptr);
    btAddBand->setEnabled(r != nullptr);
    // A selected item is enough for adding another one: the new item goes on the band that holds
    // it.
    btAddItem->setEnabled(hasSelection_);
    btRemove->setEnabled(hasSelection_);
}

// The project decides whether the name can be used and throws if not. Its message is shown, and
// the report chosen before stays chosen.
bool ReportDesigner::AddReport()
{
    const QString name = edReportName->text();
    try {
        project_.AddReport(name);
    } catch (const text::Exception& e) {
        ShowMessage(e.Message());
        return false;
    }
    SelectReport(name);
    return true;
}

bool ReportDesigner::RenameReport()
{
    if (current_.isEmpty()) return false;
    const QString name = edReportName->text();
    try {
        project_.RenameReport(current_, name);
    } catch (const text::Exception& e) {
        ShowMessage(e.Message());
        return false;
    }
    // Layout() looks up by current_, so the new name must be in place before the refills below;
    // with the old one they would find no report.
    current_ = name;
    FillReports();
    Refresh();
    return true;
}

bool ReportDesigner::DeleteReport()
{
    if (current_.isEmpty()) return false;
    if (!Confirm(QStringLiteral("Delete the report \"%1\"?").arg(current_))) return false;
    project_.DeleteReport(current_);
    const QStringList names = project_.ReportNames();
    // After a deletion the first remaining report is shown, or none when the last one is gone.
    SelectReport(names.isEmpty() ? QString() : names.first());
    return true;
}

// Gives the lowest free number for the prefix, looking at the shown bands of the whole report and
// ignoring case. With "ql1" and "QL3" taken the result is "ql2". The layout is not tested for
// null, so a report must be chosen.
QString ReportDesigner::NewItemName(const QString& prefix) const
{
    const report::Report* r = Layout();
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        bool taken = false;
        for (const BandRef& ref : ShownBands(*r))
            for (const report::Item& item : ResolveBand(*r, ref)->items)
                if (item.name.compare(name, Qt::CaseInsensitive) == 0) taken = true;
        if (!taken) return name;
    }
}

// Groups and sub-details are lists, so each call adds a new entry under a fresh name. The other
// bands are there once per report and already part of the layout: adding one means giving it a
// height, and one in use is refused.
bool ReportDesigner::AddBand()
{
    const report::Report* now = Layout();
    if (!now) return false;
    // A box without a choice has index -1, which is raised to 0 and so means the first kind.
    const DesignerBandChoice& choice = kDesignerBandChoices[std::max(0, cbBandKind->currentIndex())];
    const QStringList dataFields = OfferedFields(now->dataName);
    BandRef added{choice.kind, 0};
    if (choice.kind == report::BandKind::GroupHeader) {
        // Grouped on the first field of the report's data until the user says otherwise.
        const QString key = dataFields.isEmpty() ? QStringLiteral("1") : dataFields.first();
        report::Report& r = Change();
        QString name;
        // The name is cleared when a group already has it, which sends the loop on to the next
        // number. With qbGroup1 taken, the second round settles on qbGroup2.
        for (int n = 1; name.isEmpty(); ++n) {
            name = QStringLiteral("qbGroup%1").arg(n);
            for (const report::Group& g : r.groups)
                if (g.name.compare(name, Qt::CaseInsensitive) == 0) name.clear();
        }
        report::Group& g = r.AddGroup(name, key);
        g.header.height = 8;
        g.footer.height = 8;
        // The new group is the last in the list, so its index is the size less one: the second
        // group has index 1. Select below then picks its header.
        added.index = int(r.groups.size()) - 1;
    } else if (choice.kind == report::BandKind::SubDetail) {
        report::Report& r = Change();
        QString name;
        for (int n = 1; name.isEmpty(); ++n) {
            name = QStringLiteral("qbSubDetail%1").arg(n);
            for (const report::SubDetail& s : r.subDetails)
                if (s.name.compare(name, Qt::CaseInsensitive) == 0) name.clear();
        }
        report::SubDetail& s = r.AddSubDetail(name, nullptr);
        // Starts on the report's own connection, so that the sub-detail does not count at once as
        // reading none. The user picks the real one in the property editor.
        s.dataName = r.dataName;
        s.detail.height = 6;
        added.index = int(r.subDetails.size()) - 1;
    } else {
        if (BandInUse(*ResolveBand(*now, added))) {
            ShowMessage(QStringLiteral("The report has a %1 band already").arg(report::BandKindName(choice.kind)));
            return false;
        }
        ResolveBand(Change(), added)->height = choice.kind == report::BandKind::Detail ? 6 : 10;
    }
    Select(added, -1);
    return true;
}

bool ReportDesigner::AddItem()
{
    // A selection is needed because band_ tells where the item goes. It may be a band or an item
    // on it.
    if (!hasSelection_ || !Layout()) {
        ShowMessage(QStringLiteral("Choose the band the item goes on first"));
        return false;
    }
    const DesignerItemChoice& choice = kDesignerItemChoices[std::max(0, cbItemKind->currentIndex())];
    report::Item item;
    item.kind = choice.kind;
    item.name = NewItemName(QString::fromLatin1(choice.prefix));
    // Items start at the band's top left corner at a size big enough to see and grab; a line gets
    // 0 for its last number, which makes it flat.
    item.rect = {0, 0, 30, 5};
    switch (choice.kind) {
    case report::ItemKind::Label: item.caption = QStringLiteral("Label"); break;
    case report::ItemKind::DataText: {
        // The first field of the band's connection, to be chosen in the property editor.
        const QStringList fields = OfferedFields(BandConnection(*Layout(), band_));
        item.field = fields.isEmpty() ? QString() : fields.first();
        break;
    }
    // The expression starts as something that can be parsed rather than empty, since CloseDesigner
    // asks ExpressionProblem about it.
    case report::ItemKind::Expression: item.expression = QStringLiteral("COUNT"); break;
    case report::ItemKind::SystemData: item.system = report::SystemDataKind::Date; break;
    case report::ItemKind::Line: item.rect = {0, 0, 30, 0}; break;
    default: break;
    }
    report::Band* band = ResolveBand(Change(), band_);
    band->items.push_back(std::move(item));
    // The item was added at the end, so its number is the size less one. Selecting it shows its
    // properties for editing straight away.
    Select(band_, int(band->items.size()) - 1);
    return true;
}

// Removes the selected item, or the whole band when no item is selected. There is no question
// first. After an item its band stays selected, while after a band nothing is.
bool ReportDesigner::RemoveSelected()
{
    if (!hasSelection_ || !Layout()) return false;
    report::Report& r = Change();
    if (item_ >= 0) {
        auto& items = ResolveBand(r, band_)->items;
        items.erase(items.begin() + item_);
        Select(band_, -1);
        return true;
    }
    switch (band_.kind) {
    case report::BandKind::GroupHeader:
    // Header and footer are parts of one group, so removing either takes the whole group with it.
    // The same holds for the three bands of a sub-detail.
    case report::BandKind::GroupFooter: r.groups.erase(r.groups.begin() + band_.index); break;
    case report::BandKind::SubDetailHeader:
    case report::BandKind::SubDetail:
    case report::BandKind::SubDetailFooter: r.subDetails.erase(r.subDetails.begin() + band_.index); break;
    default: {
        // The report's own bands stay in the model, saying nothing.
        report::Band* band = ResolveBand(r, band_);
        // A freshly made report supplies the band in its starting state, and copying it over also
        // drops the items and settings the band had.
        const report::Report standard;
        *band = *ResolveBand(standard, band_);
        break;
    }
    }
    // Cleared by hand because the old index may still resolve: after removing group 0 of two,
    // index 0 is the former second group, and Refresh would keep that selected.
    hasSelection_ = false;
    item_ = -1;
    Refresh();
    return true;
}

// Returns the first problem found, or an empty string. The two pointers may be null and are
// written only for a problem with an item; for a sub-detail without a connection they keep the
// caller's values.
QString ReportDesigner::ReportProblem(const ProjectReport& project, BandRef* where, int* which) const
{
    const report::Report& r = project.layout;
    for (const BandRef& ref : ShownBands(r)) {
        const auto& items = ResolveBand(r, ref)->items;
        for (int i = 0; i < int(items.size()); ++i) {
            const report::Item& item = items[i];
            QString why;
            if (item.name.isEmpty()) why = QStringLiteral("an item has no name");
            else if (item.kind == report::ItemKind::DataText && item.field.isEmpty()) why = QStringLiteral("no field is chosen");
            else if (item.kind == report::ItemKind::Image && item.imageFile.isEmpty()) why = QStringLiteral("no image file is named");
            else if (item.kind == report::ItemKind::Expression) why = ExpressionProblem(item.expression);
            if (why.isEmpty()) continue;
            if (where) *where = ref;
            if (which) *which = i;
            // The three texts are filled in by one arg() call, so a "%2" inside a report's name
            // stays as it is. With chained calls it would be taken for a place to fill.
            return QStringLiteral("The report \"%1\", item %2: %3").arg(project.name, item.name, why);
        }
    }
    for (const report::SubDetail& s : r.subDetails)
        if (s.dataName.isEmpty())
            return QStringLiteral("The report \"%1\": the sub-detail %2 reads no connection").arg(project.name, s.name);
    return {};
}

// Checks the changed reports in the project's order and stops at the first problem. A report that
// was not changed does not hold up closing, even if it has one.
bool ReportDesigner::CloseDesigner()
{
    for (const QString& name : project_.ReportNames()) {
        const ProjectReport& r = project_.ReportByName(name);
        if (!r.Changed()) continue;
        BandRef band;
        int item = -1;
        if (const QString why = ReportProblem(r, &band, &item); !why.isEmpty()) {
            ShowMessage(why);
            // What is to be mended, selected.
            SelectReport(name);
            // The number is still -1 when the problem is a sub-detail's connection, and then only
            // the report is shown. SelectReport must come first because it clears the selection.
            if (item >= 0) Select(band, item);
            return false;
        }
    }
    // Set before done(), so that a close event arriving from then on is accepted without checking
    // the reports a second time.
    closing_ = true;
    done(QDialog::Accepted);
    return true;
}

// Closing the window from its frame goes through the same check as the Close button. An ignored
// event keeps the dialog open with the problem selected.
void ReportDesigner::closeEvent(QCloseEvent* event)
{
    if (closing_ || CloseDesigner()) event->accept();
    else event->ignore();
}

void ReportDesigner::Preview()
{
    const report::Report* r = Layout();
    if (!r) return;
    Runner runner(project_);
    runner.SetShowStatus(false);
    // The runner reads from the same cursors that were opened in the constructor.
    for (const OfferedConnection& c : offered_) runner.SetConnection(c.name, c.cursor);
    // A program's own connections are not here: their reports preview without rows.
    std::vector<std::unique_ptr<report::VectorCursor>> empty;
    // The report's main connection and those of its sub-details, which may repeat or be empty.
    // Empty names and offered connections are passed over in the loop.
    QStringList names{r->dataName};
    for (const report::SubDetail& s : r->subDetails) names << s.dataName;
    for (const QString& name : names) {
        if (name.isEmpty() || Offers(name)) continue;
        empty.push_back(std::make_unique<report::VectorCursor>(DesignerFieldsRead(*r, name), std::vector<QVariantList>{}));
        runner.SetConnection(name, empty.back().get());
    }
    try {
        // Runs on the project as it stands in the dialog, with the edits made so far. A failure to
        // prepare or show it ends in a message and leaves the designer open.
        const report::Document doc = runner.Prepare(current_);
        report::Preview::ShowModal(doc, this);
    } catch (const text::Exception& e) {
        ShowMessage(e.Message());
    }
}

} // namespace rave
