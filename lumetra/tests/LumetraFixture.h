/*
 * Gives a test a loan database in a folder of its own, a fixed date, and recorders in place of the
 * screens a user would look at. A test puts its rows in first, then calls Open, since creating the
 * window already fills the grid. It next queues the answers for the forms a command will show,
 * with Then or Choose, and only afterwards calls Run, which works through them. Results are read
 * back from the database, from boxes through Errors and Refusals, and from shown through Pages and
 * Field. TearDown puts back the process-wide hooks that SetUp replaced.
 */
#pragma once
// A fresh installation with the shipped report project and Lumetra's main
// window over it: investors, balance months and activity rows put in as a
// test needs them, the forms the commands show answered through the modal
// hook (FormScript), the message boxes recorded, the report project's output
// sent to a recorded preview.
#include "brevanta/MdDbGrid.h"
#include "lumetra/LUMETRADISPLAY.h"
#include "lumetra/LumetraVariables.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "service/tests/FormScript.h"
#include "shared/LoanData.h"
#include "testsupport/FreshLoanDatabase.h"
#include "testsupport/RowInsert.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using LumetraValues = testsupport::ColumnValues;

class LumetraFixture : public ::testing::Test, public FormScript {
protected:
    void SetUp() override {
        if (::testing::Test::IsSkipped()) return;
        app.InstallationFolder = fresh.folder.path();
        // The tests' rows are written around this fixed day: 2024 is the year whose balance rows
        // the grid is expected to show, and a row of 2023 stays out of it.
        app.Clock.Set(QDate(2024, 3, 15));
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        // QFile::copy does not overwrite an existing file, so one already in the folder has to go
        // first.
        QFile::remove(project);
        if (!QFile::copy(LOANS_SHIPPED_PROJECT, project)) ADD_FAILURE() << "no report project";
        // Answers the output dialog without showing it: preview is chosen and true accepts the
        // dialog. SetHook hands back the hook that was there, kept for TearDown.
        options_ = rave::OutputOptions::SetHook([](rave::OutputOptions& dialog) {
            dialog.SetChoice({rave::Destination::Preview, {}, 1});
            return true;
        });
        // The hook captures this fixture, so it must be taken out again before the fixture is
        // destroyed.
        preview_ = report::Preview::SetHook([this](const report::Document& d) { shown.push_back(d); });
        // Sends the data module's messages through the ordinary message box, so that boxes records
        // them with those of the forms.
        fresh.dm->ShowMessage = [](const QString& text, const QString& caption) {
            forms::ShowMessageBox(nullptr, text, caption, forms::Buttons::Ok);
        };
    }
    void TearDown() override {
        // The window goes while the hooks and the objects it was created with are still in place.
        window.reset();
        rave::OutputOptions::SetHook(options_);
        report::Preview::SetHook(preview_);
    }

    TdmLOANS& dm() { return *fresh.dm; }
    db::Database& Db() { return fresh.dm->dbLOANS; }
    // Writes on the connection the window uses and does not commit; a row that must stand apart
    // from the window's transaction goes through InsertElsewhere.
    void Insert(const QString& table, const LumetraValues& values) { testsupport::InsertRow(Db(), table, values); }
    // Rows written by another desk: committed on a connection of their own.
    void InsertElsewhere(const QString& table, const LumetraValues& values) {
        TdmLOANS other(db::LoadAlias("LOANS", fresh.folder.path()));
        other.dbLOANS.StartTransaction();
        testsupport::InsertRow(other.dbLOANS, table, values);
        other.dbLOANS.Commit();
    }
    // Returns the first column of the first row. Parameters are bound by position, whatever their
    // names in the SQL. No row gives an invalid QVariant, which reads as "" or 0, so a missing row
    // and an empty value look alike to the caller.
    QVariant Value(const QString& sql, const QVariantList& params = {}) {
        db::Query q(Db());
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    int Count(const QString& table) { return fresh.Count(table); }

    void Investor(const char* id, const char* last, LumetraValues more = {}) {
        LumetraValues v = {{"INVESTORID", id},         {"FIRSTNAME", "Ivy"},   {"MIDDLEINITL", "R"},
                           {"LASTNAME", last},         {"COMPANY", "Ivy Capital"}, {"ADDRESSLINE1", "5 Bank St"},
                           {"ADDRESSLINE2", ""},       {"CITY", "Duluth"},     {"STATE", "MN"},
                           {"ZIPCODE", "55802"},       {"CHECKPAYEE", QString("Payee ") + id},
                           {"TAXID", "41-1234567"}};
        // An entry of MORE replaces the default of the same column in place, so no column is named
        // twice in the insert; a column without a default is appended. For example,
        // {"ADDRESSLINE2", "Floor 3"} overwrites the empty second address line.
        for (auto& m : more) {
            auto at = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.first == m.first; });
            if (at != v.end())
                at->second = m.second;
            else
                v.push_back(m);
        }
        Insert("INVESTORS", v);
    }
    void Balance(const char* id, int year, int month, double investments = 0.0, double withdrawals = 0.0) {
        Insert("INVESTORBALANCES", {{"INVESTORID", id},
                                    {"YEARNUMBER", year},
                                    {"MONTHNUMBER", month},
                                    {"INVESTMENTS", investments},
                                    {"WITHDRAWALS", withdrawals}});
    }
    // The default REFERENCE is a null variant of string type, which is not the same as an empty
    // text: the activity starts with no reference at all.
    void Activity(const char* id, const QDate& date, const char* code, const char* loan, double amount,
                  const QVariant& reference = QVariant(QMetaType(QMetaType::QString))) {
        Insert("INVESTORACTIVITY", {{"INVESTORID", id}, {"TRANSACTIONDATE", date}, {"ACTIVITYCODE", code},
                                    {"LOAN", loan}, {"TRANSACTIONAMOUNT", amount}, {"REFERENCE", reference}});
    }
    void Loan(const char* loan, const char* first = "Ann", const char* last = "Smith") {
        Insert("LOANS", {{"LOAN", loan}, {"FIRSTNAME", first}, {"MIDDLEINITL", "Q"}, {"LASTNAME", last}});
    }

    // Takes the rows as they stand now; rows inserted later are not sure to be in the grid until a
    // command refreshes it.
    void Open() { window = std::make_unique<lumetra::TfmLUMETRADISPLAY>(app, dm(), vars, help); }
    // The assertion leaves only this helper, so after a failed command the test itself goes on.
    void Run(const QString& command) { ASSERT_TRUE(window->RunCommand(command)) << command.toStdString(); }
    // What a click on the grid's first row of INVESTOR does.
    void ClickInvestor(const QString& investor) {
        db::Table& balances = dm().taINVESTORBALANCES;
        for (int r = 0; r < balances.RowCount(); ++r)
            if (balances.RowValue(r, "INVESTORID").toString().trimmed() == investor) {
                // SelectRow only moves the grid; the click handler is what makes the investor the
                // selected one.
                window->dbLumetraGrid->SelectRow(r);
                window->dbLumetraGrid->OnCellClick();
                return;
            }
        ADD_FAILURE() << "no grid row of " << investor.toStdString();
    }
    // The investors of the grid's rows, in order.
    QStringList GridInvestors() {
        QStringList investors;
        db::Table& balances = dm().taINVESTORBALANCES;
        for (int r = 0; r < balances.RowCount(); ++r) investors << balances.RowValue(r, "INVESTORID").toString().trimmed();
        return investors;
    }
    // Reads the table's current row, so it tells where the grid stands, while GridInvestors tells
    // what it lists.
    QString GridInvestor() { return dm().taINVESTORBALANCES.FieldByName("INVESTORID").AsString().trimmed(); }
    // Any entry box of a form: typed into, read.
    static void Enter(forms::Form& f, const QString& box, const QString& text) {
        // A combo box of that name is tried first, and a plain line edit is looked up only when
        // there is none.
        if (auto* combo = f.FindChild<forms::ComboBox>(box)) return combo->SetText(text);
        forms::Find<QLineEdit>(f, box)->setText(text);
    }
    static QString TextOf(forms::Form& f, const QString& box) { return forms::Find<QLineEdit>(f, box)->text(); }
    // Chooses the description at INDEX in a code picker's list.
    static void PickCode(forms::Form& f, const QString& list, int index) {
        auto* picker = forms::Find<QComboBox>(f, list)->findChild<forms::CodePicker*>();
        ASSERT_NE(picker, nullptr) << list.toStdString();
        picker->Choose(index);
    }
    // Chooses DESCRIPTION in a code picker's list (descriptions are stored at their full width).
    static void PickDescription(forms::Form& f, const QString& list, const QString& description) {
        auto* picker = forms::Find<QComboBox>(f, list)->findChild<forms::CodePicker*>();
        ASSERT_NE(picker, nullptr) << list.toStdString();
        const QStringList descriptions = picker->Descriptions();
        // The stored descriptions are padded, so they are compared trimmed. The first match is
        // chosen and ends the search; falling out of the loop is a failure.
        for (int i = 0; i < descriptions.size(); ++i)
            if (descriptions[i].trimmed() == description) return picker->Choose(i);
        ADD_FAILURE() << "no " << description.toStdString() << " in " << list.toStdString();
    }
    // The errors the default error box showed.
    QStringList Errors() const {
        QStringList texts;
        // An error is told from other messages by both the application's title as caption and the
        // stop icon; those captioned "Invalid" belong to Refusals.
        for (const auto& m : boxes.Messages())
            if (m.caption == app.Title && m.icon == forms::Icon::Stop) texts << m.text;
        return texts;
    }
    // A chooser answered: "A" the add choice, "M" the modify choice, "" Cancel.
    void Choose(const QString& chooser, const QString& choice);
    // The messages shown under "Invalid".
    QStringList Refusals() const {
        QStringList texts;
        for (const auto& m : boxes.Messages())
            if (m.caption == "Invalid") texts << m.text;
        return texts;
    }
    // The texts of each page the report project showed, by item name.
    std::vector<std::map<QString, QString>> Pages() const {
        // Flattens the documents into one list of pages, in the order shown. Where two items of a
        // page share a name, the later text replaces the earlier.
        std::vector<std::map<QString, QString>> pages;
        for (const auto& d : shown)
            for (int p = 0; p < d.PageCount(); ++p) {
                std::map<QString, QString> items;
                for (const auto& prim : d.GetPage(p).primitives) items[prim.itemName] = prim.text;
                pages.push_back(items);
            }
        return pages;
    }
    // A page without the item adds nothing, while an item with empty text adds "". Positions in
    // the result therefore match page numbers only if every page has the item.
    QStringList Field(const QString& item) const {
        QStringList values;
        for (const auto& page : Pages())
            if (page.count(item)) values << page.at(item).trimmed();
        return values;
    }

    // Members are destroyed in reverse order, so the window, declared after them, goes before the
    // database, application, variables and help viewer it was created with.
    FreshLoanDatabase fresh;
    forms::Application app{"Lumetra"};
    forms::MessageBoxRecorder boxes;
    lumetra::LumetraVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<lumetra::TfmLUMETRADISPLAY> window;
    std::vector<report::Document> shown;

private:
    std::function<bool(rave::OutputOptions&)> options_;
    std::function<void(const report::Document&)> preview_;
};

inline void LumetraFixture::Choose(const QString& chooser, const QString& choice) {
    // The choice is captured by value because the step runs later, when the command opens the
    // chooser.
    Then(chooser, [choice](forms::Form& f) {
        auto* group = f.FindChild<forms::RadioGroup>("rgChoice");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->ItemIndex(), 1) << "the modify choice preselected";
        if (choice.isEmpty()) return Press(f, "CancelBtn");
        // Index 0 is the add choice and 1 the modify choice; any text other than "A" that is not
        // empty counts as modify.
        group->SetItemIndex(choice == "A" ? 0 : 1);
        Press(f, "OKBtn");
    });
}
