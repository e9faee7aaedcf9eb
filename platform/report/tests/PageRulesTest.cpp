// The page rules the layout tests check every report against.
#include "ReportFixtures.h"

#include "platform/report/PageRules.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// Fills in one primitive by hand and leaves its font at the default. freeText comes from the
// field's name through IsFreeTextField, so a case chooses between a name and a figure by the field
// it gives.
Primitive Text(const QString& name, const QString& field, const QString& text, QRectF rect)
{
    Primitive p;
    p.itemName = name;
    p.field = field;
    p.freeText = IsFreeTextField(field);
    p.text = text;
    p.rect = rect;
    return p;
}

TEST(PageRules, EachRuleBrokenIsNamedWithItsPageAndItem)
{
    testing::EnsureApplication();
    // "$100,000.00" at Arial 10 needs more than 18.5 mm.
    const double wide = TextSize(Font{}, "$100,000.00").width();
    // The case of the cut figure has a box of 18.5 mm and rests on this: were the text narrower in
    // the font at hand, the rule would have nothing to report.
    ASSERT_GT(wide, 18.5);
    struct Case {
        const char* what;
        std::vector<Primitive> primitives;
        bool preprinted;
        QStringList broken; // the start of each line reported
    };
    // In the overlap case qtA covers x 20 to 50 and y 20 to 25 while qtB begins at x 49, y 22, so
    // they share 1 by 3 mm. The box of no width starts at 20 and reaches qtB at 30 by its text
    // alone.
    const Case cases[] = {
        {"all inside", {Text("qtA", "LOAN", "100001", {20, 20, 30, 5}), Text("qtB", "", "Loan", {60, 20, 30, 5})},
         false, {}},
        {"near the paper's edge", {Text("qtA", "LOAN", "1", {5, 20, 30, 5})}, false,
         {"page 1, item qtA (1): outside the page's 6.35 mm edge"}},
        {"a preprinted form keeps the form's positions", {Text("qtA", "LOAN", "1", {5, 20, 30, 5})}, true, {}},
        {"a figure cut", {Text("qtBalance", "BALANCE$", "$100,000.00", {20, 20, 18.5, 5})}, false,
         {"page 1, item qtBalance ($100,000.00): "}},
        {"a name may be cut at its box",
         {Text("qtName", "CUSTOMERNAME", "WWWWWWWWWWWWWWWWWWWW", {20, 20, 18.5, 5})}, false, {}},
        {"boxes over each other",
         {Text("qtA", "LOAN", "1", {20, 20, 30, 5}), Text("qtB", "BRANCHCODE", "2", {49, 22, 30, 5})}, false,
         {"page 1, item qtA (1): over item qtB (2)"}},
        {"a box of no width runs as far as its text",
         {Text("qlA", "", "A long caption of its own", {20, 20, 0, 5}), Text("qtB", "LOAN", "2", {30, 20, 30, 5})},
         true, {"page 1, item qlA (A long caption of its own): over item qtB (2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.primitives = c.primitives;
        PageRules rules;
        rules.preprinted = c.preprinted;
        const QStringList broken = CheckPage(page, 1, rules);
        // Stops here on a different count, since the loop below indexes both lists with one i.
        ASSERT_EQ(broken.size(), c.broken.size()) << broken.join('\n').toStdString();
        for (int i = 0; i < broken.size(); ++i)
            EXPECT_TRUE(broken[i].startsWith(c.broken[i])) << broken[i].toStdString();
    }
}

} // namespace
} // namespace report
