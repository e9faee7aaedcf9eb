/*
 * Parses a formula once into a flat list of nodes and computes it as often as needed. The parser
 * descends by precedence, Sum over Product over Unary over Primary, and a node names its operands
 * by index. Aggregates keep their running sum and count in their own nodes: Accumulate adds a
 * record, Evaluate reads the totals so far together with the row it is given, and Reset clears
 * them for the next group. Bind must come before Accumulate with values by place, since it tells
 * the fields inside aggregates where to look.
 */
#include "platform/report/Expression.h"

#include "platform/text/Exception.h"

#include <algorithm>

namespace report {

// Recursive descent over the text, with pos_ as the one reading position. inAggregate is passed
// down through the levels so that a field knows it belongs to a SUM or AVERAGE and a nested
// aggregate is refused.
class Expression::Parser {
public:
    Parser(Expression& e, const QString& text) : e_(e), s_(text) {}

    int Parse()
    {
        int node = Sum(false);
        Skip();
        // Sum stops at the first character it cannot use, so leftovers are refused here: in "A B"
        // the field A parses and B would otherwise be ignored.
        if (pos_ < s_.size())
            Fail(QStringLiteral("unexpected '%1'").arg(s_.mid(pos_)));
        return node;
    }

private:
    [[noreturn]] void Fail(const QString& why) const
    {
        throw text::Exception(QStringLiteral("Invalid expression '%1': %2").arg(s_, why));
    }
    void Skip()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    bool Eat(QChar c)
    {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Gives an index, not a pointer, because adding later nodes may move the vector's contents.
    int Add(Node n)
    {
        e_.nodes_.push_back(std::move(n));
        return int(e_.nodes_.size()) - 1;
    }
    int Binary(Op op, int l, int r)
    {
        Node n;
        n.op = op;
        n.left = l;
        n.right = r;
        return Add(n);
    }
    int Sum(bool inAggregate)
    {
        int node = Product(inAggregate);
        // The loop makes operators group from the left: 8-3-2 becomes (8-3)-2, which is 3.
        for (;;) {
            if (Eat(QLatin1Char('+')))
                node = Binary(Op::Add, node, Product(inAggregate));
            else if (Eat(QLatin1Char('-')))
                node = Binary(Op::Subtract, node, Product(inAggregate));
            else
                return node;
        }
    }
    int Product(bool inAggregate)
    {
        int node = Unary(inAggregate);
        for (;;) {
            if (Eat(QLatin1Char('*')))
                node = Binary(Op::Multiply, node, Unary(inAggregate));
            else if (Eat(QLatin1Char('/')))
                node = Binary(Op::Divide, node, Unary(inAggregate));
            else
                return node;
        }
    }
    // A sign binds tighter than * and / and may be repeated: --5 is 5 and 2*-3 is -6.
    int Unary(bool inAggregate)
    {
        if (Eat(QLatin1Char('-')))
            return Binary(Op::Negate, Unary(inAggregate), -1);
        if (Eat(QLatin1Char('+')))
            return Unary(inAggregate);
        return Primary(inAggregate);
    }
    static bool IsNameChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('.');
    }
    int Primary(bool inAggregate)
    {
        Skip();
        if (pos_ >= s_.size())
            Fail(QStringLiteral("a value is missing at the end"));
        if (Eat(QLatin1Char('('))) {
            int node = Sum(inAggregate);
            if (!Eat(QLatin1Char(')')))
                Fail(QStringLiteral("')' expected"));
            return node;
        }
        const QChar c = s_[pos_];
        if (c.isDigit() || c == QLatin1Char('.')) {
            int start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
                ++pos_;
            bool ok = false;
            Node n;
            n.number = s_.mid(start, pos_ - start).toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("'%1' is not a number").arg(s_.mid(start, pos_ - start)));
            return Add(n);
        }
        if (!(c.isLetter() || c == QLatin1Char('_')))
            Fail(QStringLiteral("unexpected '%1'").arg(c));
        int start = pos_;
        while (pos_ < s_.size() && IsNameChar(s_[pos_]))
            ++pos_;
        const QString name = s_.mid(start, pos_ - start).toUpper();
        // Looks past spaces for a parenthesis without consuming it. SUM, AVERAGE and MAX are
        // functions only when one follows, so fields of those names can still be read; COUNT is
        // the aggregate with or without "()".
        const bool call = (Skip(), pos_ < s_.size() && s_[pos_] == QLatin1Char('('));
        if (name == QLatin1String("COUNT")) {
            if (call && (Eat(QLatin1Char('(')), !Eat(QLatin1Char(')'))))
                Fail(QStringLiteral("COUNT takes no argument"));
            return Aggregate(Op::Count, -1, inAggregate);
        }
        if (call && (name == QLatin1String("SUM") || name == QLatin1String("AVERAGE"))) {
            if (inAggregate)
                Fail(QStringLiteral("an aggregate cannot hold another"));
            Eat(QLatin1Char('('));
            int arg = Sum(true);
            if (!Eat(QLatin1Char(')')))
                Fail(QStringLiteral("')' expected"));
            return Aggregate(name == QLatin1String("SUM") ? Op::Sum : Op::Average, arg, inAggregate);
        }
        if (call && name == QLatin1String("MAX")) {
            Eat(QLatin1Char('('));
            int first = Sum(inAggregate);
            if (!Eat(QLatin1Char(',')))
                Fail(QStringLiteral("MAX takes two values"));
            int second = Sum(inAggregate);
            if (!Eat(QLatin1Char(')')))
                Fail(QStringLiteral("')' expected"));
            return Binary(Op::Max, first, second);
        }
        if (call)
            Fail(QStringLiteral("unknown function %1").arg(name));
        Node n;
        n.op = Op::Field;
        // Stored in lower case whatever the text used; Bind compares it exactly, so the names
        // given to Bind must be in lower case too.
        n.field = name.toLower();
        n.inAggregate = inAggregate;
        return Add(n);
    }
    int Aggregate(Op op, int arg, bool inAggregate)
    {
        if (inAggregate)
            Fail(QStringLiteral("an aggregate cannot hold another"));
        e_.hasAggregates_ = true;
        Node n;
        n.op = op;
        n.left = arg;
        return Add(n);
    }

    Expression& e_;
    const QString& s_;
    int pos_ = 0;
};

Expression::Expression(const QString& text) : text_(text)
{
    if (text.trimmed().isEmpty())
        throw text::Exception(QStringLiteral("Invalid expression '%1': it is empty").arg(text));
    root_ = Parser(*this, text_).Parse();
}

namespace {

// The value of a field in a record held by name; null when it has none.
struct ByName {
    const Row& row;
    const QVariant* operator()(const QString& field, int) const
    {
        const auto found = row.constFind(field);
        return found == row.constEnd() ? nullptr : &*found;
    }
};

// The value of a bound field in a record held by place.
struct ByPlace {
    const std::vector<QVariant>& values;
    const QVariant* operator()(const QString&, int place) const
    {
        return place >= 0 && size_t(place) < values.size() ? &values[size_t(place)] : nullptr;
    }
};

} // namespace

QVariant Expression::Evaluate(const Row& row) const { return Eval(root_, row); }

// Handles the top node. A formula that is just a field gives the field's value untouched, so
// texts, dates and nulls survive; COUNT alone gives a whole number, and the rest is computed as a
// double.
QVariant Expression::Eval(int index, const Row& row) const
{
    const Node& n = nodes_[size_t(index)];
    switch (n.op) {
    case Op::Field:
        return row.value(n.field);
    case Op::Count:
        return QVariant::fromValue<qint64>(n.count);
    default:
        return Number(index, ByName{row});
    }
}

template <class Value>
double Expression::Number(int index, const Value& value) const
{
    const Node& n = nodes_[size_t(index)];
    switch (n.op) {
    case Op::Number:
        return n.number;
    case Op::Field: {
        const QVariant* v = value(n.field, n.place);
        return v ? v->toDouble() : 0.0;
    }
    case Op::Sum:
        return n.sum;
    case Op::Average:
        return n.count == 0 ? 0.0 : n.sum / double(n.count);
    case Op::Count:
        return double(n.count);
    case Op::Negate:
        return -Number(n.left, value);
    case Op::Add:
        return Number(n.left, value) + Number(n.right, value);
    case Op::Subtract:
        return Number(n.left, value) - Number(n.right, value);
    case Op::Multiply:
        return Number(n.left, value) * Number(n.right, value);
    case Op::Max:
        return std::max(Number(n.left, value), Number(n.right, value));
    case Op::Divide: {
        const double d = Number(n.right, value);
        // Division by zero gives 0 rather than infinity, so a ratio over an empty group still
        // yields an ordinary number.
        return d == 0 ? 0.0 : Number(n.left, value) / d;
    }
    }
    return 0;
}

// Walks the list rather than the tree, since an aggregate is a node of its own wherever it stands:
// for SUM(A)/COUNT one pass updates both.
template <class Value>
void Expression::Tally(const Value& value)
{
    for (Node& n : nodes_) {
        switch (n.op) {
        case Op::Count:
            ++n.count;
            break;
        case Op::Sum:
        case Op::Average: {
            // A null value is no value: it does not count towards an average.
            const Node& arg = nodes_[size_t(n.left)];
            if (arg.op == Op::Field) {
                // The field's value looked up once, for its test and its sum.
                const QVariant* v = value(arg.field, arg.place);
                // Leaves before the count is raised: for A holding 4, null and 8, AVERAGE(A) is
                // 12/2 = 6, not 12/3 = 4.
                if (!v || v->isNull())
                    break;
                n.sum += v->toDouble();
            } else {
                n.sum += Number(n.left, value);
            }
            ++n.count;
            break;
        }
        default:
            break;
        }
    }
}

void Expression::Accumulate(const Row& row) { Tally(ByName{row}); }

void Expression::Accumulate(const std::vector<QVariant>& values) { Tally(ByPlace{values}); }

void Expression::Bind(const QStringList& places)
{
    for (Node& n : nodes_) {
        // Fields outside aggregates need no place: Evaluate reads them by name from its row.
        if (n.op != Op::Field || !n.inAggregate)
            continue;
        n.place = int(places.indexOf(n.field));
        if (n.place < 0)
            throw text::Exception(
                QStringLiteral("Invalid expression '%1': the field %2 is not read").arg(text_, n.field));
    }
}

void Expression::Reset()
{
    // Places set by Bind stay, so a new group needs no new Bind.
    for (Node& n : nodes_) {
        n.sum = 0;
        n.count = 0;
    }
}

QStringList Expression::FieldNames() const
{
    QStringList names;
    for (const Node& n : nodes_)
        if (n.op == Op::Field && !names.contains(n.field))
            names << n.field;
    return names;
}

// Leaves out fields that occur only inside aggregates: SUM(A)/B gives just b here, while
// FieldNames gives a and b. A field used both ways has a node for each use and so is still listed.
QStringList Expression::RecordFieldNames() const
{
    QStringList names;
    for (const Node& n : nodes_)
        if (n.op == Op::Field && !n.inAggregate && !names.contains(n.field))
            names << n.field;
    return names;
}

} // namespace report
