// The menu table as data: its shape, its gates and its help contexts.
#include "service/MenuTable.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

using service::EffectiveHelpContext;
using service::FindMenuEntry;
using service::Gate;
using service::MenuTree;

namespace {

// Throws on an unknown name, so a misspelt or renamed item fails the running test with that name
// in the message instead of dereferencing null.
const service::MenuEntry& Entry(const char* name) {
    const service::MenuEntry* e = FindMenuEntry(name);
    if (!e) throw std::runtime_error(std::string("no menu item ") + name);
    return *e;
}

TEST(MenuTable, IsOneWellFormedTreeWithUniqueNames) {
    QSet<QString> names;
    // Starting at -1 limits the first entry to depth 0, so the table has to open with a top-level
    // menu.
    int previousDepth = -1;
    for (const auto& e : MenuTree()) {
        EXPECT_FALSE(names.contains(e.name)) << e.name;
        names.insert(e.name);
        // Depth may rise by one step at most but fall by any number: after an entry at depth 1, a
        // 2 or a 0 passes, while a 3 fails because it would have no parent at depth 2.
        EXPECT_LE(e.depth, previousDepth + 1) << e.name;
        // A command runs something; a submenu only opens.
        EXPECT_EQ(e.gate == Gate::Submenu, service::HasChildren(e)) << e.name;
        previousDepth = e.depth;
    }
    QStringList topLevel;
    for (const auto& e : MenuTree())
        if (e.depth == 0) topLevel << e.caption;
    // The lists are compared in order, so swapping two menus fails as well as renaming one.
    EXPECT_EQ(topLevel, (QStringList{"&File", "&Tables", "&Processing", "&View", "&Reports",
                                     "&Interfaces", "&Help"}));
}

TEST(MenuTable, GatesCountAsTheSecurityRulesSay) {
    int open = 0, tables = 0, others = 0;
    for (const auto& e : MenuTree()) {
        if (e.gate == Gate::AllLevels) ++open;
        if (e.gate == Gate::Level4Only) ++tables;
        if (e.gate == Gate::RefuseLevel1) ++others;
    }
    // Submenu entries fall in none of the three counts, which together pin 197 commands. Adding a
    // command changes one number; moving it to another of these gates changes two.
    EXPECT_EQ(open, 24);
    EXPECT_EQ(tables, 24);
    EXPECT_EQ(others, 149);
    // Every command under the Tables menu, and only those, are for level 4.
    bool inTables = false;
    for (const auto& e : MenuTree()) {
        // The flag changes only at depth 0 and holds for the deeper entries that follow, so this
        // check relies on children standing directly after their top-level menu.
        if (e.depth == 0) inTables = QString(e.name) == "Tables1";
        if (e.gate != Gate::Submenu) {
            EXPECT_EQ(e.gate == Gate::Level4Only, inTables) << e.name;
        }
    }
}

TEST(MenuTable, HelpContextsComeFromTheItemOrItsNearestNumberedAncestor) {
    struct Case { const char* name; int context; };
    const Case cases[] = {
        {"File1", 0},                                  // a top-level menu
        {"Dataentry1", 100},
        {"AddNewBorrowerInformation1", 300},           // from "Borrower Information"
        {"AddNewInvestorInformation1", 650},
        {"ModifyExistingNotesComments", 1825},
        {"AddNewAccounts1", 2100},
        {"DailyTransactionsBatchReportByBranch", 4000},
        {"DailyTransactionsByEmployeeAllBranches", 0}, // no numbered parent
        {"AccountStatusReportForOneAccountStatusCode", 0},
        {"ByBranch", 0},                               // under the G/L trial balance
        {"ACH", 0},
        {"LoanOrigination", 8400},
        {"ReportWriter1", 8900},
        {"About1", 9000},
        {"Contents1", 0},
    };
    // A wrong context is recorded and the loop goes on, but a name that Entry cannot find throws
    // and leaves the remaining cases unrun.
    for (const auto& c : cases) EXPECT_EQ(EffectiveHelpContext(Entry(c.name)), c.context) << c.name;
}

TEST(MenuTable, SpeedButtonsRunExistingMenuCommands) {
    ASSERT_EQ(service::SpeedButtons().size(), 8u);
    for (const auto& b : service::SpeedButtons()) {
        const service::MenuEntry* e = FindMenuEntry(b.command);
        // This must be an ASSERT, since the next check dereferences the pointer.
        ASSERT_NE(e, nullptr) << b.name;
        EXPECT_NE(e->gate, Gate::Submenu) << b.name;
    }
}

TEST(MenuTable, GateAllowsByLevel) {
    struct Case { Gate gate; const char* level; bool allowed; };
    // The empty level shows how the gates differ: RefuseLevel1 turns away "1" and lets "" through,
    // while Level4Only refuses it.
    const Case cases[] = {
        {Gate::AllLevels, "1", true},     {Gate::AllLevels, "", true},
        {Gate::RefuseLevel1, "1", false}, {Gate::RefuseLevel1, "2", true},
        {Gate::RefuseLevel1, "4", true},  {Gate::RefuseLevel1, "", true},
        {Gate::Level4Only, "4", true},    {Gate::Level4Only, "1", false},
        {Gate::Level4Only, "2", false},   {Gate::Level4Only, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(service::GateAllows(c.gate, c.level), c.allowed)
            << static_cast<int>(c.gate) << " level '" << c.level << "'";
}

} // namespace
