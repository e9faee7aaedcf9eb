// The New Loan form with the keyboard and the mouse, as a clerk meets it on
// a real 1280 x 1024 screen (under Xvfb; the suite skips on the offscreen
// platform): where the focus starts, where it goes after a refusal, the view
// following Tab, the wheel over a list without the focus, Esc with and
// without typed entries, and the scroll area growing with the window.
#include "LoanRecordTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace {

void Settle(int ms = 50) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Shows the form on the screen and waits until it has the keyboard.
void Raise(forms::Form& f) {
    f.show();
    f.activateWindow();
    QElapsedTimer t;
    t.start();
    while (!f.isActiveWindow() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    Settle();
}

void Key(int key, const QString& text = {}) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : to, &release);
    Settle(10);
}

void Typed(const QString& text) {
    for (QChar c : text) Key(c.toUpper().unicode(), QString(c));
}

QString Focused(forms::Form& f) { return f.focusWidget() ? f.focusWidget()->objectName() : QString(); }

// Whether BOX lies whole inside the visible part of the scrolling area.
bool InView(forms::Form& f, const char* box) {
    auto* area = forms::Find<QScrollArea>(f, "paTopScroll");
    QWidget* w = forms::Find<QWidget>(f, box);
    const QRect at(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    return area->viewport()->rect().contains(at);
}

class NewLoanKeyboard : public LoanRecordTest {
public:
    // For the cases' steps.
    using TablesTest::boxes;
    using TablesTest::fresh;
    using TablesTest::vars;

protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real screen (Xvfb at 1280 x 1024)";
        LoanRecordTest::SetUp();
    }
    void Add() { menu->RunCommand("AddNewBorrowerInformation1"); }
};

struct Case {
    const char* what;
    bool automaticNumbers;
    // What the clerk does on the shown form and what must hold then; the
    // form is left by Cancel unless the step closed it.
    std::function<void(NewLoanKeyboard&, forms::Form&)> step;
    std::function<void(NewLoanKeyboard&)> after = {};
};

TEST_F(NewLoanKeyboard, FocusScrollingWheelAndEscAsAClerkMeetsThem) {
    const Case cases[] = {
        {"first focus, loan numbers typed", false,
         [](NewLoanKeyboard&, forms::Form& f) {
             EXPECT_EQ(Focused(f), "deLoan");
             EXPECT_EQ(f.size(), QSize(1000, 700));
         }},
        {"first focus, loan numbers automatic", true,
         [](NewLoanKeyboard&, forms::Form& f) { EXPECT_EQ(Focused(f), "deSocialSecurity"); }},
        {"Tab to a box below the view brings it in", false,
         [](NewLoanKeyboard&, forms::Form& f) {
             f.resize(1000, 400);  // the lower boxes out of view
             Settle();
             EXPECT_FALSE(InView(f, "deTaxPaymentAmount"));
             QWidget* tax = forms::Find<QWidget>(f, "deTaxPaymentAmount");
             QWidget* before = tax->previousInFocusChain();
             while (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled()) before = before->previousInFocusChain();
             before->setFocus(Qt::MouseFocusReason);
             Settle();
             Key(Qt::Key_Tab);
             Settle();
             EXPECT_EQ(Focused(f), "deTaxPaymentAmount");
             EXPECT_TRUE(InView(f, "deTaxPaymentAmount"));
         }},
        {"the wheel over a list without the focus leaves its choice", false,
         [](NewLoanKeyboard&, forms::Form& f) {
             auto* list = forms::Find<QComboBox>(f, "dcLoanTypeDescription");
             const int index = list->currentIndex();
             ASSERT_FALSE(list->hasFocus());
             for (int turn : {-120, 120, -120}) {
                 QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, turn),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(list, &wheel);
             }
             Settle();
             EXPECT_EQ(list->currentIndex(), index);
             EXPECT_EQ(forms::Find<QLineEdit>(f, "deLoanTypeCode")->text().trimmed(), "11");
             EXPECT_FALSE(list->hasFocus());
         }},
        {"Esc after typing asks; No keeps the name, Yes cancels", false,
         [](NewLoanKeyboard& t, forms::Form& f) {
             forms::Find<QWidget>(f, "deLastName")->setFocus(Qt::MouseFocusReason);
             Settle();
             Typed("Smith");
             t.boxes.QueueAnswer(forms::mrNo);
             Key(Qt::Key_Escape);
             ASSERT_EQ(t.boxes.Count(), 1);
             EXPECT_EQ(t.boxes.Last().text, "Discard the entries typed in Add New Borrower Information?");
             EXPECT_FALSE(f.ModalEnded());
             EXPECT_EQ(forms::Find<QLineEdit>(f, "deLastName")->text(), "Smith");
             EXPECT_EQ(Focused(f), "deLastName");
             t.boxes.QueueAnswer(forms::mrYes);
             Key(Qt::Key_Escape);
             EXPECT_EQ(t.boxes.Count(), 2);
             EXPECT_TRUE(f.ModalEnded());
         },
         [](NewLoanKeyboard& t) {
             EXPECT_EQ(t.vars.EntryCancelled, 1);
             EXPECT_EQ(t.fresh.Count("LOANS"), 0);
         }},
        {"Esc on an untouched form closes it at once", false,
         [](NewLoanKeyboard& t, forms::Form& f) {
             Key(Qt::Key_Escape);
             EXPECT_EQ(t.boxes.Count(), 0);
             EXPECT_TRUE(f.ModalEnded());
         }},
        {"a bigger window grows the scroll area", false,
         [](NewLoanKeyboard&, forms::Form& f) {
             auto* area = forms::Find<QScrollArea>(f, "paTopScroll");
             const int before = area->height();
             f.resize(1280, 1000);
             Settle(100);
             EXPECT_GT(area->height(), before + 250);
             // The area reaches down to the buttons' panel (its border aside).
             const int below = area->mapTo(&f, QPoint(0, area->height())).y();
             EXPECT_LE(std::abs(below + forms::Find<QWidget>(f, "paBottom")->height() - f.height()), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        vars.AutomaticLoanNumbers = c.automaticNumbers;
        Then("fmSETUPADD", [&](forms::Form& f) {
            Raise(f);
            c.step(*this, f);
            if (!f.ModalEnded()) Press(f, "BitBtn2");
            f.hide();
        });
        Add();
        if (c.after) c.after(*this);
    }
}

// After "Invalid State Code" the form comes back with the focus in the state
// box, scrolled into view; after an unreadable amount, in the amount box.
TEST_F(NewLoanKeyboard, ARefusedEntryBringsTheFormBackOnItsBox) {
    struct Refusal {
        const char* box;
        const char* text;
        const char* message;
        bool viewAtEnd;  // where the view is when OK is pressed
    };
    const Refusal refusals[] = {
        {"deState", "ZZ", "Invalid State Code", true},
        {"deBalloonPaymentAmount", "abc", "Invalid Balloon Payment Amount.", false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.box);
        boxes.Clear();
        Then("fmSETUPADD", [&](forms::Form& f) {
            Raise(f);
            f.resize(1000, 400);  // so that the view can be elsewhere
            Settle();
            FillValidLoan(f);
            forms::Find<QLineEdit>(f, r.box)->setText(r.text);
            // The view is elsewhere when OK is pressed.
            forms::Find<QWidget>(f, "BitBtn1")->setFocus();
            QScrollBar* bar = forms::Find<QScrollArea>(f, "paTopScroll")->verticalScrollBar();
            bar->setValue(r.viewAtEnd ? bar->maximum() : 0);
            Settle();
            ASSERT_FALSE(InView(f, r.box));
            Press(f, "BitBtn1");
        });
        Then("fmSETUPADD", [&](forms::Form& f) {
            Settle();
            EXPECT_EQ(Focused(f), r.box);
            EXPECT_TRUE(InView(f, r.box));
            Press(f, "BitBtn2");
            f.hide();
        });
        Add();
        EXPECT_EQ(Complaints(), QStringList{r.message});
    }
}

} // namespace
