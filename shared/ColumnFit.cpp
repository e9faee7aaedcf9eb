/*
 * Lays out a report's columns so that the longest text each figure can print fits its box.
 * FitColumns gathers the bands that share columns; FitTable measures the columns at falling font
 * sizes, places them, and carries the other text along through MapX. PackLines then separates what
 * still collides on a printed line, so it must run after the fitting. The report's items are
 * changed in place, and the ColumnFit returned tells the size, the orientation and whether a table
 * was fitted.
 */
#include "shared/ColumnFit.h"

#include "platform/db/DataSet.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/PageRules.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "server/LoanSchema.h"

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

constexpr double kEdge = 6.35;  // millimetres kept free at the paper's edges
constexpr double kGap = 1.2;    // millimetres between two columns
constexpr double kSame = 0.3;   // an item within this of a column's place is in the column

// Searches the tables in catalog order and takes the first column of that name, so a name used by
// several tables gets the type and size of the first. Null when no table has it.
const db::ColumnDef* CatalogColumn(const QString& name)
{
    for (const db::TableDef& t : server::LoanCatalog().tables)
        for (const db::ColumnDef& c : t.columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// KNOWN tells a real text field from the default, which has the type String as well.
struct FieldKind {
    db::FieldType type = db::FieldType::String;
    int size = 0;
    QString displayFormat;
    bool known = false;
};

FieldKind KindOf(const QString& field, db::DataSet* data)
{
    // The data set is asked first, because it also knows calculated fields and carries a display
    // format; the catalog supplies type and size alone.
    if (db::Field* f = data ? data->FindField(field) : nullptr)
        return {f->DataType(), f->Size(), f->DisplayFormat, true};
    if (const db::ColumnDef* c = CatalogColumn(field)) return {c->type, c->size, {}, true};
    return {};
}

bool Contains(const QString& name, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (name.contains(QLatin1String(w))) return true;
    return false;
}

// Matches parts of names and expects capitals. CAP is also found in CAPITAL, which is why
// LongestNumber rules out money fields before it asks.
bool IsRate(const QString& name) { return Contains(name, {"RATE", "PERCENT", "LTV", "CAP"}); }
bool IsCount(const QString& name) { return Contains(name, {"DAYS", "NUMBER", "COUNT", "TERM", "PHASE", "DAY"}); }
// A # or 0 marks a number mask. Otherwise a lower-case y, m or d makes it a date mask, so
// "mm/dd/yyyy" is one and "#,##0.00" is not.
bool IsDateMask(const QString& mask)
{
    return !mask.contains(QLatin1Char('#')) && !mask.contains(QLatin1Char('0')) &&
           (mask.contains(QLatin1Char('y')) || mask.contains(QLatin1Char('m')) || mask.contains(QLatin1Char('d')));
}

// Two digits for month and day and four for the year, so numeric masks print at full length.
const QDate kLastDate(2099, 12, 31);
// Negative, so that room for the minus sign or the negative section of a mask is measured too.
constexpr double kAmount = -9999999.99;
constexpr double kSum = -9999999999.99;  // a thousand of the largest amounts and more
constexpr double kRate = 99.9999;
constexpr double kCount = 99999;

// The longest text of a number of FIELD's kind through MASK.
QString LongestNumber(const QString& field, const FieldKind& kind, const QString& mask, double amount)
{
    const QString name = field.toUpper();
    double value = amount;
    // An amount is never a rate, whatever its name holds ("ENDINGCAPITAL" is no cap).
    if (kind.type != db::FieldType::Money &&
        (IsRate(name) || (kind.type == db::FieldType::Float && mask.contains(QLatin1String(".0000")))))
        value = kRate;
    else if (kind.type == db::FieldType::Integer || (kind.type != db::FieldType::Money && IsCount(name)))
        value = kCount;
    // Comes after the choice above, so a year takes four digits even where the field is an integer
    // and would count as 99999.
    if (name.endsWith(QLatin1String("YEAR"))) value = 9999;
    // The item's own mask wins over the field's display format, and that over the defaults by
    // type, so the text measured has the format chosen for the item.
    if (!mask.isEmpty()) return text::FormatFloat(mask, value);
    if (!kind.displayFormat.isEmpty()) return text::FormatFloat(kind.displayFormat, value);
    if (kind.type == db::FieldType::Money) return text::FormatFloat(QStringLiteral("'$'#,##0.00"), value);
    // The exact comparison works because VALUE was assigned from these same constants; counts and
    // years print without separators.
    if (value == kCount || value == 9999) return QString::number(qint64(value));
    return text::FormatFloat(QString(), value);
}

// What ITEM prints at its longest; empty for free text, which may be cut.
QString Longest(const report::Item& item, db::DataSet* data)
{
    switch (item.kind) {
    case report::ItemKind::Label: return item.caption;
    case report::ItemKind::DataText: {
        // Empty tells FitTable and PackLines that this text sets no minimum width.
        if (item.FreeText()) return {};
        const QString name = item.field.toUpper();
        // Phone and tax numbers have a fixed shape, so they are settled before the type; a string
        // column would otherwise be measured by its full size in W's.
        if (name.contains(QLatin1String("PHONE")) || name.endsWith(QLatin1String("FAX"))) return QStringLiteral("(999) 999-9999");
        if (Contains(name, {"SOCIALSECURITY", "SSN", "TAXID"})) return QStringLiteral("999-99-9999");
        const FieldKind kind = KindOf(item.field, data);
        if (!item.mask.isEmpty() && IsDateMask(item.mask)) return text::FormatDateTime(item.mask, kLastDate);
        switch (kind.type) {
        case db::FieldType::Date:
            return text::FormatDateTime(kind.displayFormat.isEmpty() ? QStringLiteral("mm/dd/yyyy") : kind.displayFormat,
                                        kLastDate);
        case db::FieldType::Money:
        case db::FieldType::Float:
        case db::FieldType::Integer: return LongestNumber(item.field, kind, item.mask, kAmount);
        case db::FieldType::Boolean: return QStringLiteral("True");
        default: break;
        }
        // A field found neither in the data set nor in the catalog but with a number mask is
        // measured as an amount.
        if (!kind.known && !item.mask.isEmpty()) return LongestNumber(item.field, kind, item.mask, kAmount);
        if (!kind.known && name.contains(QLatin1String("DATE"))) return text::FormatDateTime("mm/dd/yyyy", kLastDate);
        // W stands in as a wide letter: a two-character code is measured as WW. Size 0 gives an
        // empty text, which the callers take as no demand for width.
        return kind.size > 0 ? QString(kind.size, QLatin1Char('W')) : QString();
    }
    case report::ItemKind::Expression: {
        const QString e = item.expression.toUpper();
        if (e.trimmed() == QLatin1String("COUNT") || e.startsWith(QLatin1String("COUNT")))
            return text::FormatFloat(item.mask.isEmpty() ? QStringLiteral("#,##0") : item.mask, kCount);
        const bool average = e.contains(QLatin1String("AVERAGE"));
        FieldKind none;
        // The average of rates stays within the range of a rate, so it is measured as one.
        if (average && IsRate(e)) return LongestNumber(QStringLiteral("RATE"), none, item.mask, kRate);
        const bool sum = e.contains(QLatin1String("SUM"));
        if (IsRate(e) && !sum) return LongestNumber(QStringLiteral("RATE"), none, item.mask, kRate);
        // A sum is measured with the larger constant, because a total outgrows the amounts in it.
        // Sums of rates come here too.
        return LongestNumber(QStringLiteral("AMOUNT"), none, item.mask, sum ? kSum : kAmount);
    }
    default: return {};
    }
}

// Holds the old place beside the new one, since MapX needs both to carry other items across. ITEMS
// collects the figures together with the captions and totals standing at the same place.
struct Column {
    double left = 0, width = 0;      // where the column stands now
    double newLeft = 0, newWidth = 0;
    bool free = true;                // only free text: its width is its own
    std::vector<report::Item*> items;
};

// Where an x of the old columns falls among the new ones.
double MapX(const std::vector<Column>& columns, double x, double scale)
{
    // The first column does not move, so whatever lies left of it stays too.
    if (columns.empty() || x < columns.front().left) return x;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // Inside a column the position moves in proportion: with a column at 10 narrowed from 20
        // to 10 wide, x = 20 becomes 10 + 10 x 10 / 20 = 15.
        if (x <= c.left + c.width)
            return c.newLeft + (c.width > 0 ? (x - c.left) * c.newWidth / c.width : 0);
        // In a gap the distance from the column on the left is kept, scaled with the font size.
        if (i + 1 < columns.size() && x < columns[i + 1].left)
            return c.newLeft + c.newWidth + (x - c.left - c.width) * scale;
    }
    const Column& last = columns.back();
    return last.newLeft + last.newWidth + (x - last.left - last.width) * scale;
}

ColumnFit FitTable(const std::vector<report::Band*>& bands, report::Band& detail, report::PageSetup& page,
                   bool mayTurn, db::DataSet* data)
{
    ColumnFit fit;
    std::vector<report::Item*> cells;
    for (report::Item& item : detail.items)
        if ((item.kind == report::ItemKind::DataText || item.kind == report::ItemKind::Expression) &&
            item.rect.width > 0)
            cells.push_back(&item);
    // The columns are the detail's line with the most figures; what its other
    // lines hold (a name above the columns) moves with the columns below it.
    std::vector<report::Item*> line;
    // Tries each cell as the start of a line and keeps the fullest one; on a tie the first found
    // stays. Tops less than 1 mm apart count as one line.
    for (const report::Item* c : cells) {
        std::vector<report::Item*> same;
        for (report::Item* d : cells)
            if (std::abs(d->rect.top - c->rect.top) < 1.0) same.push_back(d);
        if (same.size() > line.size()) line = same;
    }
    cells = line;
    // A single figure makes no table, so the items stay untouched and the default ColumnFit says
    // nothing was fitted.
    if (cells.size() < 2) return fit;
    // The placing in FITS and the search in MapX both rely on the columns running from left to
    // right.
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->rect.left < b->rect.left; });

    std::vector<Column> columns;
    for (report::Item* c : cells) columns.push_back({c->rect.left, c->rect.width});
    std::vector<report::Item*> loose;
    for (report::Band* band : bands)
        for (report::Item& item : band->items) {
            if (!item.IsText()) continue;
            // Left edge and width must both agree, so a caption over two columns is loose and is
            // mapped instead. The detail's own cells match here as well and so join their columns.
            auto at = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
                return std::abs(item.rect.left - c.left) < kSame && std::abs(item.rect.width - c.width) < kSame;
            });
            if (at != columns.end()) at->items.push_back(&item);
            else loose.push_back(&item);
        }

    const double first = columns.front().left;
    // FREEROOM: the share of its own width, scaled to the size, that free text keeps.
    auto fits = [&](double points, double right, double freeRoom = 1.0) {
        double x = first;
        for (Column& c : columns) {
            double need = 0;
            // Set afresh on each attempt, since the same columns are measured again at every size.
            c.free = true;
            for (const report::Item* item : c.items) {
                const QString longest = Longest(*item, data);
                if (longest.isEmpty()) continue;
                // A caption can widen a column but does not make it fixed; a figure or code does.
                if (item->kind != report::ItemKind::Label) c.free = false;
                report::Font font = item->font;
                font.pointSize = points;
                need = std::max(need, report::TextSize(font, longest).width() + 0.2);
            }
            // Old widths are taken as made for 10 points: free text 40 mm wide at 8 points and
            // half room gets 16 mm, or more if its caption needs it.
            c.newWidth = c.free ? std::max(need, c.width * points / 10 * freeRoom) : need;
            c.newLeft = x;
            x += c.newWidth + kGap;
        }
        // The gap after the last column is taken off, as nothing follows it.
        return x - kGap <= right;
    };
    // Tried from the largest down, so the first size that fits is the best one.
    const double sizes[] = {10, 9, 8, 7};
    double chosen = 0;
    // Portrait at the largest size, then portrait with free text cut to half
    // its room (it may be cut), and only then landscape.
    struct Try {
        bool turned;
        double freeRoom;
    };
    for (const Try t : {Try{false, 1.0}, Try{false, 0.5}, Try{true, 1.0}}) {
        // A sub-detail shares the page of its report and cannot turn it alone, so its tries end
        // with portrait.
        if (t.turned && !mayTurn) break;
        // The page is turned before its width is read for the right edge below.
        if (t.turned) page.orientation = report::Orientation::Landscape;
        const bool turned = t.turned;
        const double right = page.PageWidth() - kEdge - page.leftMargin;
        for (double points : sizes)
            if (fits(points, right, t.freeRoom)) {
                chosen = points;
                break;
            }
        if (chosen > 0) {
            fit.landscape = turned;
            // The room left over goes to the free text, up to its own width at 10 points.
            double x = columns.back().newLeft + columns.back().newWidth;
            double spare = right - x;
            std::vector<Column*> free;
            for (Column& c : columns)
                if (c.free && c.newWidth < c.width) free.push_back(&c);
            double shift = 0;
            for (Column& c : columns) {
                c.newLeft += shift;
                if (c.free && c.newWidth < c.width && spare > 0) {
                    // Each narrowed column may take an equal share of the spare room, and no more
                    // than it lacks: 12 mm over three columns is at most 4 mm each. What one
                    // leaves is not passed on, so the total cannot exceed the spare room.
                    const double more = std::min(c.width - c.newWidth, spare / double(free.size()));
                    c.newWidth += more;
                    // The columns further right must move by all the width added before them.
                    shift += more;
                }
            }
            break;
        }
    }
    if (chosen == 0) {  // even 7 points landscape: the smallest, and the checks will say
        chosen = 7;
        // With an edge this far out the result does not matter; the call is made to set the new
        // places and widths at this size.
        fits(chosen, 1e9);
    }
    const double scale = chosen / 10;
    for (report::Item* item : loose) {
        // Both edges are mapped from the old position before the item is changed; writing the left
        // edge first would spoil the right one.
        const double left = MapX(columns, item->rect.left, scale);
        const double right = MapX(columns, item->rect.left + item->rect.width, scale);
        // A width of 0 is left alone, because PackLines reads it as text without a box of its own.
        if (item->rect.width > 0) item->rect.width = std::max(0.0, right - left);
        item->rect.left = left;
        item->font.pointSize = chosen;
    }
    // Figures, captions and totals of a column get the same box, which keeps them aligned.
    for (Column& c : columns)
        for (report::Item* item : c.items) {
            item->rect.left = c.newLeft;
            item->rect.width = c.newWidth;
            item->font.pointSize = chosen;
        }
    fit.pointSize = chosen;
    fit.fitted = true;
    return fit;
}

// The items of one printed line of BAND, left to right, kept apart: a figure,
// code or caption too narrow for its longest text is widened, and what stands
// to its right moves over as far as needed; free text without a box of its
// own gets one that ends before the next item of its line, or at the page's
// edge.
void PackLines(report::Band& band, double right, db::DataSet* data)
{
    std::vector<report::Item*> items;
    for (report::Item& item : band.items)
        if (item.IsText()) items.push_back(&item);
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) {
        return a->rect.top < b->rect.top || (a->rect.top == b->rect.top && a->rect.left < b->rect.left);
    });
    std::vector<bool> done(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        if (done[i]) continue;
        std::vector<report::Item*> line;
        // Tops are compared with the line's first item, not with the previous one, so tops at 0,
        // 0.8 and 1.6 mm make two lines instead of running together.
        for (size_t j = i; j < items.size(); ++j)
            if (!done[j] && std::abs(items[j]->rect.top - items[i]->rect.top) < 1.0) {
                line.push_back(items[j]);
                done[j] = true;
            }
        // Sorted again by left edge alone, since the first sort put small differences in top
        // before it.
        std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->rect.left < b->rect.left; });
        // Far to the left, so that the first item of a line is never pushed.
        double x = -1e9;
        for (report::Item* item : line) {
            if (item->rect.left < x) item->rect.left = x;
            if (item->FreeText()) {
                // Free text without a width reserves just 0.5 mm here; its box is set in the
                // second pass.
                x = item->rect.left + (item->rect.width > 0 ? item->rect.width + kGap : 0.5);
                continue;
            }
            // System data has no longest text to measure and keeps the width it has.
            const QString longest = item->kind == report::ItemKind::SystemData ? QString() : Longest(*item, data);
            const double need = longest.isEmpty() ? 0 : report::TextSize(item->font, longest).width() + 0.2;
            if (item->rect.width > 0 && need > item->rect.width) item->rect.width = need;
            // An item of width 0 keeps that width, yet the room its text needs is still held free
            // before the next item.
            x = item->rect.left + std::max(item->rect.width, need) + kGap;
        }
        // A second pass, because the free text ends where its right neighbour starts, and that is
        // settled once the whole line has been moved.
        for (size_t k = 0; k < line.size(); ++k) {
            report::Item* item = line[k];
            if (!item->FreeText() || item->rect.width > 0) continue;
            const double end = k + 1 < line.size() ? line[k + 1]->rect.left - kGap : right;
            // At least 1 mm, even when the next item starts right beside it or before it.
            item->rect.width = std::max(1.0, end - item->rect.left);
        }
    }
}

// The date and time of printing at the right of the title area, moved in
// from the paper's edge where the page is narrower than they were placed for.
void DateAndTimeInside(report::Band& header, double right)
{
    // The captions and their values move together, by the larger overhang of the two, so their
    // spacing stays as designed.
    const char* const names[] = {"QRLabel2", "qsPrintDate", "QRLabel3", "qsPrintTime"};
    double over = 0;
    for (report::Item& item : header.items) {
        if (item.name == QLatin1String("qsPrintDate"))
            over = std::max(over, item.rect.left + report::TextSize(item.font, "12/31/2099").width() - right);
        if (item.name == QLatin1String("qsPrintTime"))
            over = std::max(over, item.rect.left + report::TextSize(item.font, "12:59:59 PM").width() - right);
    }
    if (over <= 0) return;
    for (report::Item& item : header.items)
        for (const char* name : names)
            if (item.name == QLatin1String(name)) item.rect.left -= over + 0.2;
}

} // namespace

ColumnFit FitColumns(report::Report& report, db::DataSet* data)
{
    // The cursor's data set is used when the caller gives none. If neither is there, the fields
    // are looked up in the catalog alone.
    if (auto* rows = dynamic_cast<report::DataSetCursor*>(report.GetCursor()); rows && !data) data = &rows->Data();
    std::vector<report::Band*> bands{&report.columnHeader, &report.detail, &report.summary};
    // Group headers and footers carry captions and totals of the same columns, so they must be
    // fitted with the detail or they would no longer line up.
    for (report::Group& g : report.groups) {
        bands.push_back(&g.header);
        bands.push_back(&g.footer);
    }
    const ColumnFit fit = FitTable(bands, report.detail, report.page, true, data);
    // Worked out after FitTable, which may have turned the page.
    const double right = report.page.PageWidth() - kEdge - report.page.leftMargin;
    DateAndTimeInside(report.pageHeader, right);
    // All bands are packed, including those that took no part in the column fit.
    for (report::Band* band : report.Bands()) PackLines(*band, right, data);
    return fit;
}

ColumnFit FitColumns(report::SubDetail& subDetail, const report::PageSetup& page, db::DataSet* data)
{
    if (auto* rows = dynamic_cast<report::DataSetCursor*>(subDetail.cursor); rows && !data) data = &rows->Data();
    // FitTable takes a page it may change, so it gets a copy; with turning ruled out, the caller's
    // page still gives the right edge below.
    report::PageSetup own = page;
    const ColumnFit fit =
        FitTable({&subDetail.header, &subDetail.detail, &subDetail.footer}, subDetail.detail, own, false, data);
    const double right = page.PageWidth() - kEdge - page.leftMargin;
    for (report::Band* band : {&subDetail.header, &subDetail.detail, &subDetail.footer}) PackLines(*band, right, data);
    return fit;
}

} // namespace reports
