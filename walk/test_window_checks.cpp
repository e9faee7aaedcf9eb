// The walk's checks of one window, on small windows that show each fault:
// a figure, date, code or year box narrower than its longest value, a list
// of years too narrow for its longest year, a navigator button without its
// tooltip; and the same windows made wide enough pass.
#include "walk/MenuWalk.h"

#include "platform/forms/DBNavigator.h"
#include "platform/forms/Edit.h"

#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(WindowChecks, BoxesNarrowerThanTheirLongestValueAreNamed) {
    struct Case {
        const char* box;
        int maxLength;
        const char* longest;  // what the box must show whole
    };
    const Case cases[] = {
        {"deNoteDate", 0, "12/31/2099"},
        {"deYearNumber", 0, "2099"},
        {"deNoteAmount", 0, "-9,999,999.99"},
        {"deNoteRate", 0, "99.9999"},
        {"deLoanTypeCode", 2, "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QWidget window;
        auto* box = new forms::Edit(&window, c.box, c.maxLength);
        const int needs = box->fontMetrics().horizontalAdvance(c.longest);
        box->setGeometry(0, 0, needs / 2, 24);
        const QStringList narrow = walk::NarrowBoxes(window);
        ASSERT_EQ(narrow.size(), 1);
        EXPECT_TRUE(narrow[0].startsWith(c.box)) << narrow[0].toStdString();
        EXPECT_TRUE(narrow[0].contains(QString("\"%1\"").arg(c.longest))) << narrow[0].toStdString();
        box->setGeometry(0, 0, needs + 40, 24);
        EXPECT_EQ(walk::NarrowBoxes(window), QStringList());
    }
    // A name box is no figure: it is not measured.
    QWidget window;
    (new forms::Edit(&window, "deLastName", 35))->setGeometry(0, 0, 10, 24);
    EXPECT_EQ(walk::NarrowBoxes(window), QStringList());
}

TEST(WindowChecks, AYearListShowsItsLongestYear) {
    QWidget window;
    auto* years = new QComboBox(&window);
    years->setObjectName("cbYear");
    years->addItems({"2024", "2025"});
    years->setGeometry(0, 0, 30, 24);
    EXPECT_EQ(walk::NarrowBoxes(window).size(), 1);
    years->setGeometry(0, 0, years->fontMetrics().horizontalAdvance("2025") + 60, 24);
    EXPECT_EQ(walk::NarrowBoxes(window), QStringList());
}

TEST(WindowChecks, ANavigatorButtonWithoutItsTooltipIsNamed) {
    QWidget window;
    auto* navigator = new forms::DBNavigator(&window, "Navigator");
    EXPECT_EQ(walk::NavigatorsWithoutHints(window), QStringList());
    navigator->SetShowHint(false);
    const QStringList faults = walk::NavigatorsWithoutHints(window);
    EXPECT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.value(0).startsWith("Navigator")) << faults.value(0).toStdString();
}

} // namespace
