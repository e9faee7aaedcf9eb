#pragma once
// The directories: one line per appraiser, borrower, branch, broker,
// company, employee, investor or loan rep, with their phones as stored.
// TrfDirectoryReport is the one directory form; each directory is its
// description (table, selection, order, columns, title) and a thin class.
// Rows whose identifier is six blanks are left out where the description
// says so; names print as their three stored fields side by side, except
// the borrowers' CUSTOMERNAME with the middle initial. No totals.
#include "shared/FamilyReport.h"

class TdmLOANS;

namespace reports {

struct DirectoryDescription {
    // The title, the select list, the table, the order and, where rows of six
    // blanks are left out, the condition "ID <> :ID".
    ReportFamily query;
    bool borrowerName = false;     // CUSTOMERNAME (45) with the middle initial
    std::vector<Column> columns;
    Column secondLine;             // a field printed below the first line (the investor's COMPANY)
};

} // namespace reports

class TrfDirectoryReport : public TrfFamilyReport {
    Q_OBJECT
public:
    TrfDirectoryReport(const reports::DirectoryDescription& description, forms::Application& app,
                       TdmLOANS& dm, QWidget* parent);

    // The create handler: the query closed if open and opened again.
    void FormCreate();
};

class TrfDIRECTORIES01 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES01(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES02 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES02(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES03 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES03(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES04 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES04(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES05 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES05(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES06 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES06(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES07 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES07(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
class TrfDIRECTORIES08 : public TrfDirectoryReport {
    Q_OBJECT
public:
    TrfDIRECTORIES08(forms::Application& app, TdmLOANS& dm, QWidget* parent = nullptr);
};
