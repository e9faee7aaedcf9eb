// Every form of service as a new clerk meets it: typing goes into its first
// entry box (never OK or Cancel, never a read-only box), no label, caption
// or button text is cut off at the form's font, every figure, date, code or
// year box shows its longest value whole, and the form fits a 1024x768 screen. Each command is run from the main window; every form it
// shows is looked at, then left the way a user leaves it.
#include "LoanRecordTest.h"

#include "shared/SetupDerived.h"
#include "shared/LOGIN.h"
#include "shared/LoanData.h"
#include "walk/MenuWalk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <map>

namespace {

// What the clerk sees of one form.
struct Look {
    QString focus;       // the widget typing goes to
    bool focusTakesEntry = false;
    QStringList cutOff;  // texts that do not fit their widget
    QStringList narrow;  // boxes narrower than their longest value
    QSize size;
};

// Lays a hidden form out as showing it would: every layout, outermost first.
// A scrolling area holds its boxes at their own size, or larger.
void LayOut(QWidget& form) {
    form.ensurePolished();
    if (form.layout()) form.layout()->activate();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        w->ensurePolished();
        if (w->layout()) w->layout()->activate();
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget()) {
            QWidget* inner = area->widget();
            inner->resize(inner->sizeHint().expandedTo(inner->minimumSize()).expandedTo(area->viewport()->size()));
            if (inner->layout()) inner->layout()->activate();
        }
    }
}

// A text cut off: wider, at the widget's own font, than the room the widget
// gives it. Boxes inside a scroll area count by the area's inner width.
bool CutOff(const QWidget& w, const QString& text, int padding) {
    if (text.isEmpty()) return false;
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return w.fontMetrics().size(0, shown).width() + padding > w.contentsRect().width();
}

Look LookAt(forms::Form& f) {
    LayOut(f);
    Look look;
    QWidget* focus = f.focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    look.focus = focus ? focus->objectName() : QString();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) look.focusTakesEntry = !line->isReadOnly();
    if (qobject_cast<QComboBox*>(focus)) look.focusTakesEntry = true;
    look.size = f.size();
    look.narrow = walk::NarrowBoxes(f);
    for (QLabel* label : f.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&f) || label->wordWrap() || label->objectName().startsWith("dl")) continue;
        if (CutOff(*label, label->text(), 0)) look.cutOff << label->objectName() + ": " + label->text();
    }
    for (QAbstractButton* button : f.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&f)) continue;
        const int padding = qobject_cast<QCheckBox*>(button) ? 20 : 6;  // the tick box, the bevel
        if (CutOff(*button, button->text(), padding))
            look.cutOff << button->objectName() + ": " + button->text();
    }
    return look;
}

class EveryForm : public LoanRecordTest {
protected:
    void SetUp() override {
        LoanRecordTest::SetUp();
        vars.CurrentSecurityCode = "4";
        // Two loans of one borrower (one tax number, one last name): the
        // pickers come up too.
        for (const char* number : {"1001", "1002"}) {
            loanrecord::NewLoan loan(app.Clock.Today());
            loan.loan = number;
            loan.boxes = {{"deLoanTypeCode", "11"},      {"deCountryCode", "US"},
                          {"dePaymentFrequencyCode", "M"}, {"deAmortizationCode", "S"},
                          {"deRateTypeCode", "F"},       {"deRateIndexCode", "1"},
                          {"deBorrowerTypeCode", "N"},   {"dcStatementIndicator", "Y"},
                          {"deFirstName", "ANN"},        {"deLastName", "SMITH"}};
            loan.noteAmount = 10000;
            loan.noteRate = 12;
            loan.noteDate = {2024, 1, 15};
            loan.maturityTerm = 36;
            loan.maturityDate = {2027, 1, 15};
            loan.payment = 332.14;
            loan.employeeID = "ADMIN";
            loanrecord::CallLoanSetup(dm().spLoanSetup, loan);
            Db().ExecSQL("update LOANS set SOCIALSECURITY = ? where LOAN = ?", {"123-45-6789", number});
        }
    }

    // Looks at the next form, which must be NAME, then does STEP on it.
    void See(const QString& name, Step step = {}) {
        Then(name, [this, name, step = std::move(step)](forms::Form& f) {
            looks[name] = LookAt(f);
            if (step) step(f);
        });
    }
    // A selection dialog: looked at, then the loan searched by number.
    void Search(const QString& dialog, const QString& box = "deLoan", const QString& text = "1001") {
        See(dialog, [box, text](forms::Form& f) {
            Type(f, box, text);
            Press(f, "OKBtn");
        });
    }
    // A selection dialog the user leaves.
    void Leave(const QString& dialog) {
        Then(dialog, [](forms::Form& f) { Press(f, "CancelBtn"); });
    }

    std::map<QString, Look> looks;
};

TEST_F(EveryForm, OpensOnItsFirstEntryBoxAndShowsEveryLabelWholeOnA1024By768Screen) {
    // The login window, before the main window.
    {
        TfmLogin login(app, dm(), vars);
        Then("fmLogin", [this](forms::Form& f) { looks["fmLogin"] = LookAt(f); });
        login.ShowModal();
    }

    See("fmSETUPADD");
    Run("AddNewBorrowerInformation1");
    Search("fmSETUPDIALOG");
    See("fmSETUP");
    Run("ModifyExistingBorrowerInformation1");
    Search("fmBALANCESDIALOG");
    See("fmBALANCES");
    Run("LoanInformation1");
    Search("fmPAYMENTSDIALOG");
    See("fmPAYMENT");
    Leave("fmPAYMENTSDIALOG");
    Run("CustomerPayments1");
    // The pickers: several loans for one last name, for one tax number.
    Search("fmSETUPDIALOG", "deLastName", "smi");
    See("fmSEARCHGRID");
    Run("ModifyExistingBorrowerInformation1");
    Search("fmSETUPDIALOG", "deSocialSecurity", "123456789");
    See("fmBORROWERGRID");
    Run("ModifyExistingBorrowerInformation1");
    for (const auto& [command, form] : {std::pair{"Daily1", "fmDAILY"}, {"Monthend1", "fmMONTHLY"},
                                         {"Yearend1", "fmYEARLY"}}) {
        See(form);
        Run(command);
    }
    const std::pair<const char*, const char*> tables[] = {
        {"Accounts", "ACCOUNTS"},   {"Appraisers", "APPRAISERS"}, {"Branches", "BRANCHS"},
        {"Brokers", "BROKERS"},     {"Companies", "COMPANYS"},    {"Counties", "COUNTYS"},
        {"Employees", "EMPLOYEES"}, {"InterestRates", "RATES"},   {"Investors", "INVESTORS"},
        {"LoanReps", "LOANREPS"},   {"LoanTypes", "LOANTYPE"},    {"Transactions", "TRANSACTIONS"},
    };
    for (const auto& [item, name] : tables) {
        See(QString("fm") + name + "ADD");
        Run(QString("AddNew") + item + "1");
        See(QString("fm") + name);
        Run(QString("ModifyExisting") + item + "1");
    }
    See("AboutBox");
    Run("About1");
    See("PrinterSetupDialog");
    Run("Printersetup1");
    EXPECT_TRUE(script.empty());

    // The box each form opens on: its first entry box in tab order.
    std::map<QString, QString> firstEntry = {
        {"fmLogin", "deEmployeeID"},
        {"fmSETUPADD", "deLoan"},
        {"fmSETUPDIALOG", "deLoan"},
        {"fmSETUP", "deSocialSecurity"},
        {"fmBALANCESDIALOG", "deLoan"},
        {"fmBALANCES", "deFIRSTNAME"},  // after the loan number, which is read-only
        {"fmPAYMENTSDIALOG", "deLoan"},
        {"fmPAYMENT", "deTotalAmount"},
        {"fmSEARCHGRID", "DBGrid"},
        {"fmBORROWERGRID", "DBGrid"},
        {"fmDAILY", "deProcessDay"},
        {"fmMONTHLY", "deMonth"},
        {"fmYEARLY", "deYear"},
        {"AboutBox", ""},            // its OK button only: nothing is typed there
        {"PrinterSetupDialog", ""},  // the printer's own dialog comes up in its place
    };
    for (const auto& [form, look] : looks) {
        SCOPED_TRACE(form.toStdString());
        const auto expected = firstEntry.find(form);
        if (expected != firstEntry.end())
            EXPECT_EQ(look.focus, expected->second);
        else  // the reference tables' forms: their first box, which takes an entry
            EXPECT_TRUE(look.focusTakesEntry) << look.focus.toStdString();
        EXPECT_FALSE(look.focus.endsWith("Btn") || look.focus.startsWith("BitBtn")) << look.focus.toStdString();
        EXPECT_TRUE(look.cutOff.isEmpty()) << look.cutOff.join("; ").toStdString();
        EXPECT_TRUE(look.narrow.isEmpty()) << look.narrow.join("; ").toStdString();
        // The client area and a title bar on a 1024x768 screen.
        EXPECT_LE(look.size.width(), 1024);
        EXPECT_LE(look.size.height() + 30, 768);
    }
    EXPECT_EQ(looks.size(), 14u + 24u + 1u) << "forms looked at";
}

// The main window's speed buttons show their whole captions, on two lines
// where one is too short.
TEST_F(EveryForm, TheSpeedButtonsShowTheirWholeCaptions) {
    int buttons = 0;
    for (QAbstractButton* button : menu->findChildren<QAbstractButton*>()) {
        if (!button->objectName().startsWith("SpeedButton")) continue;
        ++buttons;
        const QRect room = button->rect().adjusted(3, 3, -3, -3);
        const QRect needed =
            button->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        EXPECT_TRUE(room.contains(needed)) << button->objectName().toStdString() << ": "
                                           << button->text().toStdString();
    }
    EXPECT_EQ(buttons, 8);
}

} // namespace
