#pragma once
// The company picker of the interface dialogs: the read-only code box
// deCompanyCode, bound to the companies' current row, beside the list
// dcCompanyName of their names (20 rows, 250 pixels wide). Picking a name
// moves the companies' table to that company, so the box shows its code.
#include <QString>

class QWidget;

namespace db {
class DataSource;
class Table;
}
namespace forms {
class DBEdit;
class DBLookupComboBox;
}

namespace interfaces {

// A company code as the file names carry it: blanks dropped, any other
// character that is not an ASCII letter or digit written "_", so no code
// can name another folder or file.
QString CompanyFileCode(const QString& code);

class CompanyPicker {
public:
    // COMPANIES (table COMPANYS, open) and SOURCE, its data source; the
    // boxes are made on PARENT.
    CompanyPicker(QWidget* parent, db::Table& companies, db::DataSource& source);

    forms::DBEdit* deCompanyCode = nullptr;
    forms::DBLookupComboBox* dcCompanyName = nullptr;

    // Preselects the company of CODE: the table moves to it when it exists;
    // otherwise the box shows CODE and no name is chosen.
    void SetCompanyCode(const QString& code);
    // What the code box shows, cut to the code's 6 characters.
    QString CompanyCode() const;

private:
    void Picked();

    db::Table& companies_;
};

} // namespace interfaces
