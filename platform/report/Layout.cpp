#include "platform/report/Layout.h"

#include "platform/db/DataSet.h"
#include "platform/report/Keys.h"

#include "platform/text/Exception.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Strings.h"

#include <QSet>
#include <optional>

namespace report {

// A keyed sub-detail is read once per run. When its rows come in key order
// it is merged with the records: the cursor keeps its place, rows below the
// record's key are passed over, the equal ones print, the first greater one
// waits for a later record. Otherwise its rows are read once into an index
// by key. Only a row whose key matches is copied. A sub-detail held whole
// tells its order before the merge. One read forward only is merged as it
// comes (one batch held), its order checked as it comes: from a row whose key
// comes below the one before it, its rows are read on into an index (the
// record printing takes its rows from there), and a row of a record already
// printed fails the run, for that record printed without it. Records read
// forward only show their order as they come: should a record's key come
// below the one before it, the sub-detail is indexed from its first row and
// the index serves from then on (the records before it, in order, were
// merged rightly; a streamed sub-detail's rest is checked first).
struct Layout::SubDetailRows {
    QStringList masterKeys; // lower-case field names
    QStringList detailKeys;
    bool merge = false;
    // Merge: the last record's key and the rows printed under it, for a
    // record of the same key that follows.
    bool haveLast = false;
    Key lastKey;
    std::vector<Row> lastRows;
    // Index path: the rows of each key, in the cursor's order.
    QHash<QString, std::vector<Row>> rowsOfKey;
    // Whether the index holds every row, or only those from a disorder on.
    bool indexWhole = true;
    // A sub-detail merged as it is read forward only: the key of the row read
    // last, and the keys of the records merged so far (ascending; each key's
    // fields in PRINTEDTEXT, each field's end in PRINTEDENDS), so a row that
    // comes out of order is known to belong to one of them or not.
    bool streamed = false;
    bool haveRead = false;
    Key lastRead;
    QString printedText;
    std::vector<qsizetype> printedEnds;
};
struct Layout::Scope {
    std::vector<Expression*> expressions;
    void Accumulate(const Row& row)
    {
        for (Expression* e : expressions)
            e->Accumulate(row);
    }
    void Accumulate(const std::vector<QVariant>& values)
    {
        for (Expression* e : expressions)
            e->Accumulate(values);
    }
};

QString FormatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate date = value.toDate();
        if (date.isNull())
            return {};
        return text::FormatDateTime(mask.isEmpty() ? QStringLiteral("mm/dd/yyyy") : mask, date);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return text::FormatFloat(mask, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return mask.isEmpty() ? value.toString() : text::FormatFloat(mask, value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

namespace {

bool ResetsAfterPrint(const Band& band, const Item& item)
{
    // Subtotals of a group or of a record's sub-detail always start again.
    return item.resetAfterPrint || band.kind == BandKind::GroupFooter
        || band.kind == BandKind::SubDetailFooter;
}

QStringList KeyFields(const QString& keys)
{
    QStringList fields;
    for (const QString& k : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << k.trimmed().toLower();
    return fields;
}

Key KeyOf(const Cursor& cursor, const QStringList& fields)
{
    Key key;
    for (const QString& f : fields)
        key << KeyText(cursor.Value(f));
    return key;
}

QString IndexKey(const Key& key) { return key.join(QChar(0x1f)); }

Key KeyOf(const Row& row, const QStringList& fields)
{
    Key key;
    for (const QString& f : fields)
        key << KeyText(row.value(f));
    return key;
}

} // namespace

Layout::Layout(Report& report, PageSink& sink, std::function<void(int)> onPage)
    : report_(report), sink_(sink), onPage_(std::move(onPage))
{
}

Layout::~Layout() = default;

// A row keeps the cursor's display texts under a key no field name can have.
static QString DisplayKey(const QString& field) { return QStringLiteral("#display#") + field.toLower(); }

std::vector<Layout::FieldRead> Layout::FieldsRead(const Cursor& cursor, const QStringList& displayed) const
{
    std::vector<FieldRead> read;
    for (const QString& name : cursor.FieldNames()) {
        const QString key = name.toLower();
        if (used_.contains(key))
            read.push_back({name, key, displayed.contains(key) ? DisplayKey(key) : QString(), rowUsed_.contains(key),
                            cursor.FieldPlace(name)});
    }
    return read;
}

Row Layout::Snapshot(const Cursor& cursor, const std::vector<FieldRead>& read, std::vector<QVariant>* values) const
{
    Row row;
    row.reserve(qsizetype(read.size()));
    if (values)
        values->clear();
    for (const FieldRead& field : read) {
        QVariant value = field.place >= 0 ? cursor.ValueAt(field.place) : cursor.Value(field.name);
        if (field.inRow)
            row.insert(field.key, value);
        if (values)
            values->push_back(std::move(value));
        if (!field.displayKey.isEmpty())
            if (const auto text = cursor.DisplayText(field.name))
                row.insert(field.displayKey, *text);
    }
    return row;
}

void Layout::CheckBand(const Band& band, const QStringList& fields, const QString& dataName, bool subDetail)
{
    auto require = [&](const Item& item, const QString& field) {
        used_.insert(field.toLower());
        if (!fields.contains(field.toLower()))
            throw text::Exception(
                dataName.isEmpty()
                    ? QStringLiteral("Field '%1' not found (report item %2)").arg(field, item.name)
                    : QStringLiteral("Field '%1' not found in %2 (report item %3)").arg(field, dataName, item.name));
    };
    for (const Item& item : band.items) {
        if (item.kind == ItemKind::DataText) {
            require(item, item.field);
            rowUsed_.insert(item.field.toLower());
            dataKeys_.insert(&item, {item.field.toLower(), DisplayKey(item.field)});
        }
        if (item.kind == ItemKind::DataText && item.mask.isEmpty() && !displayed_->contains(item.field.toLower()))
            displayed_->push_back(item.field.toLower());
        if (item.kind != ItemKind::Expression)
            continue;
        auto expression = std::make_unique<Expression>(item.expression);
        for (const QString& f : expression->FieldNames())
            require(item, f);
        // A sub-detail's row joins the master's: its aggregates read both by name.
        for (const QString& f : subDetail ? expression->FieldNames() : expression->RecordFieldNames())
            rowUsed_.insert(f);
        expressions_[&item] = std::move(expression);
    }
}

void Layout::Collect(const Band& band, Scope& scope)
{
    for (const Item& item : band.items) {
        auto it = expressions_.find(&item);
        if (it != expressions_.end() && it->second->HasAggregates())
            scope.expressions.push_back(it->second.get());
    }
}

void Layout::Check()
{
    QStringList fields;
    for (const QString& f : report_.GetCursor()->FieldNames())
        fields << f.toLower();
    masterScope_ = std::make_unique<Scope>();
    displayed_ = &masterDisplayed_;
    const Band* masterBands[] = {&report_.pageHeader, &report_.columnHeader, &report_.detail,
                                 &report_.summary, &report_.pageFooter};
    for (const Band* band : masterBands) {
        CheckBand(*band, fields, report_.dataName);
        Collect(*band, *masterScope_);
    }
    for (const Group& group : report_.groups) {
        auto key = std::make_unique<Expression>(group.expression);
        for (const QString& f : key->FieldNames()) {
            used_.insert(f.toLower());
            rowUsed_.insert(f.toLower());
        }
        for (const QString& f : key->FieldNames())
            if (!fields.contains(f))
                throw text::Exception(QStringLiteral("Field '%1' not found (group %2)").arg(f, group.name));
        groupKeys_.push_back(std::move(key));
        for (const Band* band : {&group.header, &group.footer}) {
            CheckBand(*band, fields, report_.dataName);
            Collect(*band, *masterScope_);
        }
    }
    for (const SubDetail& sub : report_.subDetails) {
        QStringList subFields = fields;
        for (const QString& f : sub.cursor->FieldNames())
            subFields << f.toLower();
        for (const QString& key : (sub.detailKey + QLatin1Char(';') + sub.masterKey).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            used_.insert(key.trimmed().toLower());
            rowUsed_.insert(key.trimmed().toLower());
        }
        for (const QString& key : sub.detailKey.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!subFields.contains(key.trimmed().toLower()))
                throw text::Exception(QStringLiteral("Field '%1' not found in %2 (sub-detail %3)")
                                          .arg(key.trimmed(), sub.dataName, sub.name));
        for (const QString& key : sub.masterKey.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!fields.contains(key.trimmed().toLower()))
                throw text::Exception(QStringLiteral("Field '%1' not found in %2 (sub-detail %3)")
                                          .arg(key.trimmed(), report_.dataName, sub.name));
        auto scope = std::make_unique<Scope>();
        subDisplayed_.emplace_back();
        displayed_ = &subDisplayed_.back();
        for (const Band* band : {&sub.header, &sub.detail, &sub.footer}) {
            CheckBand(*band, subFields, sub.dataName, true);
            Collect(*band, *scope);
        }
        subScopes_.push_back(std::move(scope));
    }
    masterRead_ = FieldsRead(*report_.GetCursor(), masterDisplayed_);
    QStringList places;
    for (const FieldRead& field : masterRead_)
        places << field.key;
    for (Expression* e : masterScope_->expressions)
        e->Bind(places);
    for (size_t i = 0; i < report_.subDetails.size(); ++i) {
        subRead_.push_back(FieldsRead(*report_.subDetails[i].cursor, subDisplayed_[i]));
        for (FieldRead& field : subRead_.back())
            field.inRow = true;
    }
}

QString Layout::GroupKey(size_t level, const Row& row) const
{
    return KeyText(groupKeys_[level]->Evaluate(row));
}

int Layout::Run()
{
    Start();
    while (Step()) {
    }
    return pageNumber_;
}

void Layout::Start()
{
    if (started_)
        return;
    started_ = true;
    Cursor* cursor = report_.GetCursor();
    if (!cursor)
        throw text::Exception(QStringLiteral("The report '%1' has no data connected").arg(report_.title));
    cursor->Open();
    for (const SubDetail& sub : report_.subDetails) {
        if (!sub.cursor)
            throw text::Exception(QStringLiteral("The sub-detail %1 has no data connected").arg(sub.name));
        sub.cursor->Open();
    }
    // Each lookup key is asked of the database once in a run.
    lookups_ = std::make_unique<db::LookupRun>();
    Check();
    StartSubDetails();
    when_ = report_.PrintDateTime().isValid() ? report_.PrintDateTime() : QDateTime::currentDateTime();

    cursor->First();
    if (cursor->Eof() && !report_.printIfEmpty) {
        done_ = true;
        lookups_.reset();
    }
}

bool Layout::Step()
{
    Start();
    if (done_)
        return false;
    if (!report_.GetCursor()->Eof()) {
        PrintRecord();
        return true;
    }
    PrintEnd();
    done_ = true;
    lookups_.reset();
    return false;
}

void Layout::PrintRecord()
{
    Cursor* cursor = report_.GetCursor();
    const size_t levels = report_.groups.size();
    Row row = Snapshot(*cursor, masterRead_, &masterValues_);
    std::vector<QString> keys;
    for (size_t l = 0; l < levels; ++l)
        keys.push_back(GroupKey(l, row));
    if (!pageOpen_)
        NewPage(row);
    size_t changed = 0;
    if (previous_) {
        changed = levels;
        for (size_t l = 0; l < levels; ++l)
            if (keys[l] != previousKeys_[l]) {
                changed = l;
                break;
            }
        for (size_t l = levels; l-- > changed;)
            Print(report_.groups[l].footer, *previous_);
    }
    for (size_t l = changed; l < levels; ++l) {
        if (report_.groups[l].newPage && !PageIsFresh())
            NewPage(row);
        Print(report_.groups[l].header, row);
    }
    masterScope_->Accumulate(masterValues_);
    if (report_.detail.forceNewPage && report_.detail.enabled && !PageIsFresh())
        NewPage(row);
    Print(report_.detail, row);
    PrintSubDetails(row);
    previous_ = std::move(row);
    previousKeys_ = std::move(keys);
    cursor->Next();
}

void Layout::PrintEnd()
{
    CheckStreamsEnd();
    const size_t levels = report_.groups.size();
    if (!pageOpen_)
        NewPage(Row{}); // an empty report that prints anyway
    if (previous_)
        for (size_t l = levels; l-- > 0;)
            Print(report_.groups[l].footer, *previous_);
    Print(report_.summary, previous_.value_or(Row{}));
    FinishPage(true);
    HandOver();
}

void Layout::StartSubDetails()
{
    Cursor* master = report_.GetCursor();
    for (size_t i = 0; i < report_.subDetails.size(); ++i) {
        const SubDetail& sub = report_.subDetails[i];
        auto rows = std::make_unique<SubDetailRows>();
        rows->masterKeys = KeyFields(sub.masterKey);
        rows->detailKeys = KeyFields(sub.detailKey);
        if (rows->masterKeys.size() != rows->detailKeys.size())
            throw text::Exception(QStringLiteral("The sub-detail %1 pairs %2 master keys with %3 detail keys")
                                      .arg(sub.name)
                                      .arg(rows->masterKeys.size())
                                      .arg(rows->detailKeys.size()));
        if (!rows->masterKeys.isEmpty()) {
            // Records read forward only show their order as they come.
            const bool mastersInOrder = master->ReadsForwardOnly() || master->OrderedBy(rows->masterKeys);
            rows->streamed = mastersInOrder && sub.cursor->ReadsForwardOnly() && sub.cursor->OrdersTextsByCodePoint();
            if (mastersInOrder && !rows->streamed)
                sub.cursor->ReadWhole();
            rows->merge = rows->streamed || (mastersInOrder && sub.cursor->OrderedBy(rows->detailKeys));
            if (rows->merge)
                sub.cursor->First();
            else
                IndexSubDetail(i, *rows);
        }
        subRows_.push_back(std::move(rows));
    }
}

void Layout::IndexSubDetail(size_t index, SubDetailRows& rows)
{
    Cursor& cursor = *report_.subDetails[index].cursor;
    rows.rowsOfKey.clear();
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        rows.rowsOfKey[IndexKey(KeyOf(cursor, rows.detailKeys))].push_back(Snapshot(cursor, subRead_[index]));
    rows.indexWhole = true;
}

void Layout::RecordMerged(SubDetailRows& rows, const Key& key)
{
    if (!rows.streamed)
        return;
    for (const QString& field : key) {
        rows.printedText += field;
        rows.printedEnds.push_back(rows.printedText.size());
    }
}

bool Layout::Merged(const SubDetailRows& rows, const Key& key) const
{
    const qsizetype fields = rows.masterKeys.size();
    const qsizetype count = qsizetype(rows.printedEnds.size()) / fields;
    auto keyAt = [&](qsizetype k) {
        Key stored;
        for (qsizetype f = k * fields; f < (k + 1) * fields; ++f) {
            const qsizetype begin = f > 0 ? rows.printedEnds[size_t(f - 1)] : 0;
            stored << rows.printedText.mid(begin, rows.printedEnds[size_t(f)] - begin);
        }
        return stored;
    };
    // The keys merged ascend (the merge stops at a record whose key comes below).
    qsizetype low = 0, high = count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const int order = CompareKeys(keyAt(middle), key);
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

void Layout::ReadRestOfStream(size_t index, SubDetailRows& rows, bool indexing, bool outOfOrder)
{
    const SubDetail& sub = report_.subDetails[index];
    Cursor& cursor = *sub.cursor;
    for (; !cursor.Eof(); cursor.Next()) {
        Key key = KeyOf(cursor, rows.detailKeys);
        // Rows before the first that comes out of order lie above every
        // record merged (the merge stopped below them).
        if (!outOfOrder && rows.haveRead && CompareKeys(key, rows.lastRead) < 0)
            outOfOrder = true;
        if (outOfOrder && Merged(rows, key))
            throw text::Exception(
                QStringLiteral("The rows of the sub-detail %1 are not in the order of its key %2: a row of %3 "
                               "comes after the record it belongs to was printed")
                    .arg(sub.dataName.isEmpty() ? sub.name : QStringLiteral("%1 (%2)").arg(sub.name, sub.dataName),
                         sub.detailKey, key.join(QStringLiteral(", "))));
        if (indexing)
            rows.rowsOfKey[IndexKey(key)].push_back(Snapshot(cursor, subRead_[index]));
        if (!outOfOrder) {
            rows.lastRead = std::move(key);
            rows.haveRead = true;
        }
    }
}

void Layout::PrintSubDetailRow(size_t index, const Row& master, const Row& detail, Row& last)
{
    Row row = master;
    for (auto it = detail.begin(); it != detail.end(); ++it)
        row.insert(it.key(), it.value());
    subScopes_[index]->Accumulate(row);
    Print(report_.subDetails[index].detail, row);
    last = std::move(row);
}

void Layout::PrintSubDetails(const Row& master)
{
    for (size_t i = 0; i < report_.subDetails.size(); ++i) {
        const SubDetail& sub = report_.subDetails[i];
        SubDetailRows& rows = *subRows_[i];
        Print(sub.header, master);
        Row last = master;
        if (rows.masterKeys.isEmpty()) {
            // No keys: the cursor follows the record (a linked detail).
            for (sub.cursor->First(); !sub.cursor->Eof(); sub.cursor->Next())
                PrintSubDetailRow(i, master, Snapshot(*sub.cursor, subRead_[i]), last);
            Print(sub.footer, last);
            continue;
        }
        Key key = KeyOf(master, rows.masterKeys);
        if ((rows.merge || !rows.indexWhole) && rows.haveLast && CompareKeys(key, rows.lastKey) < 0) {
            // The records are not in key order after all: an index from here on.
            if (rows.merge && rows.streamed)
                ReadRestOfStream(i, rows, false, false);
            rows.merge = false;
            rows.lastRows.clear();
            IndexSubDetail(i, rows);
        }
        if (rows.merge && (!rows.haveLast || CompareKeys(key, rows.lastKey) != 0)) {
            rows.lastRows.clear();
            bool outOfOrder = false;
            for (; !sub.cursor->Eof(); sub.cursor->Next()) {
                Key at = KeyOf(*sub.cursor, rows.detailKeys);
                if (rows.streamed) {
                    if (rows.haveRead && CompareKeys(at, rows.lastRead) < 0) {
                        outOfOrder = true;
                        break;
                    }
                    rows.lastRead = at;
                    rows.haveRead = true;
                }
                const int order = CompareKeys(at, key);
                if (order > 0)
                    break;
                if (order == 0)
                    rows.lastRows.push_back(Snapshot(*sub.cursor, subRead_[i]));
            }
            if (outOfOrder) {
                // This record's rows read so far, then the rest of the rows,
                // into an index; the records before it must have none there.
                rows.merge = false;
                rows.indexWhole = false;
                rows.rowsOfKey[IndexKey(key)] = std::move(rows.lastRows);
                rows.lastRows.clear();
                ReadRestOfStream(i, rows, true, true);
            } else {
                RecordMerged(rows, key);
            }
            rows.lastKey = key;
            rows.haveLast = true;
        } else if (!rows.merge) {
            rows.lastKey = key;
            rows.haveLast = true;
        }
        if (rows.merge) {
            for (const Row& detail : rows.lastRows)
                PrintSubDetailRow(i, master, detail, last);
        } else {
            const auto found = rows.rowsOfKey.constFind(IndexKey(key));
            if (found != rows.rowsOfKey.constEnd())
                for (const Row& detail : *found)
                    PrintSubDetailRow(i, master, detail, last);
        }
        Print(sub.footer, last);
    }
}

void Layout::CheckStreamsEnd()
{
    // Rows past the last record may still come out of order: one of a
    // record printed must not be left out unseen.
    for (size_t i = 0; i < subRows_.size(); ++i)
        if (subRows_[i]->merge && subRows_[i]->streamed)
            ReadRestOfStream(i, *subRows_[i], false, false);
}

void Layout::HandOver()
{
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    sink_.TakePage(page_, pageNumber_);
    // The primitives' room is kept for the next page.
    page_.primitives.clear();
}

void Layout::NewPage(const Row& row)
{
    if (pageOpen_) {
        FinishPage(false);
        HandOver();
    }
    const PageSetup& setup = report_.page;
    pageOpen_ = true;
    ++pageNumber_;
    page_.width = setup.PageWidth();
    page_.height = setup.PageHeight();
    bandsOnPage_ = 0;
    headerBandsOnPage_ = 0;
    column_ = 0;
    y_ = setup.topMargin;
    bottom_ = setup.PageHeight() - setup.bottomMargin;
    const Band& footer = report_.pageFooter;
    if (footer.enabled && !footer.IsEmpty())
        bottom_ -= footer.height;
    if (onPage_)
        onPage_(pageNumber_);
    const Band& header = report_.pageHeader;
    if (pageNumber_ > 1 || report_.headerOnFirstPage)
        Print(header, row);
    Print(report_.columnHeader, row);
    headerBandsOnPage_ = bandsOnPage_;
}

void Layout::FinishPage(bool last)
{
    const Band& footer = report_.pageFooter;
    if (last && !report_.footerOnLastPage)
        return;
    if (!footer.enabled || footer.IsEmpty())
        return;
    const PageSetup& setup = report_.page;
    Emit(footer, lastRow_, setup.PageHeight() - setup.bottomMargin - footer.height);
    ResetPrinted(footer);
}

void Layout::ResetPrinted(const Band& band)
{
    for (const Item& item : band.items)
        if (item.kind == ItemKind::Expression && ResetsAfterPrint(band, item))
            expressions_.at(&item)->Reset();
}

void Layout::Print(const Band& band, const Row& row)
{
    if (band.enabled && !band.IsEmpty()) {
        const bool pageBand = band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader;
        const bool across = &band == &report_.detail && report_.detailColumns > 1;
        if (across && column_ > 0) {
            // Beside the record before it, in the row that one began.
            Emit(band, row, y_ - band.height, column_ * report_.columnWidth);
            column_ = (column_ + 1) % report_.detailColumns;
            lastRow_ = row;
            ResetPrinted(band);
            return;
        }
        if (!pageBand)
            column_ = 0;
        // A band taller than what is left starts a page; one taller than a
        // whole page prints where it stands rather than loop.
        if (!pageBand && y_ + band.height > bottom_ + 1e-9 && !PageIsFresh())
            NewPage(row);
        Emit(band, row, y_);
        y_ += band.height;
        if (across)
            column_ = 1;
        if (!pageBand)
            lastRow_ = row;
    }
    ResetPrinted(band);
}

void Layout::Emit(const Band& band, const Row& row, double top, double shift)
{
    const double left = report_.page.leftMargin + shift;
    for (const Item& item : band.items) {
        Primitive p;
        p.rect = QRectF(left + item.rect.left, top + item.rect.top, item.rect.width, item.rect.height);
        p.font = item.font;
        p.alignment = item.alignment;
        p.penWidth = item.penWidth;
        p.itemName = item.name;
        p.textField = item.textField;
        if (item.kind == ItemKind::DataText) {
            p.field = item.field;
            p.freeText = item.FreeText();
        }
        p.bandKind = band.kind;
        p.bandName = band.name;
        p.bandOccurrence = bandsOnPage_;
        switch (item.kind) {
        case ItemKind::Line:
            p.kind = PrimitiveKind::Line;
            break;
        case ItemKind::Rectangle:
            p.kind = PrimitiveKind::Rectangle;
            break;
        case ItemKind::Image:
            p.kind = PrimitiveKind::Image;
            p.image = item.image;
            break;
        default:
            p.kind = PrimitiveKind::Text;
            p.text = TextOf(item, row);
        }
        page_.primitives.push_back(std::move(p));
    }
    ++bandsOnPage_;
}

QString Layout::TextOf(const Item& item, const Row& row) const
{
    switch (item.kind) {
    case ItemKind::Label:
        return item.caption;
    case ItemKind::DataText: {
        const auto keys = dataKeys_.constFind(&item);
        const QString key = keys != dataKeys_.constEnd() ? keys->first : item.field.toLower();
        if (item.mask.isEmpty()) {
            const auto shown = row.constFind(keys != dataKeys_.constEnd() ? keys->second : DisplayKey(item.field));
            if (shown != row.constEnd())
                return shown->toString();
        }
        return FormatValue(row.value(key), item.mask);
    }
    case ItemKind::Expression:
        return FormatValue(expressions_.at(&item)->Evaluate(row), item.mask);
    case ItemKind::SystemData:
        switch (item.system) {
        case SystemDataKind::Date:
            return item.caption + text::FormatDateTime(item.mask.isEmpty() ? QStringLiteral("mm/dd/yyyy") : item.mask,
                                                       when_.date());
        case SystemDataKind::Time:
            return item.caption + when_.time().toString(QStringLiteral("h:mm:ss AP"));
        case SystemDataKind::DateTime:
            return item.caption + text::FormatDateTime(QStringLiteral("mm/dd/yyyy"), when_.date())
                 + QLatin1Char(' ') + when_.time().toString(QStringLiteral("h:mm:ss AP"));
        case SystemDataKind::PageNumber:
            return item.caption + QString::number(pageNumber_);
        case SystemDataKind::ReportTitle:
            return item.caption + report_.title;
        }
        break;
    default:
        break;
    }
    return {};
}

} // namespace report
