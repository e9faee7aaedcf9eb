#pragma once
// One thing printed on a band: a label, a data text bound to a field, an
// expression, a system datum, a line, a rectangle or an image. Positions and
// sizes are millimetres from the band's top-left corner.
#include <QImage>
#include <QString>

namespace report {

enum class ItemKind { Label, DataText, Expression, SystemData, Line, Rectangle, Image };
enum class Alignment { Left, Right, Center };
enum class SystemDataKind { Date, Time, DateTime, PageNumber, ReportTitle };

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Whether a field prints free text: names, addresses, descriptions,
// comments, references, e-mail addresses, policy numbers. Such text may be
// cut at its box's edge; every other text (figures, dates, codes,
// identifiers, captions, headings) is laid out to show whole and is never cut.
bool IsFreeTextField(const QString& field);

struct MmRect {
    double left = 0;
    double top = 0;
    double width = 0;  // 0: as wide as the text needs
    double height = 5;
    bool operator==(const MmRect&) const = default;
};

class Item {
public:
    ItemKind kind = ItemKind::Label;
    QString name;        // component name, such as "qlReportTitle"
    MmRect rect;
    Font font;
    Alignment alignment = Alignment::Left;
    QString caption;     // a label's text; printed before a system datum ("Page ")
    QString field;       // data text: the field it prints
    QString expression;  // expression: "SUM(TOTALAMOUNT$)", "COUNT", "SUM(A) - SUM(B)"
    QString mask;        // display mask: FormatFloat for numbers, FormatDateTime for dates
    bool resetAfterPrint = false; // expression: aggregates start again after each print
    SystemDataKind system = SystemDataKind::Date;
    double penWidth = 0.25; // lines and rectangles, in millimetres
    QImage image;
    QString imageFile;   // image: the file it was loaded from (beside a report project)
    // Whether the item prints a text field (a name, a code), not a number or
    // a date: a comma-separated export guards text that a spreadsheet would
    // run as a formula.
    bool textField = false;

    static Item Label(QString name, QString caption, MmRect rect, Alignment alignment = Alignment::Left);
    static Item DataText(QString name, QString field, MmRect rect, QString mask = {},
                         Alignment alignment = Alignment::Left);
    static Item Expression(QString name, QString expression, MmRect rect, QString mask = {},
                           Alignment alignment = Alignment::Right, bool resetAfterPrint = false);
    // A page number prints as "Page N" unless a caption is given.
    static Item SystemData(QString name, SystemDataKind kind, MmRect rect,
                           Alignment alignment = Alignment::Left);
    // A line from (left, top) to (left + width, top + height).
    static Item Line(QString name, MmRect rect, double penWidth = 0.25);
    static Item Rectangle(QString name, MmRect rect, double penWidth = 0.25);
    static Item Image(QString name, QImage image, MmRect rect);

    bool IsText() const { return kind != ItemKind::Line && kind != ItemKind::Rectangle && kind != ItemKind::Image; }
    // Whether the item prints free text (a data text of such a field), which
    // alone may be cut at its box; captions, expressions and system data never are.
    bool FreeText() const { return kind == ItemKind::DataText && IsFreeTextField(field); }

    Item& WithFont(Font f) { font = std::move(f); return *this; }
    Item& Bold(bool on = true) { font.bold = on; return *this; }
    Item& TextField(bool on = true) { textField = on; return *this; }
};

} // namespace report
