// The faces the reports ask for resolve to faces of the same metrics, so
// text measured for Arial fits where it prints.
#include "ReportFixtures.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace report {
namespace {

TEST(Fonts, TheReportsFacesResolveToTheirMetricCompatibleLiberationFaces)
{
    testing::EnsureApplication();
    struct Case {
        const char* asked;
        const char* resolved;
    };
    for (const Case& c : {Case{"Arial", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                          Case{"Courier New", "Liberation Mono"}}) {
        const QFontInfo info(QFont(QString::fromLatin1(c.asked), 10));
        EXPECT_EQ(info.family(), QString::fromLatin1(c.resolved))
            << c.asked << " resolves to " << info.family().toStdString()
            << ": install fonts-liberation2 (scripts/bootstrap)";
    }
}

} // namespace
} // namespace report
