/*
 * Rewrites a finished PDF so that its plain 8-bit images become JPEG streams while the other
 * objects keep their bytes. The work starts at the end of the file: startxref leads to the
 * cross-reference table, the table gives the objects' offsets, and sorting these gives where each
 * object ends. The images are then chosen, and the objects are copied in file order, each image
 * encoded on the way and each new offset noted for the table written last. An image's length may
 * stand in another object before or after it, so the encoding step and the copying loop share maps
 * of finished bytes and sizes.
 */
#include "platform/report/PdfJpegImages.h"

#include "platform/report/JpegEncoder.h"
#include "platform/text/Exception.h"

#include <QBuffer>
#include <QIODevice>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>

namespace report {

namespace {

// Callers depend on this not returning: they dereference optionals straight after the check that
// calls it.
[[noreturn]] void PdfJpegUnreadable(const char* what)
{
    throw text::Exception(QStringLiteral("The PDF cannot be read back to store its images as JPEG: %1")
                              .arg(QString::fromLatin1(what)));
}

// A device may fail without setting an error text, so a fixed one stands in and the message is
// never blank.
text::Exception PdfJpegWriteFailed(const QIODevice& out)
{
    return text::Exception(out.errorString().isEmpty() ? QStringLiteral("it cannot be written") : out.errorString());
}

// PDF counts the null byte as white space and leaves out the vertical tab, so the C library's
// isspace would not do here.
bool PdfJpegIsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// A delimiter ends a token without any space: "/Type/XObject" is read as "/Type" and then
// "/XObject".
bool PdfJpegIsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}'
           || c == '/' || c == '%';
}

// Reads the PDF's tokens from a position: what the objects' headers, the
// image dictionaries and the cross-reference table are made of.
class PdfJpegReader {
public:
    PdfJpegReader(const QByteArray& pdf, qsizetype pos) : pdf_(pdf), pos_(pos) {}

    qsizetype Pos() const { return pos_; }
    const QByteArray& Source() const { return pdf_; }
    void SetPos(qsizetype pos) { pos_ = pos; }
    // Unchecked, so the position may pass the end of the data; At and Token treat that as the end.
    void Skip(qsizetype count) { pos_ += count; }

    void SkipSpace()
    {
        while (pos_ < pdf_.size()) {
            if (PdfJpegIsSpace(pdf_[pos_])) {
                ++pos_;
            } else if (pdf_[pos_] == '%') {
                // The line break is left for the white space branch on the next turn.
                while (pos_ < pdf_.size() && pdf_[pos_] != '\n' && pdf_[pos_] != '\r')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    bool At(const char* text) const
    {
        // The position can lie past the data after Skip or a final backslash, and sliced needs it
        // within range.
        return QByteArrayView(pdf_).sliced(std::min(pos_, pdf_.size())).startsWith(text);
    }

    // One token: a name, a number or keyword, or a whole array, dictionary or
    // string. Empty at the end of the file.
    QByteArray Token()
    {
        SkipSpace();
        const qsizetype start = pos_;
        if (pos_ >= pdf_.size())
            return {};
        const char c = pdf_[pos_];
        // "<<" has to be told from a single "<", which opens a hexadecimal string and is handled
        // further down.
        if (c == '[' || (c == '<' && At("<<"))) {
            SkipNested();
        } else if (c == '(') {
            SkipString();
        } else if (c == '<') {
            const qsizetype close = pdf_.indexOf('>', pos_);
            pos_ = close < 0 ? pdf_.size() : close + 1;
        } else {
            // The first character is taken whatever it is: the slash of a name is itself a
            // delimiter and would otherwise end the token at once, and a stray bracket would never
            // be passed.
            ++pos_;
            while (pos_ < pdf_.size() && !PdfJpegIsSpace(pdf_[pos_]) && !PdfJpegIsDelimiter(pdf_[pos_]))
                ++pos_;
        }
        return pdf_.mid(start, pos_ - start);
    }

    // The token is used up even when it is not a number, so a caller that may want it again must
    // note the position first. At the end of the data the result is empty.
    std::optional<qlonglong> Integer()
    {
        bool ok = false;
        const qlonglong value = Token().toLongLong(&ok);
        return ok ? std::optional<qlonglong>(value) : std::nullopt;
    }

private:
    // From "[" or "<<" past the bracket that closes it.
    void SkipNested()
    {
        // One counter serves arrays and dictionaries alike: over "[1 <</A 2>> 3]" it goes 1, 2, 1,
        // 0 and the loop stops past the last bracket. Unclosed input ends at the end of the data.
        int depth = 0;
        do {
            if (At("<<") || pdf_[pos_] == '[') {
                pos_ += pdf_[pos_] == '[' ? 1 : 2;
                ++depth;
            } else if (At(">>") || pdf_[pos_] == ']') {
                pos_ += pdf_[pos_] == ']' ? 1 : 2;
                --depth;
            } else if (pdf_[pos_] == '(') {
                // Brackets inside a string, as in "(a])", must not change the depth.
                SkipString();
            } else {
                ++pos_;
            }
        } while (depth > 0 && pos_ < pdf_.size());
    }

    void SkipString()
    {
        // Parentheses may nest in a string without a backslash: "(a(b)c)" counts 1, 2, 1, 0 and is
        // one string.
        int depth = 0;
        while (pos_ < pdf_.size()) {
            const char c = pdf_[pos_++];
            // The escaped character is passed over, so "\)" does not close the string.
            if (c == '\\')
                ++pos_;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return;
        }
    }

    // A reference, not a copy: the array must outlive the reader.
    const QByteArray& pdf_;
    qsizetype pos_;
};

// The value stays raw text, so an entry the pass does not change goes back as it was read, nested
// arrays and references included.
struct PdfJpegEntry {
    QByteArray key;   // without its slash
    QByteArray value; // as written: "/DeviceRGB", "64", "8 0 R", "[1 0]"
};

using PdfJpegDict = std::vector<PdfJpegEntry>;

// The dictionary at the reader's position ("<<"), its values as written;
// the reader ends past its ">>". Nothing when it cannot be read: such an
// object is not one of the images, and is left as it is.
std::optional<PdfJpegDict> PdfJpegReadDict(PdfJpegReader& reader)
{
    reader.SkipSpace();
    if (!reader.At("<<"))
        return std::nullopt;
    reader.Skip(2);
    PdfJpegDict dict;
    for (;;) {
        reader.SkipSpace();
        if (reader.At(">>")) {
            reader.Skip(2);
            return dict;
        }
        const QByteArray key = reader.Token();
        // This also ends the loop when the data stops before ">>", since the token is then empty.
        if (!key.startsWith('/'))
            return std::nullopt;
        reader.SkipSpace();
        const qsizetype start = reader.Pos();
        QByteArray value = reader.Token();
        if (value.isEmpty())
            return std::nullopt;
        bool number = false;
        value.toLongLong(&number);
        if (number) {
            // "8 0 R" is one value: a reference to object 8.
            const qsizetype after = reader.Pos();
            // Looks two tokens ahead and goes back when they are not a generation and "R". In
            // "/Width 64 /Height 32" the token after 64 is "/Height", which must be read again as
            // the next key.
            bool generation = false;
            reader.Token().toLongLong(&generation);
            if (generation && reader.Token() == "R")
                value = reader.Source().mid(start, reader.Pos() - start);
            else
                reader.SetPos(after);
        }
        dict.push_back({key.mid(1), value});
    }
}

// The pointer leads into the dictionary and holds only until that is changed. Null tells a missing
// key; of two equal keys the first counts.
const QByteArray* PdfJpegFind(const PdfJpegDict& dict, const char* key)
{
    for (const PdfJpegEntry& e : dict)
        if (e.key == key)
            return &e.value;
    return nullptr;
}

// Empty means the key is missing, because PdfJpegReadDict accepts no empty value.
QByteArray PdfJpegValue(const PdfJpegDict& dict, const char* key)
{
    const QByteArray* value = PdfJpegFind(dict, key);
    return value ? *value : QByteArray();
}

// Gives -1 for a missing key and for anything but a plain number; a reference such as "8 0 R" is
// not followed.
int PdfJpegInt(const PdfJpegDict& dict, const char* key)
{
    bool ok = false;
    const int value = PdfJpegValue(dict, key).toInt(&ok);
    return ok ? value : -1;
}

// The object number of a reference value ("11 0 R"), or -1.
int PdfJpegReferenced(const QByteArray& value)
{
    // The whole value must be a reference: "64" has no generation and gives -1, as do an array and
    // an empty value.
    PdfJpegReader reader(value, 0);
    const std::optional<qlonglong> number = reader.Integer();
    const std::optional<qlonglong> generation = reader.Integer();
    return number && generation && reader.Token() == "R" && reader.Token().isEmpty() ? int(*number) : -1;
}

// Written as Qt writes a dictionary: one entry a line.
QByteArray PdfJpegWriteDict(const PdfJpegDict& dict)
{
    QByteArray out = "<<\n";
    for (const PdfJpegEntry& e : dict)
        out += '/' + e.key + ' ' + e.value + '\n';
    return out + ">>";
}

// An existing entry keeps its place; a new one goes to the end, such as /Filter for an image
// stored without one.
void PdfJpegSet(PdfJpegDict& dict, const char* key, const QByteArray& value)
{
    for (PdfJpegEntry& e : dict) {
        if (e.key == key) {
            e.value = value;
            return;
        }
    }
    dict.push_back({key, value});
}

void PdfJpegRemove(PdfJpegDict& dict, const char* key)
{
    dict.erase(std::remove_if(dict.begin(), dict.end(), [key](const PdfJpegEntry& e) { return e.key == key; }),
               dict.end());
}

// One entry of the cross-reference table.
struct PdfJpegXref {
    int number = 0;
    QByteArray generation; // as written, five digits
    // In a free entry this field holds the number of the next free object, not a position, and is
    // written back as read.
    qsizetype offset = 0;
    bool inUse = false;
};

// A subsection of the table: its first object number and its entries.
struct PdfJpegSubsection {
    // Entry i belongs to object first + i, so the entries must keep their order.
    int first = 0;
    std::vector<PdfJpegXref> entries;
};

// An object of the file, with its dictionary and stream where it has them.
struct PdfJpegObject {
    int number = 0;
    qsizetype offset = 0;
    qsizetype headerEnd = 0;  // past "N G obj"
    qsizetype end = 0;        // where the next object or the table starts
    // Like offset, these positions count from the start of the file. They stay -1 unless the
    // object's head mentions an image and its dictionary could be read.
    qsizetype dictStart = -1;
    qsizetype dictEnd = -1;
    qsizetype dataStart = -1; // the stream's first byte
    PdfJpegDict dict;
};

bool PdfJpegIsImage(const PdfJpegObject& object)
{
    return object.dataStart >= 0 && PdfJpegValue(object.dict, "Subtype") == "/Image";
}

// The pixels of an image stream Qt wrote (DCT or Flate, 8 bits, one or three
// components); null when they cannot be read.
QImage PdfJpegDecode(const QByteArray& data, const QByteArray& filter, int width, int height, bool grey)
{
    if (filter == "/DCTDecode") {
        QImage image;
        image.loadFromData(data, "JPEG");
        // A failed load leaves a null image of size 0 by 0, so a failure and a size that disagrees
        // with the dictionary both end as a null image.
        return image.size() == QSize(width, height) ? image : QImage();
    }
    QByteArray raw = data;
    if (filter == "/FlateDecode") {
        // qUncompress reads zlib data after the expected size, big-endian.
        const quint32 expected = quint32(width) * quint32(height) * (grey ? 1u : 3u);
        // For 64 by 32 RGB pixels 6144 bytes are expected, 0x1800, so the four bytes put in front
        // are 00 00 18 00.
        QByteArray sized(4, '\0');
        for (int i = 0; i < 4; ++i)
            sized[i] = char((expected >> (8 * (3 - i))) & 0xff);
        raw = qUncompress(sized + data);
    } else if (!filter.isEmpty()) {
        // Another filter, or an array of filters, is not decoded; the null result leaves the image
        // as it is.
        return {};
    }
    const int lineBytes = width * (grey ? 1 : 3);
    // Width and height are -1 when the dictionary lacks them. The size check keeps QImage, which
    // trusts the line length it is given, from reading past the data.
    if (width <= 0 || height <= 0 || raw.size() < qsizetype(lineBytes) * height)
        return {};
    // This constructor only borrows the buffer, and raw is gone on return, so the pixels must be
    // copied. The line length is passed because the rows are packed, not padded to four bytes.
    return QImage(reinterpret_cast<const uchar*>(raw.constData()), width, height, lineBytes,
                  grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888)
        .copy();
}

} // namespace

std::vector<QImage> DistinctImages(const std::vector<QImage>& inDrawingOrder)
{
    std::vector<QImage> distinct;
    QSet<qint64> seen;
    for (const QImage& image : inDrawingOrder) {
        // The cache key is compared, not the pixels: two images loaded separately both stay even
        // if they look the same.
        if (image.isNull() || seen.contains(image.cacheKey()))
            continue;
        seen.insert(image.cacheKey());
        distinct.push_back(image);
    }
    return distinct;
}

namespace {

// Reads LENGTH bytes at POS of the input; fewer at its end.
QByteArray PdfJpegReadAt(QIODevice& in, qint64 pos, qint64 length)
{
    if (!in.seek(pos))
        PdfJpegUnreadable("the file cannot be read at an object's offset");
    return in.read(std::max<qint64>(0, length));
}

// Copies [from, to) of the input to the output a piece at a time.
void PdfJpegCopy(QIODevice& in, QIODevice& out, qint64 from, qint64 to)
{
    constexpr qint64 kPiece = 1 << 20;
    if (!in.seek(from))
        PdfJpegUnreadable("the file cannot be read at an object's offset");
    for (qint64 at = from; at < to;) {
        const QByteArray piece = in.read(std::min(kPiece, to - at));
        // Covers a read error as well as the end of the file; without it the loop would not
        // advance.
        if (piece.isEmpty())
            PdfJpegUnreadable("the file ends before its cross-reference table");
        if (out.write(piece) != piece.size())
            throw PdfJpegWriteFailed(out);
        // A read may give less than was asked for, so the position moves by what came.
        at += piece.size();
    }
}

void PdfJpegWrite(QIODevice& out, const QByteArray& bytes)
{
    if (out.write(bytes) != bytes.size())
        throw PdfJpegWriteFailed(out);
}

// How far into an object its header and type are looked for, and how far its
// dictionary when it names an image (read whole where it reaches further).
constexpr qint64 kPdfJpegHead = 512;
constexpr qint64 kPdfJpegImageHead = 8192;

} // namespace

QByteArray StoreImagesAsJpeg(const QByteArray& pdf, const std::vector<QImage>& drawn, int quality)
{
    QBuffer in;
    // setData does nothing on an open buffer, so it has to come before open.
    in.setData(pdf);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    StoreImagesAsJpeg(in, out, drawn, quality);
    return out.data();
}

// The input must be open and seekable. A broken table throws before anything is written, but a
// broken image can throw when part of the output is out, so the caller must discard the output on
// an exception.
void StoreImagesAsJpeg(QIODevice& in, QIODevice& out, const std::vector<QImage>& drawn, int quality)
{
    const qint64 fileSize = in.size();
    // The cross-reference table, from the last startxref.
    const qint64 tailAt = std::max<qint64>(0, fileSize - 1024);
    const QByteArray tailBytes = PdfJpegReadAt(in, tailAt, fileSize - tailAt);
    const qsizetype startxrefInTail = tailBytes.lastIndexOf("startxref");
    if (startxrefInTail < 0)
        PdfJpegUnreadable("no startxref");
    const qint64 startxref = tailAt + startxrefInTail;
    // 9 is the length of "startxref"; the number after it is the table's offset.
    PdfJpegReader tail(tailBytes, startxrefInTail + 9);
    const std::optional<qlonglong> xrefAt = tail.Integer();
    // The table must lie before startxref, so that the length read next is positive and covers
    // both the table and the trailer.
    if (!xrefAt || *xrefAt < 0 || *xrefAt >= startxref)
        PdfJpegUnreadable("startxref does not point at the cross-reference table");
    const QByteArray tableBytes = PdfJpegReadAt(in, *xrefAt, startxref - *xrefAt);
    if (!PdfJpegReader(tableBytes, 0).At("xref"))
        PdfJpegUnreadable("startxref does not point at the cross-reference table");
    PdfJpegReader table(tableBytes, 4);
    std::vector<PdfJpegSubsection> subsections;
    qsizetype trailerAt = -1;
    for (;;) {
        table.SkipSpace();
        if (table.At("trailer")) {
            trailerAt = table.Pos();
            break;
        }
        // A table that breaks off before "trailer" ends here too, as no number is left to read.
        const std::optional<qlonglong> first = table.Integer();
        const std::optional<qlonglong> count = table.Integer();
        if (!first || !count || *count < 0)
            PdfJpegUnreadable("the cross-reference table cannot be read");
        PdfJpegSubsection sub{int(*first), {}};
        sub.entries.reserve(size_t(*count));
        for (qlonglong i = 0; i < *count; ++i) {
            const std::optional<qlonglong> offset = table.Integer();
            const QByteArray generation = table.Token();
            const QByteArray kind = table.Token();
            if (!offset || (kind != "n" && kind != "f"))
                PdfJpegUnreadable("the cross-reference table cannot be read");
            // In a subsection headed "5 2" the entries are objects 5 and 6.
            sub.entries.push_back({int(*first + i), generation, qsizetype(*offset), kind == "n"});
        }
        subsections.push_back(std::move(sub));
    }
    // Kept as raw bytes up to startxref and written back unchanged, which works because no object
    // is added, removed or renumbered.
    const QByteArray trailer = tableBytes.mid(trailerAt);
    // /Prev holds the offset of an older table, whose objects would not be in this list and would
    // move without their entries being changed.
    if (trailer.contains("/Prev"))
        PdfJpegUnreadable("the file was updated after it was written");

    // The objects in file order, each up to the next; the dictionaries of
    // the images only.
    std::vector<PdfJpegObject> objects;
    for (const PdfJpegSubsection& sub : subsections)
        for (const PdfJpegXref& x : sub.entries)
            if (x.inUse)
                objects.push_back({x.number, x.offset});
    // Needed for the step below, where an object ends where the next one starts: with offsets 15
    // and 120 and the table at 300, the objects are [15, 120) and [120, 300).
    std::sort(objects.begin(), objects.end(),
              [](const PdfJpegObject& a, const PdfJpegObject& b) { return a.offset < b.offset; });
    std::map<int, size_t> byNumber;
    for (size_t i = 0; i < objects.size(); ++i) {
        PdfJpegObject& object = objects[i];
        object.end = i + 1 < objects.size() ? objects[i + 1].offset : qsizetype(*xrefAt);
        // Two entries with one offset, or an offset at or past the table, are caught here.
        if (object.end <= object.offset)
            PdfJpegUnreadable("a cross-reference offset does not point at its object");
        QByteArray head = PdfJpegReadAt(in, object.offset, std::min<qint64>(object.end - object.offset, kPdfJpegHead));
        PdfJpegReader reader(head, 0);
        const std::optional<qlonglong> number = reader.Integer();
        reader.Token(); // generation
        if (!number || *number != object.number || reader.Token() != "obj")
            PdfJpegUnreadable("a cross-reference offset does not point at its object");
        object.headerEnd = object.offset + reader.Pos();
        byNumber[object.number] = i;
        // Only a quick filter, as it also matches /ImageMask; PdfJpegIsImage decides later from
        // the dictionary.
        if (!head.contains("/Image"))
            continue;
        if (head.size() < object.end - object.offset)
            head = PdfJpegReadAt(in, object.offset, std::min<qint64>(object.end - object.offset, kPdfJpegImageHead));
        // The dictionary and where the stream starts, read from BYTES (the object from its offset).
        auto readDict = [&object](const QByteArray& bytes) {
            PdfJpegReader dictReader(bytes, object.headerEnd - object.offset);
            dictReader.SkipSpace();
            if (!dictReader.At("<<"))
                return false;
            const qsizetype dictStart = dictReader.Pos();
            std::optional<PdfJpegDict> dict = PdfJpegReadDict(dictReader);
            if (!dict)
                return false;
            // The object is filled in only after the whole dictionary was read, so a try on too
            // few bytes leaves it untouched for the next.
            object.dictStart = object.offset + dictStart;
            object.dict = std::move(*dict);
            object.dictEnd = object.offset + dictReader.Pos();
            dictReader.SkipSpace();
            if (dictReader.At("stream")) {
                dictReader.Skip(6);
                // The line break after "stream" is not part of the data.
                dictReader.Skip(dictReader.At("\r\n") ? 2 : dictReader.At("\n") ? 1 : 0);
                object.dataStart = object.offset + dictReader.Pos();
            }
            return true;
        };
        if (!readDict(head) && head.size() < object.end - object.offset)
            readDict(PdfJpegReadAt(in, object.offset, object.end - object.offset));
    }

    // The images drawn, apart from the masks other images refer to, in the
    // order they were written.
    QSet<int> masks;
    std::vector<size_t> images;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!PdfJpegIsImage(objects[i]))
            continue;
        // Without such an entry this inserts -1, which matches no object.
        masks.insert(PdfJpegReferenced(PdfJpegValue(objects[i].dict, "SMask")));
        masks.insert(PdfJpegReferenced(PdfJpegValue(objects[i].dict, "Mask")));
    }
    // A second loop, because a mask may stand in the file before the image that refers to it.
    for (size_t i = 0; i < objects.size(); ++i)
        if (PdfJpegIsImage(objects[i]) && !masks.contains(objects[i].number))
            images.push_back(i);
    // The list was filled by file offset; pairing it with drawn goes by object number.
    std::sort(images.begin(), images.end(),
              [&](size_t a, size_t b) { return objects[a].number < objects[b].number; });
    // All or nothing: one difference in count or size means the pairing may be shifted, so no
    // drawn image is used and the pixels come from the file's own streams.
    bool fromDrawn = drawn.size() == images.size();
    for (size_t i = 0; fromDrawn && i < images.size(); ++i)
        fromDrawn = drawn[i].size()
                    == QSize(PdfJpegInt(objects[images[i]].dict, "Width"), PdfJpegInt(objects[images[i]].dict, "Height"));

    // The images to store as JPEG, by object number: which drawn image (or
    // -1: from its own stream), and the object holding its length.
    struct Candidate {
        // An index into objects, while lengthObject is an object number, or -1 for a length
        // written in the dictionary itself.
        size_t object;
        int drawnIndex;
        int lengthObject;
    };
    std::map<int, Candidate> candidates;
    std::map<int, int> lengthOf; // length object: its image's number
    for (size_t n = 0; n < images.size(); ++n) {
        const PdfJpegObject& object = objects[images[n]];
        const PdfJpegDict& dict = object.dict;
        const QByteArray colourSpace = PdfJpegValue(dict, "ColorSpace");
        // A palette array or a reference to a colour space equals neither name, so such an image
        // stays as it is.
        if (PdfJpegValue(dict, "ImageMask") == "true" || PdfJpegInt(dict, "BitsPerComponent") != 8
            || (colourSpace != "/DeviceRGB" && colourSpace != "/DeviceGray"))
            continue;
        const int lengthObject = PdfJpegReferenced(PdfJpegValue(dict, "Length"));
        // n also counts the images passed over above, which keeps it in step with drawn.
        candidates[object.number] = {images[n], fromDrawn ? int(n) : -1, lengthObject};
        if (lengthObject >= 0)
            lengthOf[lengthObject] = object.number;
    }
    if (candidates.empty()) {
        PdfJpegCopy(in, out, 0, fileSize);
        return;
    }

    // An image's new bytes, made when first needed (its length object may
    // come first); empty when it stays as it is.
    std::map<int, QByteArray> made;
    // Kept apart from made, whose entry is dropped once the image is written, while a length
    // object further on still needs the size.
    std::map<int, qsizetype> jpegSize;
    // The reference points into made and holds until that entry is erased; adding other entries to
    // a map does not move it.
    auto make = [&](int number) -> const QByteArray& {
        auto found = made.find(number);
        if (found != made.end())
            return found->second;
        const Candidate& c = candidates.at(number);
        const PdfJpegObject& object = objects[c.object];
        const PdfJpegDict& dict = object.dict;
        const QByteArray lengthValue = PdfJpegValue(dict, "Length");
        std::optional<qlonglong> length;
        if (c.lengthObject < 0) {
            length = PdfJpegReader(lengthValue, 0).Integer();
        } else if (byNumber.count(c.lengthObject)) {
            const PdfJpegObject& holder = objects[byNumber[c.lengthObject]];
            // 64 bytes are enough for the one number a length object holds.
            const QByteArray value = PdfJpegReadAt(in, holder.headerEnd, std::min<qint64>(holder.end - holder.headerEnd, 64));
            length = PdfJpegReader(value, 0).Integer();
        }
        const qsizetype dataEnd = length ? object.dataStart + qsizetype(*length) : -1;
        if (!length || *length < 0 || dataEnd > object.end)
            PdfJpegUnreadable("an image's length cannot be read");
        const QByteArray whole = PdfJpegReadAt(in, object.offset, object.end - object.offset);
        const qsizetype dataIn = object.dataStart - object.offset;
        const qsizetype endIn = dataEnd - object.offset;
        PdfJpegReader after(whole, endIn);
        after.SkipSpace();
        // The new stream is put in between these two positions, so a wrong length would leave old
        // image data behind or cut into what follows.
        if (!after.At("endstream"))
            PdfJpegUnreadable("an image's stream does not end where its length says");

        QImage pixels;
        if (c.drawnIndex >= 0)
            pixels = drawn[size_t(c.drawnIndex)];
        else if (!PdfJpegFind(dict, "DecodeParms"))
            pixels = PdfJpegDecode(whole.mid(dataIn, endIn - dataIn), PdfJpegValue(dict, "Filter"),
                                   PdfJpegInt(dict, "Width"), PdfJpegInt(dict, "Height"),
                                   PdfJpegValue(dict, "ColorSpace") == "/DeviceGray");
        // Makes the entry even if there are no pixels: an empty one records that the image stays
        // as it is and is not tried again.
        QByteArray& bytes = made[number];
        if (pixels.isNull())
            return bytes;
        const QByteArray jpeg = EncodeJpeg(pixels, quality);
        PdfJpegDict jpegDict = dict;
        // The colour space follows the pixels that are encoded, not the old entry, so an image
        // declared as RGB may become grey.
        PdfJpegSet(jpegDict, "ColorSpace", JpegIsGrey(pixels) ? "/DeviceGray" : "/DeviceRGB");
        PdfJpegSet(jpegDict, "Filter", "/DCTDecode");
        // These parameters belong to the old filter and would be applied to the JPEG data.
        PdfJpegRemove(jpegDict, "DecodeParms");
        PdfJpegRemove(jpegDict, "Decode");
        // A length held in another object is left as a reference here; the loop below rewrites
        // that object.
        if (c.lengthObject < 0)
            PdfJpegSet(jpegDict, "Length", QByteArray::number(jpeg.size()));
        jpegSize[number] = jpeg.size();
        // Kept around the new dictionary and the JPEG are the object's header, the "stream"
        // keyword with its line break, and everything from the end of the old data on.
        bytes = whole.left(object.dictStart - object.offset) + PdfJpegWriteDict(jpegDict)
                + whole.mid(object.dictEnd - object.offset, dataIn - (object.dictEnd - object.offset)) + jpeg
                + whole.mid(endIn);
        return bytes;
    };

    // The objects in their order, then the table with their new offsets.
    PdfJpegCopy(in, out, 0, objects.empty() ? *xrefAt : objects.front().offset);
    std::map<int, qint64> offsets;
    // The offsets in the new table are counted from here, so the output must have been empty at
    // the start.
    qint64 written = out.pos();
    for (const PdfJpegObject& object : objects) {
        offsets[object.number] = written;
        if (candidates.count(object.number)) {
            const QByteArray& bytes = make(object.number);
            // An empty result falls through to the plain copy at the end of the loop.
            if (!bytes.isEmpty()) {
                PdfJpegWrite(out, bytes);
                written += bytes.size();
                // Comes after the size was added, because bytes refers into this entry. It frees
                // the JPEG, so they do not pile up in memory.
                made.erase(object.number);
                continue;
            }
        } else if (const auto image = lengthOf.find(object.number); image != lengthOf.end()) {
            // A size without bytes means the image is already written; bytes without a size mean
            // it was tried and stays as it is. Neither is made again.
            if (!jpegSize.count(image->second) && !made.count(image->second))
                make(image->second); // the length comes before its image
            // With no size the image kept its old stream, and its length object is copied
            // unchanged.
            if (jpegSize.count(image->second)) {
                const QByteArray header = PdfJpegReadAt(in, object.offset, object.headerEnd - object.offset);
                // With a JPEG of 2048 bytes, object 11 becomes "11 0 obj", "2048" and "endobj", a
                // line each.
                const QByteArray bytes = header + '\n' + QByteArray::number(jpegSize.at(image->second)) + "\nendobj\n";
                PdfJpegWrite(out, bytes);
                written += bytes.size();
                continue;
            }
        }
        PdfJpegCopy(in, out, object.offset, object.end);
        written += object.end - object.offset;
    }
    QByteArray xref = "xref\n";
    for (const PdfJpegSubsection& sub : subsections) {
        xref += QByteArray::number(sub.first) + ' ' + QByteArray::number(qsizetype(sub.entries.size())) + '\n';
        for (const PdfJpegXref& x : sub.entries) {
            const qint64 offset = x.inUse ? offsets[x.number] : x.offset;
            // Each entry must be exactly 20 bytes, since readers find entries by counting: offset
            // 1234 becomes "0000001234 00000 n" followed by a space and a line feed.
            xref += QByteArray::number(offset).rightJustified(10, '0') + ' ' + x.generation + (x.inUse ? " n \n" : " f \n");
        }
        // The table goes out a piece at a time.
        if (xref.size() > (1 << 20)) {
            PdfJpegWrite(out, xref);
            xref.clear();
        }
    }
    // The table's own bytes were never added to written, so it still holds the position where
    // "xref" begins, which is what startxref must give.
    PdfJpegWrite(out, xref + trailer + "startxref\n" + QByteArray::number(written) + "\n%%EOF\n");
}

} // namespace report
