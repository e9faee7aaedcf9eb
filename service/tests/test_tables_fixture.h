#pragma once
// The Tables menu driven as a user drives it: a main window over a fresh
// loan database, a logged-in employee of level "4", and a script of what the
// user does each time a form shows (type into named boxes, choose in lists,
// press OK or Cancel). Message boxes are recorded and answered with OK.
#include "testsupport/FreshLoanDatabase.h"
#include "platform/db/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/CodePicker.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/help/RecordingHelpViewer.h"
#include "platform/report/Preview.h"
#include "service/MENU.h"
#include "shared/tables/ReferenceTable.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <deque>
#include <functional>
#include <memory>

class TablesTest : public ::testing::Test {
protected:
    using Step = std::function<void(forms::Form&)>;

    void SetUp() override {
        app.InstallationFolder = fresh.folder.path();
        menu = std::make_unique<TfmMENU>(app, *fresh.dm, vars, help);
        vars.CurrentSecurityCode = "4";
    }
    void TearDown() override {
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        report::Preview::SetHook(previousPreview);
    }

    // The next showing of a form: what the user does in it.
    void Then(Step step) { script.push_back(std::move(step)); }
    bool Run(const QString& command) { return menu->RunCommand(command); }

    static void Type(forms::Form& f, const QString& box, const QString& text) {
        if (auto* combo = f.FindChild<forms::ComboBox>(box)) {
            combo->SetText(text);
            return;
        }
        forms::Find<QLineEdit>(f, box)->setText(text);
    }
    static QString Text(forms::Form& f, const QString& box) {
        if (auto* combo = f.FindChild<forms::ComboBox>(box)) return combo->Text();
        return forms::Find<QLineEdit>(f, box)->text();
    }
    // Chooses the description at INDEX in a code picker's list.
    static void Choose(forms::Form& f, const QString& list, int index) {
        auto* picker = forms::Find<QComboBox>(f, list)->findChild<forms::CodePicker*>();
        ASSERT_NE(picker, nullptr) << list.toStdString();
        picker->Choose(index);
    }
    static void Press(forms::Form& f, const char* button) { forms::Find<forms::Button>(f, button)->Click(); }
    static void Ok(forms::Form& f) { Press(f, "BitBtn1"); }
    static void Cancel(forms::Form& f) { Press(f, "BitBtn2"); }

    db::Database& Db() { return fresh.dm->dbLOANS; }
    int Count(const QString& table) { return fresh.Count(table); }
    // One value of the first row the statement reads.
    QVariant Value(const QString& sql, const QVariantList& params = {}) {
        db::Query q(Db());
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    QStringList Texts() const { return boxes.Texts(); }
    // The texts of the application's default error boxes shown.
    QStringList Errors() const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.icon == forms::Icon::Stop && box.caption == app.Title) texts << box.text;
        return texts;
    }
    // The texts of the "Invalid" message boxes shown.
    QStringList Refusals() const {
        QStringList texts;
        for (const auto& box : boxes.Messages())
            if (box.caption == "Invalid") texts << box.text;
        return texts;
    }
    // Previews shown from now on are kept here instead of opening.
    void CapturePreviews() {
        previousPreview = report::Preview::SetHook([this](const report::Document& d) { previews.push_back(d); });
    }

    FreshLoanDatabase fresh;
    forms::Application app{"Loan Servicing"};
    forms::MessageBoxRecorder boxes;
    MainVariables vars;
    help::RecordingHelpViewer help;
    std::unique_ptr<TfmMENU> menu;
    std::deque<Step> script;
    std::vector<QString> shown;  // object names of the forms shown, in order
    std::vector<report::Document> previews;
    std::function<void(const report::Document&)> previousPreview;
    forms::ModalHookScope hook{[this](forms::Form& form) {
        shown.push_back(form.objectName());
        if (script.empty()) {
            ADD_FAILURE() << "unexpected form " << form.objectName().toStdString();
            return int(forms::mrCancel);
        }
        Step step = std::move(script.front());
        script.pop_front();
        step(form);
        return int(forms::mrNone);
    }};
};
