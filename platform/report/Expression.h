#pragma once
// The expressions of expression items and group keys: numbers, field names
// (letters, digits, "_", "$", "."), + - * / and parentheses, MAX(a, b), and
// the aggregates SUM(x), AVERAGE(x) and COUNT over the records seen since the
// last Reset(). Names of functions and fields match regardless of case.
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report {

// One record: lower-case field name -> value.
using Row = QHash<QString, QVariant>;

class Expression {
public:
    // Throws text::Exception "Invalid expression 'TEXT': why" on text it cannot read.
    explicit Expression(const QString& text);

    // A lone field gives its value as it is; arithmetic gives a double (null
    // counts as 0, division by 0 gives 0); an aggregate its running value.
    QVariant Evaluate(const Row& row) const;
    // Counts the record into every aggregate.
    void Accumulate(const Row& row);
    // Binds the fields the aggregates read to places in a record held as a
    // list of values (PLACES: lower-case names, each at its index), so that
    // Accumulate(VALUES) reaches them by place, with no look-up by name.
    // Throws text::Exception when an aggregate reads a field PLACES lacks.
    void Bind(const QStringList& places);
    // VALUES in the order of PLACES given to Bind.
    void Accumulate(const std::vector<QVariant>& values);
    void Reset();

    bool HasAggregates() const { return hasAggregates_; }
    // The fields the expression reads.
    QStringList FieldNames() const;
    // The fields it reads from the record itself, outside any aggregate.
    QStringList RecordFieldNames() const;
    const QString& Text() const { return text_; }

private:
    enum class Op { Number, Field, Sum, Average, Count, Negate, Add, Subtract, Multiply, Divide, Max };
    struct Node {
        Op op = Op::Number;
        double number = 0;
        QString field; // lower case
        int place = -1; // the field's place, once bound
        bool inAggregate = false;
        int left = -1;
        int right = -1;
        double sum = 0;
        qint64 count = 0;
    };
    class Parser;

    QVariant Eval(int node, const Row& row) const;
    // VALUE(field node) gives a pointer to the field's value, or null when
    // the record has none.
    template <class Value>
    double Number(int node, const Value& value) const;
    template <class Value>
    void Tally(const Value& value);

    QString text_;
    std::vector<Node> nodes_;
    int root_ = -1;
    bool hasAggregates_ = false;
};

} // namespace report
