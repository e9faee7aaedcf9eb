#pragma once
// A laid-out report: pages of drawing primitives in millimetres from the
// paper's top-left corner. Every output (preview, printer, PDF, export) reads
// this one document; tests read its texts band by band.
#include "platform/report/Band.h"

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <atomic>
#include <vector>

namespace report {

enum class PrimitiveKind { Text, Line, Rectangle, Image };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    QRectF rect;         // millimetres on the page; a line runs from topLeft to bottomRight
    QString text;
    Font font;
    Alignment alignment = Alignment::Left;
    double penWidth = 0.25;
    QImage image;
    QString itemName;    // the item that produced it
    QString field;       // the field a data text prints; empty for any other item
    BandKind bandKind = BandKind::Detail;
    QString bandName;
    int bandOccurrence = 0; // counts the bands printed on the page, from 0
    bool textField = false; // printed by an item of a text field (Item::textField)
    bool freeText = false;  // free text (Item::FreeText): the only text that may be cut at its box
};

// Counts the pages that exist, so a test can tell how many an output holds.
class LivePages {
public:
    LivePages() noexcept { ++count_; }
    LivePages(const LivePages&) noexcept { ++count_; }
    LivePages& operator=(const LivePages&) noexcept = default;
    ~LivePages() { --count_; }
    static int Count() { return count_; }

private:
    static inline std::atomic<int> count_{0};
};

struct Page {
    double width = 215.9;
    double height = 279.4;
    std::vector<Primitive> primitives;
    LivePages alive;
};

// One printed band of a page: its texts ordered left to right.
struct BandText {
    BandKind kind = BandKind::Detail;
    QString name;
    QStringList texts;
    std::vector<bool> textFields;  // per text: whether a text field printed it
    // Bands are the same when they print the same texts.
    bool operator==(const BandText& other) const
    {
        return kind == other.kind && name == other.name && texts == other.texts;
    }
};

// The printed bands of a page, in printing order; bands without text are left out.
std::vector<BandText> BandTextsOf(const Page& page);

class Document {
public:
    QString title;
    std::vector<Page> pages;

    int PageCount() const { return int(pages.size()); }
    const Page& GetPage(int index) const;

    // The printed bands of a page, in printing order; bands without text are left out.
    std::vector<BandText> BandTexts(int page) const;
    // One line per printed band: "Kind name: text | text".
    QString PageText(int page) const;
    // Every page's text, pages separated by a line "-- page N --".
    QString Text() const;
};

} // namespace report
