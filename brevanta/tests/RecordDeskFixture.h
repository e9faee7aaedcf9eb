#pragma once
// The main window with the forms the program gives it, over a fresh
// installation: the report project in place, the employee ADMIN logged in,
// previews and the receipt's "Output Options" answered and kept, and the
// helpers that read back what a command committed.
#include "BrevantaFixture.h"

#include "brevanta/DeskForms.h"
#include "platform/db/Query.h"
#include "platform/report/Preview.h"
#include "platform/reportproject/OutputOptions.h"
#include "testsupport/FormScript.h"

#include <QFile>
#include <functional>
#include <vector>

class RecordDesk : public BrevantaFixture, protected FormScript {
protected:
    void SetUp() override {
        BrevantaFixture::SetUp();
        if (::testing::Test::IsSkipped()) return;
        const QString project = fresh.folder.filePath("ReportWriter.rav");
        QFile::remove(project);
        if (!QFile::copy(LOANS_SHIPPED_PROJECT, project)) ADD_FAILURE() << "no report project";
        outputHook_ = rave::OutputOptions::SetHook([this](rave::OutputOptions& dialog) {
            ++receiptsAsked;
            dialog.SetChoice({rave::Destination::Preview, {}, 1});
            return true;
        });
        previewHook_ = report::Preview::SetHook([this](const report::Document& d) { previewed.push_back(d); });
        vars.CurrentEmployeeID = "ADMIN";
        Exec("update EMPLOYEES set FIRSTNAME = ?, LASTNAME = ? where EMPLOYEEID = ?", {"JOHN ", " SMITH", "ADMIN"});
    }
    void TearDown() override {
        rave::OutputOptions::SetHook(outputHook_);
        report::Preview::SetHook(previewHook_);
        EXPECT_TRUE(script.empty()) << "forms the test expected were not shown";
        BrevantaFixture::TearDown();
    }

    void OpenWithDeskForms() { OpenWithProgramForms(); }
    // The first column of the first row of SQL, as committed: read outside
    // the browse transaction, which is begun again afterwards.
    QVariant CommittedValue(const QString& sql, const QVariantList& params = {}) {
        const bool browsing = fresh.dm->dbLOANS.InTransaction();
        if (browsing) fresh.dm->dbLOANS.Rollback();
        db::Query q(fresh.dm->dbLOANS);
        q.SetSQL(sql);
        for (int i = 0; i < params.size(); ++i) q.Params(i).SetValue(params[i]);
        q.Open();
        const QVariant value = q.IsEmpty() ? QVariant() : q.Fields(0).Value();
        q.Close();
        if (browsing) fresh.dm->dbLOANS.StartTransaction(db::TransactionMode::Read);
        return value;
    }

    // The texts of item NAME on the pages previewed, in order.
    QStringList PreviewedText(const QString& name) const {
        QStringList texts;
        for (const auto& d : previewed)
            for (int p = 0; p < d.PageCount(); ++p)
                for (const auto& prim : d.GetPage(p).primitives)
                    if (prim.itemName == name) texts << prim.text;
        return texts;
    }

    // The "Invalid" boxes and the default error boxes, in the order shown.
    QStringList Complaints() const {
        QStringList texts;
        for (const auto& m : boxes.Messages())
            if (m.caption == "Invalid" || (m.caption == app.Title && m.icon == forms::Icon::Stop)) texts << m.text;
        return texts;
    }

    std::vector<report::Document> previewed;
    int receiptsAsked = 0;  // one "Output Options" per receipt printed

private:
    std::function<bool(rave::OutputOptions&)> outputHook_;
    std::function<void(const report::Document&)> previewHook_;
};
