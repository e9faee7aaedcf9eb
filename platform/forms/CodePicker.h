#pragma once
// The code picker: a read-only code box (de...) beside a list-only drop-down
// (dc...) of a code table's descriptions. Choosing a description puts its
// code into the box; the code shown is what the form reads and stores. A
// code put into the box by the program shows its description.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;

namespace db {
class DataSet;
}

namespace forms {

class CodePicker : public QObject {
    Q_OBJECT
public:
    // CODEBOX is an Edit or a DBEdit (then the code goes into its field).
    // The picker lives as long as LIST.
    CodePicker(QLineEdit* codeBox, QComboBox* list, db::DataSet& codeTable, const QString& codeField,
               const QString& descriptionField);

    // Fills the list from the code table's rows as they are now and shows
    // the description of the code in the box (read when the picker is made).
    void Reload();
    // Each time its form is shown: the rows as they are now, the code in the
    // box kept, and the list showing a description only if it showed one.
    void ReadAgain();
    db::DataSet& CodeTable() const { return codeTable_; }
    QString Code() const;
    QStringList Descriptions() const { return descriptions_; }
    // The codes of the list, in its order, and the box they go into.
    QStringList Codes() const { return codes_; }
    QLineEdit* CodeBox() const { return codeBox_; }
    // What a user's choice of a description does.
    void Choose(int index);
    void Choose(const QString& description);

    // After a choice has filled the box.
    std::function<void()> OnChange;

private:
    void ShowDescription();

    QLineEdit* codeBox_;
    QComboBox* list_;
    db::DataSet& codeTable_;
    QString codeField_;
    QString descriptionField_;
    QStringList codes_;
    QStringList descriptions_;
    bool syncing_ = false;
};

} // namespace forms
