// The twelve reference tables through one table of cases: each member's add
// command (gate, duplicate key in other letter case, a refused or failed entry
// shown again with what was typed, cancel, OK adding one row) and its modify
// command (a change committed by OK, undone by Cancel).
#include "test_tables_fixture.h"

#include "platform/forms/DBEdit.h"

namespace {

using entry::CheckKind;
using entry::EntryKind;
using reference::Box;
using reference::ReferenceTable;

struct Member {
    const char* add;      // menu item of the add command
    const char* modify;   // and of the modify command
    const ReferenceTable& (*table)();
};

const Member kMembers[] = {
    {"AddNewAccounts1", "ModifyExistingAccounts1", reference::Accounts},
    {"AddNewAppraisers1", "ModifyExistingAppraisers1", reference::Appraisers},
    {"AddNewBranches1", "ModifyExistingBranches1", reference::Branchs},
    {"AddNewBrokers1", "ModifyExistingBrokers1", reference::Brokers},
    {"AddNewCompanies1", "ModifyExistingCompanies1", reference::Companys},
    {"AddNewCounties1", "ModifyExistingCounties1", reference::Countys},
    {"AddNewEmployees1", "ModifyExistingEmployees1", reference::Employees},
    {"AddNewInterestRates1", "ModifyExistingInterestRates1", reference::InterestRates},
    {"AddNewInvestors1", "ModifyExistingInvestors1", reference::Investors},
    {"AddNewLoanReps1", "ModifyExistingLoanReps1", reference::LoanReps},
    {"AddNewLoanTypes1", "ModifyExistingLoanTypes1", reference::LoanTypes},
    {"AddNewTransactions1", "ModifyExistingTransactions1", reference::Transactions},
};

class EveryTable : public TablesTest, public ::testing::WithParamInterface<Member> {
protected:
    const ReferenceTable& Table() const { return GetParam().table(); }

    CheckKind ConversionOf(const QString& field) const {
        for (const auto& c : Table().checks)
            if (c.column == field) return c.kind;
        return CheckKind::Duplicate;
    }
    bool HasDuplicateCheck() const {
        for (const auto& c : Table().checks)
            if (c.kind == CheckKind::Duplicate) return true;
        return false;
    }

    // A complete entry the checks accept, with KEY typed into the key box
    // (the rates, keyed by index and date, take the date from DATE).
    void FillValid(forms::Form& f, const QString& key, const QString& date = "01/15/2024") {
        for (const Box& box : Table().boxes) {
            const QString name = box.addBoxes.front();
            switch (box.kind) {
            case EntryKind::Code: Choose(f, box.addList, 0); break;
            case EntryKind::Choice: Type(f, name, box.items.front()); break;
            case EntryKind::Zip: Type(f, name, "12345"); Type(f, box.addBoxes[1], "6789"); break;
            case EntryKind::Phone:
                Type(f, name, "555"); Type(f, box.addBoxes[1], "123"); Type(f, box.addBoxes[2], "4567");
                break;
            default:
                switch (ConversionOf(box.column)) {
                case CheckKind::Date: Type(f, name, date); break;
                case CheckKind::Number: Type(f, name, "2.5"); break;
                case CheckKind::Integer: Type(f, name, "36"); break;
                default: Type(f, name, box.key ? key : QString("x").repeated(std::min(box.addLengths.front(), 3)));
                }
            }
        }
    }
    // A row added through the add command, the boxes shown on the way forgotten.
    void AddOneRow() {
        Then([&](forms::Form& f) { FillValid(f, "QZ"); Ok(f); });
        ASSERT_TRUE(Run(GetParam().add));
        boxes.Clear();
    }
    // The box the modify tests change: the first plain text box, else a drop-down.
    const Box* ChangedBox() const {
        for (const Box& box : Table().boxes)
            if (!box.key && box.kind == EntryKind::Text && ConversionOf(box.column) == CheckKind::Duplicate) return &box;
        for (const Box& box : Table().boxes)
            if (box.kind == EntryKind::Choice) return &box;
        return nullptr;
    }
    QStringList KeyColumnValues() {
        db::Query q(Db());
        q.SetSQL("select " + Table().KeyBox().column + " as K from " + Table().table);
        q.Open();
        QStringList keys;
        for (q.First(); !q.Eof(); q.Next()) keys << q.FieldByName("K").AsString().trimmed();
        return keys;
    }
};

TEST_P(EveryTable, AddCommandRefusesLowerLevelsRetriesKeepsEntriesAndAddsOneRow) {
    const ReferenceTable& t = Table();
    const QString addForm = "fm" + t.table + "ADD";

    // Levels other than "4": refused before anything happens.
    for (const char* level : {"1", "2", "3"}) {
        vars.CurrentSecurityCode = level;
        boxes.Clear();
        EXPECT_FALSE(Run(GetParam().add)) << level;
        EXPECT_FALSE(Run(GetParam().modify)) << level;
        EXPECT_EQ(Texts(), QStringList({"Access Denied", "Access Denied"}));
        EXPECT_FALSE(Db().InTransaction());
    }
    EXPECT_TRUE(shown.empty());
    vars.CurrentSecurityCode = "4";
    boxes.Clear();

    // A first entry: OK adds one row and commits it.
    const int before = Count(t.table);
    Then([&](forms::Form& f) {
        EXPECT_EQ(f.objectName(), addForm);
        EXPECT_EQ(f.Caption(), t.caption);
        EXPECT_EQ(forms::Find<forms::Button>(f, "PrintBtn")->Caption(), t.printCaption);
        EXPECT_TRUE(Db().InTransaction());
        FillValid(f, "QZ");
        Ok(f);
    });
    EXPECT_TRUE(Run(GetParam().add));
    EXPECT_TRUE(Refusals().isEmpty()) << Refusals().join(", ").toStdString();
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
    EXPECT_FALSE(Db().InTransaction());
    ASSERT_EQ(Count(t.table), before + 1);

    // The same key again, in other letter case: refused (or, for the rates,
    // which have no such check, refused by the database), then shown again
    // with everything typed; a new key then goes in.
    boxes.Clear();
    const QString keyBox = t.KeyBox().addBoxes.front();
    Then([&](forms::Form& f) {
        FillValid(f, "qz");
        Ok(f);
    });
    Then([&](forms::Form& f) {
        if (HasDuplicateCheck()) {
            EXPECT_EQ(Refusals(), QStringList({t.checks.front().kind == CheckKind::Duplicate
                                                   ? t.checks.front().message
                                                   : t.checks.at(1).message}));
            EXPECT_EQ(Text(f, keyBox), "qz");
            Type(f, keyBox, "Q8");
        } else {
            EXPECT_EQ(Errors().size(), 1);
            EXPECT_EQ(Text(f, "deBeginDate"), "01/15/2024");
            FillValid(f, {}, "02/15/2024");
        }
        for (const Box& box : t.boxes) {
            if (!box.key && box.kind == EntryKind::Text && ConversionOf(box.column) == CheckKind::Duplicate) {
                EXPECT_EQ(Text(f, box.addBoxes.front()), QString("x").repeated(std::min(box.addLengths.front(), 3)))
                    << box.addBoxes.front().toStdString();
            }
        }
        EXPECT_TRUE(Db().InTransaction());
        Ok(f);
    });
    EXPECT_TRUE(Run(GetParam().add));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Count(t.table), before + 2);
    if (HasDuplicateCheck()) {
        EXPECT_TRUE(KeyColumnValues().contains("Q8"));
        EXPECT_FALSE(KeyColumnValues().contains("qz"));
    }

    // Cancel after a full entry: nothing added, nothing left open.
    Then([&](forms::Form& f) {
        FillValid(f, "Q7", "03/15/2024");
        Cancel(f);
    });
    EXPECT_TRUE(Run(GetParam().add));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Count(t.table), before + 2);
    EXPECT_EQ(shown, std::vector<QString>({addForm, addForm, addForm, addForm}));
}

TEST_P(EveryTable, ModifyCommandCommitsOnOkAndUndoesOnCancel) {
    const ReferenceTable& t = Table();
    AddOneRow();
    const Box* changed = ChangedBox();
    ASSERT_NE(changed, nullptr);
    const QString newValue = changed->kind == EntryKind::Choice ? changed->items.back() : "Nw";
    const QString select = "select " + changed->column + " from " + t.table + " where " + t.KeyBox().column +
                           " = (select min(" + t.KeyBox().column + ") from " + t.table + ")";
    const QString original = Value(select).toString();

    for (const bool confirm : {false, true}) {
        Then([&](forms::Form& f) {
            EXPECT_EQ(f.objectName(), "fm" + t.table);
            EXPECT_EQ(f.Caption(), t.caption);
            // Keys are shown but cannot be changed here.
            EXPECT_TRUE(forms::Find<QLineEdit>(f, t.KeyBox().editBox)->isReadOnly());
            EXPECT_EQ(Db().InTransaction(), true);
            Type(f, changed->editBox, newValue);
            confirm ? Ok(f) : Cancel(f);
        });
        EXPECT_TRUE(Run(GetParam().modify));
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Value(select).toString().trimmed(), confirm ? newValue : original.trimmed()) << confirm;
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
}

// The editor left open while another desk writes: the desk's write goes
// through at once, and the save afterwards too. When the save finds the desk
// in the middle of a write and its wait runs out, the busy message is shown,
// the editor stays with what was typed, and saving again once the desk is
// done writes it.
TEST_P(EveryTable, AnOpenEditorLetsAnotherDeskWriteAndAWaitThatRunsOutKeepsTheEntry) {
    const ReferenceTable& t = Table();
    AddOneRow();
    const Box* changed = ChangedBox();
    ASSERT_NE(changed, nullptr);
    const bool choice = changed->kind == EntryKind::Choice;
    const QString first = choice ? changed->items.back() : "Nw";
    const QString second = choice ? changed->items.front() : "Nx";
    const QString firstKey = "(select min(" + t.KeyBox().column + ") from " + t.table + ")";
    const QString select = "select " + changed->column + " from " + t.table + " where " + t.KeyBox().column +
                           " = " + firstKey;
    // The other desk writes the row being edited, leaving it as it is.
    TdmLOANS desk(db::LoadAlias("LOANS", fresh.folder.path()), [] {});
    auto deskWrites = [&] {
        const QString stored = Value(select).toString();
        desk.dbLOANS.ExecSQL("update " + t.table + " set " + changed->column + " = :VALUE where " +
                                 t.KeyBox().column + " = " + firstKey,
                             {stored});
    };

    Then([&](forms::Form& f) {
        Type(f, changed->editBox, first);
        deskWrites();
        Ok(f);
    });
    EXPECT_TRUE(Run(GetParam().modify));
    EXPECT_EQ(Value(select).toString().trimmed(), first);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();

    Db().ExecSQL(FreshLoanDatabase::IsPostgres() ? "set lock_timeout = 300" : "pragma busy_timeout = 300");
    Then([&](forms::Form& f) {
        Type(f, changed->editBox, second);
        desk.dbLOANS.StartTransaction(db::TransactionMode::Write);
        deskWrites();
        Ok(f);
        ASSERT_EQ(Errors().size(), 1);
        EXPECT_TRUE(Errors().front().startsWith(db::UserSentence(db::DatabaseErrorKind::Busy)))
            << Errors().front().toStdString();
        EXPECT_EQ(f.ModalResult(), forms::mrNone);
        EXPECT_EQ(Text(f, changed->editBox), second);
        desk.dbLOANS.Commit();
        Ok(f);
    });
    EXPECT_TRUE(Run(GetParam().modify));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Value(select).toString().trimmed(), second);
    EXPECT_EQ(Errors().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTable, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.add).substr(6); });

} // namespace
