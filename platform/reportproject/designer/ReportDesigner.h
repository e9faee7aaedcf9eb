#pragma once
// The end-user report designer: a modal window over an open report project.
// It lists the project's named reports (add, rename, delete after a
// confirmation), shows the chosen report's page setup, the tree of its bands
// and items (add and remove them), the property editor of the selection and
// the page canvas, and previews the report over the connections it is
// offered through the runners' layout and modal preview (report::Preview).
// It types no SQL: reports read only the offered connections; a report bound
// to a program's own connections (RvDS...) keeps them and previews without
// rows. Edits change the project in memory; the caller saves it.
#include "platform/report/Cursor.h"
#include "platform/reportproject/designer/DesignBands.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace rave {

class DesignCanvas;
class Project;
class PropertyEditor;
struct ProjectReport;

// A connection the designer offers reports: its name and its rows.
struct OfferedConnection {
    QString name;
    report::Cursor* cursor = nullptr;
};

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // PROJECT must be open; the cursors must outlive the designer.
    ReportDesigner(Project& project, std::vector<OfferedConnection> offered, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // Makes the designer, lets SETUP prepare it (its message boxes), and
    // shows it modally, or hands it to the hook instead (tests).
    static void Design(Project& project, std::vector<OfferedConnection> offered, QWidget* parent = nullptr,
                       const std::function<void(ReportDesigner&)>& setup = {});
    // Returns the hook it replaces; an empty hook restores the modal loop.
    static std::function<void(ReportDesigner&)> SetHook(std::function<void(ReportDesigner&)> hook);

    // How the designer tells and asks the user (a message box by default).
    std::function<void(const QString& text)> ShowMessage;
    std::function<bool(const QString& question)> Confirm;

    // The reports.
    QListWidget* lbReports = nullptr;
    QLineEdit* edReportName = nullptr;
    QPushButton* btAddReport = nullptr;
    QPushButton* btRenameReport = nullptr;
    QPushButton* btDeleteReport = nullptr;
    QPushButton* btPreview = nullptr;
    QPushButton* btClose = nullptr;
    // The chosen report's page setup.
    QLineEdit* edTitle = nullptr;
    QComboBox* cbData = nullptr;
    QComboBox* cbOrientation = nullptr;
    QDoubleSpinBox* seLeftMargin = nullptr;
    QDoubleSpinBox* seTopMargin = nullptr;
    QDoubleSpinBox* seRightMargin = nullptr;
    QDoubleSpinBox* seBottomMargin = nullptr;
    QCheckBox* cbPrintIfEmpty = nullptr;
    QCheckBox* cbHeaderOnFirstPage = nullptr;
    QCheckBox* cbFooterOnLastPage = nullptr;
    // Its bands and items.
    QTreeWidget* tvBands = nullptr;
    QComboBox* cbBandKind = nullptr;
    QPushButton* btAddBand = nullptr;
    QComboBox* cbItemKind = nullptr;
    QPushButton* btAddItem = nullptr;
    QPushButton* btRemove = nullptr;
    PropertyEditor* properties = nullptr;
    DesignCanvas* canvas = nullptr;

    // The offered connections: names, and the fields of one (empty when not offered).
    QStringList OfferedNames() const;
    bool Offers(const QString& connection) const;
    QStringList OfferedFields(const QString& connection) const;
    // The connection names the combo boxes list: the offered ones, then the
    // ones the chosen report reads that are not offered.
    QStringList ConnectionChoices() const;

    Project& GetProject() const { return project_; }
    // The chosen report's name (empty: none) and layout (null: none).
    QString CurrentReport() const { return current_; }
    const report::Report* Layout() const;
    // The chosen report, to change: it is written anew at the next save.
    report::Report& Change();

    bool SelectReport(const QString& name);
    // The selection in the tree: a band (item -1) or an item of it.
    bool HasSelection() const { return hasSelection_; }
    BandRef SelectedBand() const { return band_; }
    int SelectedItem() const { return item_; }
    void Select(const BandRef& band, int item = -1);
    // Redraws the tree, the canvas and the page setup after a change.
    void Refresh();

    // Why the report cannot be written as it stands, empty when it can;
    // WHERE and WHICH receive the item at fault, when one is.
    QString ReportProblem(const ProjectReport& report, BandRef* where = nullptr, int* which = nullptr) const;

    // The buttons' work (each tells the user why it refuses).
    bool AddReport();
    bool RenameReport();
    bool DeleteReport();
    bool AddBand();
    bool AddItem();
    bool RemoveSelected();
    void Preview();
    // Closes unless a changed report cannot be written yet (then says why).
    bool CloseDesigner();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillReports();
    void LoadPageSetup();
    void ApplyPageSetup();
    void FillTree();
    void TreeSelectionChanged();
    QString NewItemName(const QString& prefix) const;

    Project& project_;
    std::vector<OfferedConnection> offered_;
    std::vector<QStringList> fields_; // of each offered connection
    QString current_;
    BandRef band_;
    int item_ = -1;
    bool hasSelection_ = false;
    bool filling_ = false;
    bool closing_ = false;
};

} // namespace rave
