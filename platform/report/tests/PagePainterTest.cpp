// What the painter cuts: free text that runs past its box is cut at the box's
// edge; a figure or a caption is drawn whole even where it is wider than its
// box. Laid out from items, written to a PDF and read back as pdftoppm draws it.
#include "ReportFixtures.h"

#include "platform/report/PageRules.h"
#include "platform/report/PdfOutput.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

namespace report {
namespace {

constexpr int kDpi = 150;
constexpr double kDotsPerMm = kDpi / 25.4;

// The first page of PDF as pdftoppm draws it, grey.
QImage Drawn(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-drawn");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".pgm"));
}

// The inked columns of IMAGE between LEFT and RIGHT millimetres, in the rows
// of the box ROW: the leftmost and rightmost, in millimetres (-1 with no ink).
std::pair<double, double> InkSpan(const QImage& image, const QRectF& row, double left, double right)
{
    double first = -1, last = -1;
    for (int x = std::max(0, int(left * kDotsPerMm)); x < std::min(image.width(), int(right * kDotsPerMm)); ++x)
        for (int y = int(row.top() * kDotsPerMm); y < int(row.bottom() * kDotsPerMm); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x / kDotsPerMm;
                last = (x + 1) / kDotsPerMm;
                break;
            }
    return {first, last};
}

const Primitive& Printed(const Page& page, const QString& item)
{
    for (const Primitive& p : page.primitives)
        if (p.itemName == item)
            return p;
    static const Primitive none;
    ADD_FAILURE() << "no item " << item.toStdString();
    return none;
}

TEST(PagePainter, CutsOnlyFreeTextAtItsBoxAndDrawsFiguresAndCaptionsWhole)
{
    testing::EnsureApplication();
    // Each item too narrow for its text, on a line of its own.
    struct Case {
        const char* item;
        Item made;
        QVariant value;   // for a data text
        bool freeText;    // what the item is
    };
    const Case cases[] = {
        {"a name", Item::DataText("qtName", "LASTNAME", {0, 0, 20, 5}), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), true},
        {"an address line", Item::DataText("qtLine2", "LINE2", {0, 6, 20, 5}), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
         true},
        {"an amount", Item::DataText("qtBalance", "BALANCE$", {150, 12, 12, 5}, testing::kMoney, Alignment::Right),
         -9999999.99, false},
        {"a loan number", Item::DataText("qtLoan", "LOAN", {0, 18, 10, 5}), QStringLiteral("9999999999"), false},
        {"a caption", Item::Label("qlCaption", "Cumulative Late Charges Assessed:", {0, 24, 15, 5}), {}, false},
    };
    QStringList fields;
    QVariantList values;
    Report r;
    r.title = QStringLiteral("Cut");
    r.detail.height = 30;
    for (const Case& c : cases) {
        r.detail.Add(c.made);
        if (c.made.kind == ItemKind::DataText) {
            fields << c.made.field;
            values << c.value;
        }
    }
    VectorCursor rows(fields, {values});
    r.SetCursor(&rows);
    const Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("cut.pdf");
    WritePdf(doc, pdf);
    const QImage image = Drawn(pdf);
    ASSERT_FALSE(image.isNull()) << "pdftoppm drew nothing";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Primitive& p = Printed(doc.pages.front(), c.made.name);
        EXPECT_EQ(p.freeText, c.freeText);
        EXPECT_EQ(IsFreeText(p), c.freeText) << "the page rules read the same kind";
        const double needs = TextSize(p.font, p.text).width();
        ASSERT_GT(needs, p.rect.width() + 5) << "the text is wider than its box";
        // Where the text would run, drawn whole, from its alignment.
        const bool right = p.alignment == Alignment::Right;
        const double from = right ? p.rect.right() - needs : p.rect.left();
        const double to = right ? p.rect.right() : p.rect.left() + needs;
        const auto [first, last] = InkSpan(image, p.rect, from - 3, to + 3);
        ASSERT_GE(first, 0) << "no ink";
        if (c.freeText) {
            // Cut at the box's edge (a pixel of antialiasing allowed).
            EXPECT_LE(last, p.rect.right() + 0.2) << "ink " << last - p.rect.right() << " mm past its box";
            EXPECT_GT(last, p.rect.right() - 1.5) << "drawn up to the box's edge";
        } else {
            // Whole: the ink reaches both ends of the text (a glyph's own bearing aside).
            EXPECT_LT(first, from + 0.8) << "cut on the left: ink from " << first << " mm, text from " << from;
            EXPECT_GT(last, to - 0.8) << "cut on the right: ink to " << last << " mm, text to " << to;
        }
    }
}

} // namespace
} // namespace report
