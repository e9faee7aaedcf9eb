// The images of our PDFs: baseline JPEG at quality 90 with libjpeg's standard
// tables, whatever QPdfWriter chose, with the rest of the file as Qt wrote it.
#include "ReportFixtures.h"

#include "platform/report/JpegEncoder.h"
#include "platform/report/PageOutput.h"
#include "platform/report/PdfJpegImages.h"
#include "platform/report/PdfOutput.h"
#include "platform/text/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace report {
namespace {

using namespace report::testing;

// The example tables of the JPEG standard, in natural (row by row) order.
constexpr int kLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Where the n-th value of a DQT segment sits in natural order.
constexpr int kZigzag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A standard table scaled for a quality, as a DQT segment holds it.
std::vector<int> ScaledTable(const int (&table)[64], int quality)
{
    // libjpeg's percentage for a quality: 90 gives 20, 50 gives 100 (the table unchanged) and 25
    // gives 200. A quality of 0 would divide by zero, so callers pass 1 or more.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::vector<int> out;
    // Walks in zigzag order so that the result compares value by value with a table read from a
    // file. Adding 50 rounds the integer division to the nearest, and the clamp keeps a divisor
    // from becoming 0 or outgrowing one byte.
    for (int i = 0; i < 64; ++i)
        out.push_back(std::clamp((table[kZigzag[i]] * scale + 50) / 100, 1, 255));
    return out;
}

// What the markers of a JPEG say.
struct JpegMarkers {
    bool valid = false;     // starts with SOI, ends with EOI, reaches a scan
    bool baseline = false;  // SOF0
    int width = 0;
    int height = 0;
    int components = 0;
    std::map<int, std::vector<int>> tables; // DQT tables by their number
};

// Steps from segment to segment up to the start of the scan. Data without the opening or closing
// marker comes back with valid false and no tables, and so does not match an expected table.
JpegMarkers ReadMarkers(const QByteArray& jpeg)
{
    JpegMarkers m;
    // Reading past the end gives 0, so a segment cut short yields wrong values for a test to catch
    // instead of an access outside the array.
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? int(uchar(jpeg[i])) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8 || !jpeg.endsWith("\xFF\xD9"))
        return m;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && byte(pos) == 0xFF) {
        const int marker = byte(pos + 1);
        // The length counts its own two bytes but not the two of the marker. That is why the next
        // segment begins at pos + 2 + length, and why a DQT body ends there too.
        const int length = byte(pos + 2) << 8 | byte(pos + 3);
        const qsizetype body = pos + 4;
        // Start of scan: what follows is compressed data, not segments with lengths, so the walk
        // has to end here. Tables and frame header stand before it.
        if (marker == 0xDA) {
            m.valid = true;
            break;
        }
        if (marker == 0xDB) {
            // One DQT segment may hold several tables. Each is a byte with the precision in its
            // high half and the number in its low half, then 64 values of one or two bytes, so t
            // moves by 65 or 129.
            for (qsizetype t = body; t < pos + 2 + length;) {
                const bool sixteenBits = byte(t) >> 4;
                // Values are appended, so a table defined twice would hold 128 values and fail a
                // comparison with the 64 expected.
                std::vector<int>& table = m.tables[byte(t) & 0x0F];
                for (int i = 0; i < 64; ++i)
                    table.push_back(sixteenBits ? byte(t + 1 + 2 * i) << 8 | byte(t + 2 + 2 * i) : byte(t + 1 + i));
                t += 1 + 64 * (sixteenBits ? 2 : 1);
            }
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The range C0 to CF holds the frame headers except C4, C8 and CC, which mean other
            // things. The body opens with the sample precision, hence height at 1, width at 3 and
            // the component count at 5.
            m.baseline = marker == 0xC0;
            m.height = byte(body + 1) << 8 | byte(body + 2);
            m.width = byte(body + 3) << 8 | byte(body + 4);
            m.components = byte(body + 5);
        }
        pos += 2 + length;
    }
    return m;
}

// An object of a PDF as Qt lays it out, read without the code under test.
struct PdfObject {
    int number = 0;
    QByteArray whole; // "N 0 obj" to "endobj"
    QByteArray dict;
    QByteArray data;  // the stream, by its /Length
};

// Works in two passes, because a stream may give its length as a reference to another object,
// which can come later in the file. The first pass cuts out the objects, the second resolves
// lengths and takes the stream data.
std::map<int, PdfObject> ReadObjects(const QByteArray& pdf)
{
    std::map<int, PdfObject> objects;
    static const QRegularExpression header(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\n"));
    // Latin-1 turns each byte into one character, so the positions the expression finds are byte
    // offsets into the PDF, even past binary streams.
    for (auto it = header.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        PdfObject o;
        o.number = m.captured(1).toInt();
        // Starts at the object's number and not at the line feed the expression may have matched
        // before it, so that whole begins with "N 0 obj". The 6 added below is the length of
        // "endobj".
        const qsizetype start = m.capturedStart(1);
        const qsizetype end = pdf.indexOf("endobj", m.capturedEnd());
        o.whole = pdf.mid(start, end + 6 - start);
        const qsizetype body = m.capturedEnd() - start;
        const qsizetype stream = o.whole.indexOf(">>\nstream\n");
        // An object without a stream keeps an empty dict, and the second pass and ImageObjects
        // pass it over.
        if (stream >= 0 && o.whole.mid(body).startsWith("<<"))
            o.dict = o.whole.mid(body, stream + 2 - body);
        objects[o.number] = o;
    }
    static const QRegularExpression length(QStringLiteral("/Length (\\d+)( 0 R)?"));
    for (auto& [number, o] : objects) {
        const qsizetype stream = o.whole.indexOf(">>\nstream\n");
        const auto m = length.match(QString::fromLatin1(o.dict));
        if (stream < 0 || !m.hasMatch())
            continue;
        int size = m.captured(1).toInt();
        // A referenced length is an object of its own, such as "8 0 obj", "1234", "endobj" on
        // three lines, and the second line is the number wanted.
        if (!m.captured(2).isEmpty())
            size = objects[size].whole.split('\n').value(1).toInt();
        // The 10 skips ">>", "stream" and their two line feeds. Cutting by the length instead of
        // searching for "endstream" makes a wrong /Length show up as wrong image data.
        o.data = o.whole.mid(stream + 10, size);
    }
    return objects;
}

// Answers the images in ascending object number, the order of the map, and the tests index the
// result by that. Soft masks and stencil masks are image objects as well and are among them.
std::vector<PdfObject> ImageObjects(const QByteArray& pdf)
{
    std::vector<PdfObject> images;
    for (const auto& [number, o] : ReadObjects(pdf))
        if (o.dict.contains("/Subtype /Image"))
            images.push_back(o);
    return images;
}

// Every in-use entry of the cross-reference table points at its object, and
// startxref at the table. Answers the faults found.
QStringList XrefFaults(const QByteArray& pdf)
{
    QStringList faults;
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    // The 10 is the length of "startxref" with its line feed. A missing keyword gives -1 here,
    // which is harmless because the next check rejects it before the offset counts for anything.
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').value(0).trimmed().toLongLong();
    if (startxref < 0 || !pdf.mid(xref).startsWith("xref\n"))
        return {QStringLiteral("startxref does not point at the table")};
    const QList<QByteArray> lines = pdf.mid(xref, startxref - xref).split('\n');
    int number = 0;
    for (int i = 1; i < lines.size() && !lines[i].startsWith("trailer"); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(' ');
        // Two fields are the heading of a subsection, such as "0 7": the entries after it are
        // numbered from its first value.
        if (f.size() == 2) {
            number = f[0].toInt();
            continue;
        }
        if (f.size() == 3 && f[2] == "n" && !pdf.mid(f[0].toLongLong()).startsWith(QByteArray::number(number) + " 0 obj"))
            faults << QStringLiteral("object %1 is not at %2").arg(number).arg(QString::fromLatin1(f[0]));
        // Measured on the untrimmed line, since the space before the line feed belongs to the
        // entry: 10 digits, a space, 5 digits, a space, the letter and a space make 19.
        if (lines[i].size() != 19) // 20 bytes with the line feed
            faults << QStringLiteral("entry of object %1 is %2 bytes").arg(number).arg(lines[i].size() + 1);
        ++number;
    }
    return faults;
}

// The largest difference of one colour channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b)
{
    // Both go to one pixel format first, so a grey JPEG can be compared with its source whatever
    // format the decoder chose. The loops run over the first image's size, which is why callers
    // assert equal sizes beforehand.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Smooth gradients in all three channels lose little in JPEG, which allows a tight tolerance
// later. The largest values stay within a byte: 63 * 4 is 252 and 47 * 5 is 235.
QImage ColourImage()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 255 - x * 2));
    return image;
}

// A horizontal grey ramp from 0 to 39 * 6, or 234, in a format of one byte per pixel. Its size
// differs from that of ColourImage, and a later case relies on that.
QImage GreyImage()
{
    QImage image(40, 30, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, x * 6, x * 6));
    return image;
}

// The PDF as QPdfWriter writes it, before our images pass.
QByteArray QtPdf(const Document& document)
{
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    {
        // The writer lives in a scope of its own, so that it is gone before the buffer is read and
        // the bytes are those of a finished document.
        QPdfWriter writer(&memory);
        writer.setResolution(300);
        PaintPages(document, writer, [&writer](const Page& page) { return writer.setPageLayout(PageLayoutFor(page)); },
                   {});
    }
    return memory.data();
}

// Puts the images below each other in boxes of 40 by 30, starting at 10, 50, 90 and so on, so none
// covers another. The box is the same for all, whatever their size in pixels.
Document OnePage(const std::vector<QImage>& images)
{
    Document document;
    document.pages.emplace_back();
    double top = 10;
    for (const QImage& image : images) {
        Primitive p;
        p.kind = PrimitiveKind::Image;
        p.rect = QRectF(10, top, 40, 30);
        p.image = image;
        document.pages.back().primitives.push_back(p);
        top += 40;
    }
    return document;
}

// A file that cannot be opened gives empty bytes, in which the tests then find no image and no
// table.
QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PdfImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fonts and painting need the application object, so it has to exist before a test builds
        // or paints a report.
        EnsureApplication();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(PdfImageTest, ReportImagesAreBaselineJpegAtQualityNinetyOnEveryPage)
{
    VectorCursor rows = BranchRows();
    Report report = BranchReport(&rows);
    const QImage colour = ColourImage();
    const QImage grey = GreyImage();
    // The logo stands in the page header and is drawn before the first detail's mark, so it gets
    // the lower object number. The expected list below follows that order.
    report.pageHeader.Add(Item::Image("imLogo", colour, {110, 0, 32, 12}));
    report.detail.Add(Item::Image("imMark", grey, {170, 0, 8, 5}));
    const QString file = dir.filePath("images.pdf");
    WritePdf(report.Prepare(), file);
    const QByteArray pdf = ReadFile(file);

    // Drawn on three pages and in five details, each image is one object.
    const std::vector<PdfObject> images = ImageObjects(pdf);
    ASSERT_EQ(images.size(), 2u);
    struct Expected {
        QImage image;
        const char* colourSpace;
        int components;
    };
    const Expected expected[] = {{colour, "/ColorSpace /DeviceRGB", 3}, {grey, "/ColorSpace /DeviceGray", 1}};
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].dict.toStdString());
        EXPECT_TRUE(images[i].dict.contains("/Filter /DCTDecode"));
        EXPECT_TRUE(images[i].dict.contains(expected[i].colourSpace));
        EXPECT_TRUE(images[i].dict.contains("/BitsPerComponent 8"));
        // Not const, because looking up tables with [] on a std::map may insert an entry.
        JpegMarkers m = ReadMarkers(images[i].data);
        ASSERT_TRUE(m.valid);
        EXPECT_TRUE(m.baseline);
        EXPECT_EQ(QSize(m.width, m.height), expected[i].image.size());
        EXPECT_EQ(m.components, expected[i].components);
        // Table 0 serves brightness and is there in both images. Table 1 serves the colour
        // components, so the grey image must do without it.
        EXPECT_EQ(m.tables[0], ScaledTable(kLuminance, 90));
        if (expected[i].components == 3) {
            EXPECT_EQ(m.tables[1], ScaledTable(kChrominance, 90));
        } else {
            // Asks with count and not with [], which would create the very entry whose absence is
            // checked.
            EXPECT_EQ(m.tables.count(1), 0u);
        }
        const QImage decoded = QImage::fromData(images[i].data, "JPEG");
        ASSERT_EQ(decoded.size(), expected[i].image.size());
        // JPEG does not give back exact pixels, so up to 12 of 255 levels are allowed in a
        // channel. That is still close enough to tell the image from a wrong or shifted one.
        EXPECT_LE(LargestDifference(decoded, expected[i].image), 12);
    }
    EXPECT_EQ(XrefFaults(pdf), QStringList());

    // The pages and their text are those of the report.
    EXPECT_EQ(PdfPageSizes(file), QStringList(3, "612x792"));
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QRegularExpression("100001\\s+Adams\\s+\\$100.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 3"));
}

TEST_F(PdfImageTest, TheScaledTablesAreTheStandardOnesAtNinety)
{
    // The expectation itself, against a few values worked by hand:
    // 16 * 20 / 100 rounds to 3, 11 to 2, 99 to 20.
    const std::vector<int> luminance = ScaledTable(kLuminance, 90);
    // The first six zigzag places hold 16, 11, 12, 14, 12 and 10. At a scale of 20, 14 becomes
    // (280 + 50) / 100, or 3, and 10 becomes 250 / 100, or 2.
    EXPECT_EQ(std::vector<int>(luminance.begin(), luminance.begin() + 6), (std::vector<int>{3, 2, 2, 3, 2, 2}));
    EXPECT_EQ(ScaledTable(kChrominance, 90).back(), 20);
}

TEST_F(PdfImageTest, MasksAndOneBitImagesStayAsQtWroteThem)
{
    // Partly transparent pixels need a soft mask in the PDF, a second image object with the alpha
    // values. The square in the middle has alpha 160, the rest 0.
    QImage translucent(32, 32, QImage::Format_ARGB32);
    translucent.fill(Qt::transparent);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            translucent.setPixel(x, y, qRgba(200, 40, 20, 160));
    QImage cutOut(20, 20, QImage::Format_ARGB32); // alpha 0 or 255 only: a stencil mask
    cutOut.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            cutOut.setPixel(x, y, qRgba(20, 90, 200, 255));
    QImage mono(16, 16, QImage::Format_Mono);
    mono.fill(0);
    for (int i = 0; i < 16; ++i)
        mono.setPixel(i, i, 1);
    const std::vector<QImage> drawn{translucent, cutOut, mono};
    const QByteArray qt = QtPdf(OnePage(drawn));
    const QByteArray ours = StoreImagesAsJpeg(qt, DistinctImages(drawn), 90);

    const std::vector<PdfObject> before = ImageObjects(qt);
    const std::vector<PdfObject> after = ImageObjects(ours);
    // The pairs below are matched by index, which makes sense only if the pass neither adds nor
    // drops an image object.
    ASSERT_EQ(before.size(), after.size());
    int kept = 0;
    int jpeg = 0;
    // An image is a mask if another image's dictionary refers to it. The space before the number
    // keeps object 2 from matching a reference to 12, and the line feed pins the end of the entry.
    const auto isMask = [&](int number) {
        const QByteArray reference = ' ' + QByteArray::number(number) + " 0 R\n";
        return std::any_of(before.begin(), before.end(), [&](const PdfObject& o) {
            return o.dict.contains("/SMask" + reference) || o.dict.contains("/Mask" + reference);
        });
    };
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].dict.toStdString());
        EXPECT_EQ(before[i].number, after[i].number);
        // The one-bit image is no mask, but at one bit per pixel it has to stay as it was too, so
        // it is counted with them.
        const bool mask = isMask(before[i].number) || before[i].dict.contains("/BitsPerComponent 1");
        if (mask) {
            // Compares the whole object, dictionary and stream, so even a harmless rewriting of a
            // mask would fail.
            EXPECT_EQ(after[i].whole, before[i].whole);
            ++kept;
        } else {
            EXPECT_TRUE(after[i].dict.contains("/Filter /DCTDecode"));
            EXPECT_EQ(ReadMarkers(after[i].data).tables[0], ScaledTable(kLuminance, 90));
            ++jpeg;
        }
    }
    EXPECT_EQ(kept, 3); // the soft mask, the stencil mask and the one-bit image
    EXPECT_EQ(jpeg, 2);
    // The colour image still finds its soft mask after the rewriting, because objects keep their
    // numbers even though their offsets move.
    EXPECT_TRUE(after[1].dict.contains("/SMask " + QByteArray::number(after[0].number) + " 0 R"))
        << after[1].dict.toStdString();
    EXPECT_EQ(XrefFaults(ours), QStringList());
}

TEST_F(PdfImageTest, TheJpegIsMadeFromTheDrawnImageWhenTheObjectsMatchIt)
{
    // A drawn image of the object's size is the one compressed; any other
    // list leaves the pixels to the PDF's own stream.
    const QImage colour = ColourImage();
    // Has the size of the image in the PDF but other colours, so the decoded picture tells which
    // source was compressed. At the top left corner the two differ by 165 levels of blue, far
    // beyond the tolerance of 12.
    QImage other(colour.size(), QImage::Format_RGB32);
    other.fill(qRgb(30, 160, 90));
    const QByteArray qt = QtPdf(OnePage({colour}));
    struct Case {
        const char* name;
        std::vector<QImage> drawn;
        QImage expected;
    };
    // The PDF holds one image. A list of two, or one image of 40 by 30 against an object of 64 by
    // 48, does not match it, and the colours of the PDF itself must come out.
    const Case cases[] = {
        {"matching", {other}, other},
        {"none", {}, colour},
        {"one too many", {other, other}, colour},
        {"another size", {GreyImage()}, colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PdfObject> images = ImageObjects(StoreImagesAsJpeg(qt, c.drawn, 90));
        ASSERT_EQ(images.size(), 1u);
        const QImage decoded = QImage::fromData(images[0].data, "JPEG");
        ASSERT_EQ(decoded.size(), colour.size());
        EXPECT_LE(LargestDifference(decoded, c.expected), 12);
        EXPECT_EQ(ReadMarkers(images[0].data).tables[0], ScaledTable(kLuminance, 90));
    }
}

TEST_F(PdfImageTest, AReportWithoutImagesIsWrittenAsQtWritesIt)
{
    VectorCursor rows = BranchRows();
    Report report = BranchReport(&rows);
    const Document document = report.Prepare();
    const QByteArray qt = QtPdf(document);
    // With nothing to convert the bytes come back identical, offsets and table included.
    EXPECT_EQ(StoreImagesAsJpeg(qt, {}, 90), qt);
    const QString file = dir.filePath("plain.pdf");
    WritePdf(document, file);
    const QByteArray written = ReadFile(file);
    EXPECT_FALSE(written.contains("/Subtype /Image"));
    EXPECT_EQ(XrefFaults(written), QStringList());
}

// A small PDF written by hand: a Flate image of grey and colour stripes with
// its length in its dictionary, and a free entry in the table.
QByteArray HandWrittenPdf(const QImage& rgb)
{
    QByteArray raw;
    // Copies width * 3 bytes per row and leaves out the padding QImage may add to fill a row to
    // four bytes. The image must therefore be Format_RGB888.
    for (int y = 0; y < rgb.height(); ++y)
        raw += QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    // qCompress puts four bytes with the uncompressed size before the zlib stream. FlateDecode
    // expects the bare stream, so they are cut off.
    const QByteArray flate = qCompress(raw).mid(4);
    const QByteArray content = "q 100 0 0 50 10 10 cm /Im4 Do Q";
    // An entry's object number is its index plus one. The empty fifth one writes no object and
    // leaves number 5 to the free entry.
    QList<QByteArray> objects = {
        "<<\n/Type /Catalog\n/Pages 2 0 R\n>>",
        "<<\n/Type /Pages\n/Kids [3 0 R]\n/Count 1\n>>",
        "<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 200 100]\n/Resources << /XObject << /Im4 4 0 R >> >>\n"
        "/Contents 6 0 R\n>>",
        "<<\n/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(rgb.width()) + "\n/Height "
            + QByteArray::number(rgb.height()) + "\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length "
            + QByteArray::number(flate.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" + flate + "\nendstream",
        QByteArray(),
        "<<\n/Length " + QByteArray::number(content.size()) + "\n>>\nstream\n" + content + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so the offset points at the first digit of its
        // number, as the table requires.
        offsets << pdf.size();
        if (!objects[i].isEmpty())
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Seven entries: number 0, the head of the free list, and objects 1 to 6. Offsets are padded
    // to ten digits below because entries have a fixed width of 20 bytes.
    pdf += "xref\n0 7\n0000000000 65535 f \n";
    for (int i = 0; i < objects.size(); ++i)
        pdf += objects[i].isEmpty() ? QByteArray("0000000000 00001 f \n")
                                    : QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size 7\n/Root 1 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

TEST_F(PdfImageTest, AFlateImageWithItsLengthInItsDictionaryIsReadFromItsStream)
{
    QImage stripes(24, 16, QImage::Format_RGB888);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, y < 8 ? qRgb(120, 120, 120) : qRgb(40, 200, 80));
    const QByteArray before = HandWrittenPdf(stripes);
    // Checks the hand-made input first, so that a fault found after the pass cannot stem from a
    // wrong offset in the helper.
    ASSERT_EQ(XrefFaults(before), QStringList());
    // The empty list of drawn images leaves the Flate stream as the one source of pixels.
    const QByteArray after = StoreImagesAsJpeg(before, {}, 90);
    const std::vector<PdfObject> images = ImageObjects(after);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0].dict.contains("/Filter /DCTDecode")) << images[0].dict.toStdString();
    // The line feed after the number keeps a length of 123 from matching the start of 1234.
    EXPECT_TRUE(images[0].dict.contains("/Length " + QByteArray::number(images[0].data.size()) + "\n"));
    EXPECT_TRUE(images[0].data.endsWith("\xFF\xD9"));
    const QImage decoded = QImage::fromData(images[0].data, "JPEG");
    ASSERT_EQ(decoded.size(), stripes.size());
    EXPECT_LE(LargestDifference(decoded, stripes), 24); // the stripes' edge is sharp
    // Rows 0 to 4 lie in the grey stripe, clear of the edge at row 8, so the tolerance here can be
    // much smaller than for the whole image.
    EXPECT_LE(LargestDifference(decoded.copy(0, 0, 24, 5), stripes.copy(0, 0, 24, 5)), 4);
    EXPECT_EQ(XrefFaults(after), QStringList());
    EXPECT_TRUE(after.contains("xref\n0 7\n0000000000 65535 f \n"));
    EXPECT_TRUE(after.contains("0000000000 00001 f \n")); // the free entry as it was
    EXPECT_TRUE(after.contains("/Contents 6 0 R"));
}

TEST_F(PdfImageTest, APdfThatCannotBeReadBackIsAnError)
{
    const QByteArray good = QtPdf(OnePage({ColourImage()}));
    // Finds the table itself and not the "xref" inside "startxref", since the heading of the
    // subsection has to follow.
    const qsizetype xref = good.lastIndexOf("xref\n0 ");
    QByteArray shifted = good;
    // The two spaces move what follows, while the offsets in the table and after startxref keep
    // their old values.
    shifted.insert(good.indexOf("3 0 obj"), "  "); // the objects after it move
    const struct {
        const char* name;
        QByteArray pdf;
    } cases[] = {
        {"no PDF", "plain text"},
        {"startxref elsewhere", good.left(good.lastIndexOf("startxref")) + "startxref\n12\n%%EOF\n"},
        {"a table cut short", good.left(xref + 40) + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n"},
        {"an offset off its object", shifted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(StoreImagesAsJpeg(c.pdf, {}, 90), text::Exception);
    }
}

TEST_F(PdfImageTest, JpegComponentsFollowTheImagesColours)
{
    // A palette of greys: the pixels are indexes, so whether the image is grey shows in its
    // colours and not in its format.
    QImage indexedGrey(8, 8, QImage::Format_Indexed8);
    indexedGrey.setColorCount(2);
    indexedGrey.setColor(0, qRgb(0, 0, 0));
    indexedGrey.setColor(1, qRgb(200, 200, 200));
    indexedGrey.fill(1);
    // A colour format whose pixels all have equal channels. One component is expected, so the
    // choice has to look at the values.
    QImage greyInColour(8, 8, QImage::Format_RGB32);
    greyInColour.fill(qRgb(77, 77, 77));
    // Premultiplied pixels hold the colour already scaled by alpha: 128 at alpha 128 stands for
    // full red at half opacity.
    QImage translucentRed(8, 8, QImage::Format_ARGB32_Premultiplied);
    translucentRed.fill(qRgba(128, 0, 0, 128));
    const struct {
        const char* name;
        QImage image;
        int components;
    } cases[] = {
        {"grey bytes", GreyImage(), 1},
        {"grey palette", indexedGrey, 1},
        {"grey pixels in colour", greyInColour, 1},
        {"colour", ColourImage(), 3},
        {"colour with alpha", translucentRed, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = EncodeJpeg(c.image, 90);
        const JpegMarkers m = ReadMarkers(jpeg);
        EXPECT_TRUE(m.valid && m.baseline);
        EXPECT_EQ(m.components, c.components);
        EXPECT_EQ(QSize(m.width, m.height), c.image.size());
    }
    // At 50 the scale is 100 and the table is the unscaled one, which shows that the encoder
    // follows the quality it is given and is not fixed at 90.
    EXPECT_EQ(ReadMarkers(EncodeJpeg(ColourImage(), 50)).tables[0], ScaledTable(kLuminance, 50));
    // A null image has no pixels to encode and must raise the exception, not return empty bytes.
    EXPECT_THROW(EncodeJpeg(QImage(), 90), text::Exception);
}

} // namespace
} // namespace report
