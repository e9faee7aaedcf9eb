/*
 * Lets the user choose a company by name and read its code, and reduces a code to characters fit
 * for a file name. The list and the code box share one data source, so the table's current row
 * links them: a pick moves the table and the box follows. CompanyCode reads the box, not the
 * table, so a code that SetCompanyCode did not find is still returned.
 */
#include "interfaces/common/CompanyPicker.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/forms/DBEdit.h"
#include "platform/forms/DBLookupComboBox.h"

namespace interfaces {

QString CompanyFileCode(const QString& code)
{
    QString out;
    for (const QChar c : code) {
        if (c == QLatin1Char(' ')) continue;
        // The ranges are spelled out because QChar's own letter test also accepts letters such as
        // "é"; "AB 1/é" gives "AB1__".
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        out += plain ? c : QLatin1Char('_');
    }
    return out;
}

CompanyPicker::CompanyPicker(QWidget* parent, db::Table& companies, db::DataSource& source)
    : companies_(companies)
{
    if (!companies_.Active()) companies_.Open();
    deCompanyCode = new forms::DBEdit(parent, QStringLiteral("deCompanyCode"), &source, QStringLiteral("COMPANYCODE"));
    deCompanyCode->setReadOnly(true);
    dcCompanyName = new forms::DBLookupComboBox(parent, QStringLiteral("dcCompanyName"));
    dcCompanyName->SetListSource(&source);
    dcCompanyName->SetKeyField(QStringLiteral("COMPANYCODE"));
    dcCompanyName->SetListField(QStringLiteral("COMPANYNAME"));
    dcCompanyName->setMaxVisibleItems(20);
    dcCompanyName->setFixedWidth(250);
    dcCompanyName->OnClick = [this] { Picked(); };
}

void CompanyPicker::Picked()
{
    const QVariant key = dcCompanyName->KeyValue();
    // With no key there is nothing to look for, and the table stays on its row.
    if (!key.isNull()) companies_.Locate(QStringLiteral("COMPANYCODE"), {key});
}

void CompanyPicker::SetCompanyCode(const QString& code)
{
    if (companies_.Locate(QStringLiteral("COMPANYCODE"), {code})) {
        dcCompanyName->SetKeyValue(code);
    } else {
        dcCompanyName->setCurrentIndex(-1);
        deCompanyCode->setText(code);
    }
}

QString CompanyPicker::CompanyCode() const { return deCompanyCode->text().left(6); }

} // namespace interfaces
