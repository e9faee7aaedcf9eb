#pragma once
// The Operations reports as a user meets them: a fresh installation, the
// main window, a script of the forms a command shows (each one's boxes
// filled and a button pressed), the boxes shown and the laid-out pages the
// preview was given.
#include "service/MENU.h"

#include "testsupport/RowInsert.h"
#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/report/Document.h"
#include "platform/report/Preview.h"
#include "platform/text/Strings.h"
#include "platform/text/tests/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>


namespace operations_test {

using Values = testsupport::ColumnValues;
using Step = std::function<void(forms::Form&)>;

inline QDate D(int y, int m, int d) { return QDate(y, m, d); }
inline std::string J(const QStringList& lines) { return lines.join('\n').toStdString(); }

class OperationsReports : public ::testing::Test {
protected:
    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        app.Clock.Set(D(2024, 3, 5));
        vars.CurrentSecurityCode = "2";
        vars.CurrentEmployeeID = "EMP1";
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
    }

    // One row of TABLE, its columns bound by name.
    void Insert(const QString& table, const Values& values) { testsupport::InsertRow(fresh.dm->dbLOANS, table, values); }
    // A row of a code table the installation may hold already: its code's row replaced.
    void Code(const QString& table, const QString& column, const QString& code, const QString& descriptionColumn,
              const QString& description) {
        db::Table rows(fresh.dm->dbLOANS, table);
        rows.SetFilter(column, code);
        rows.Open();
        while (!rows.IsEmpty()) rows.Delete();
        rows.Close();
        Insert(table, {{column, code}, {descriptionColumn, description}});
    }
    // A loan of BRANCH with its names and further columns.
    void Loan(const char* loan, const char* branch, const char* first, const char* last, Values more = {}) {
        Values v{{"LOAN", loan}, {"BRANCHCODE", branch}, {"FIRSTNAME", first}, {"LASTNAME", last}};
        v.insert(v.end(), more.begin(), more.end());
        Insert("LOANS", v);
    }
    void Branch(const char* code, const char* name) {
        Insert("BRANCHS", {{"BRANCHCODE", code}, {"BRANCHNAME", name}});
    }

    // Runs menu item COMMAND; every form it shows gets the next step of
    // FORMS, in order.
    void Run(const QString& command, std::vector<std::pair<QString, Step>> forms = {}) {
        size_t next = 0;
        forms::ModalHookScope script([&](forms::Form& form) {
            if (next >= forms.size()) {
                ADD_FAILURE() << "unexpected form " << form.objectName().toStdString();
                return int(forms::mrCancel);
            }
            auto& [name, step] = forms[next++];
            EXPECT_EQ(form.objectName(), name);
            if (form.objectName() == name) step(form);
            return int(forms::mrNone);
        });
        menu->RunCommand(command);
        EXPECT_EQ(next, forms.size()) << "forms not shown for " << command.toStdString();
    }
    // BOXES filled, the "Report Options:" item OPTION chosen (-1: as it is), OK pressed.
    static Step Fill(std::map<QString, QString> boxes, int option = -1) {
        return [boxes, option](forms::Form& f) {
            for (const auto& [name, text] : boxes) forms::Find<forms::Edit>(f, name)->setText(text);
            if (option >= 0) forms::Find<forms::RadioGroup>(f, "rgReportOptions")->SetItemIndex(option);
            forms::Find<forms::Button>(f, "OKBtn")->Click();
        };
    }
    static Step Option(int option) { return Fill({}, option); }
    static Step Range(const char* begin, const char* end, int option = -1) {
        return Fill({{"deBeginDate", begin}, {"deEndDate", end}}, option);
    }
    static Step Press(const char* button) {
        return [button](forms::Form& f) { forms::Find<forms::Button>(f, button)->Click(); };
    }

    // The bands of a page below its headers (or those of KIND), "Kind name: text | text".
    // A fixed-width field prints padded to its width; the blanks after its
    // last character are not seen on paper, so each text is compared without them.
    QStringList Lines(int document, int page, const QString& kind = {}) {
        QStringList lines;
        for (const auto& band : previews.at(size_t(document)).BandTexts(page)) {
            QStringList texts;
            for (const QString& text : band.texts) texts << text::TrimRight(text);
            const QString line = QString("%1 %2: %3").arg(report::BandKindName(band.kind), band.name, texts.join(" | "));
            if (!line.startsWith("PageHeader") && !line.startsWith("ColumnHeader") &&
                (kind.isEmpty() || line.startsWith(kind)))
                lines << line;
        }
        return lines;
    }
    // Every page's lines, one after the other.
    QStringList AllLines(int document) {
        QStringList lines;
        for (int page = 0; page < previews.at(size_t(document)).PageCount(); ++page) lines << Lines(document, page);
        return lines;
    }
    QString Band(int document, int page, report::BandKind kind) {
        for (const auto& band : previews.at(size_t(document)).BandTexts(page))
            if (band.kind == kind) return band.texts.join(" | ");
        return {};
    }
    // The text of the item NAME on a page (its first occurrence).
    QString Item(int document, int page, const QString& name) {
        for (const auto& p : previews.at(size_t(document)).GetPage(page).primitives)
            if (p.itemName == name) return p.text;
        return "<none>";
    }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
    std::vector<report::Document> previews;
    struct PreviewHook {
        explicit PreviewHook(OperationsReports& t)
            : previous(report::Preview::SetHook([&t](const report::Document& doc) { t.previews.push_back(doc); })) {}
        ~PreviewHook() { report::Preview::SetHook(previous); }
        std::function<void(const report::Document&)> previous;
    } previewHook{*this};
};

} // namespace operations_test
