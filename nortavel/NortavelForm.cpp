#include "nortavel/NortavelForm.h"

#include "nortavel/PAYOFF01.h"
#include "platform/db/Table.h"
#include "platform/forms/Application.h"
#include "platform/text/Dates.h"
#include "platform/text/Exception.h"
#include "service/reports/EmailRequest.h"
#include "shared/LoanData.h"

#include <QFile>
#include <QSaveFile>

namespace nortavel {

namespace {

constexpr int kNortavelLineWidth = 31;

// A mailer form lives for its creation alone.
template <class F>
std::function<void(MailerContext, QWidget*)> NortavelMailer()
{
    return [](MailerContext context, QWidget* owner) { forms::CreateForm<F>(context, owner); };
}

// The lines of the request file; the break after the last line ends it and
// starts no line of its own.
QStringList NortavelRequestLines(const QByteArray& bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// Rewrites the request file PATH with LINES, the ones not yet handled, whole
// and replacing the old by a rename: a crash leaves either file, never half of
// one. False, with WHY, when it cannot.
bool KeepRequestLines(const QString& path, const QStringList& lines, QString& why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
        return false;
    }
    for (const QString& line : lines) file.write(line.toLatin1() + "\r\n");
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QChar ReadRequestLine(const QString& requestLine, NortavelVariables& vars)
{
    const QString line = requestLine.left(kNortavelLineWidth).leftJustified(kNortavelLineWidth, QLatin1Char(' '));
    vars.SelectedLoan = line.mid(0, 10);
    const QChar type = line.at(10);
    vars.SelectedRateIndex = line.mid(11, 2);
    if (type != QLatin1Char('7')) vars.RangeBeginDate = text::StrToDate(line.mid(11, 10));
    vars.RangeEndDate = text::StrToDate(line.mid(21, 10));
    if (type == QLatin1Char('2')) vars.SelectedPayoffDate = vars.RangeBeginDate;
    return type;
}

std::vector<DispatchEntry> NortavelDispatch()
{
    using T = db::Table TdmLOANS::*;
    const T loans = &TdmLOANS::taLOANS;
    const T daily = &TdmLOANS::taDAILY;
    return {
        {QLatin1Char('1'), {loans, daily, &TdmLOANS::taPROPERTY, &TdmLOANS::taTRANSACTIONS},
         NortavelMailer<TfmBILLING01>()},
        {QLatin1Char('2'), {loans, daily},
         [](MailerContext context, QWidget* owner) {
             // The one request that waits for the user: the fee dialog.
             auto dialog = forms::CreateForm<TfmPAYOFF01DIALOG>(context, owner);
             dialog->ShowModal();
         }},
        {QLatin1Char('3'), {loans, daily}, NortavelMailer<TfmQDEMAIL3>()},
        {QLatin1Char('4'), {loans, daily}, NortavelMailer<TfmQDEMAIL4>()},
        {QLatin1Char('5'), {loans, daily}, NortavelMailer<TfmQDEMAIL5>()},
        {QLatin1Char('6'), {loans, daily}, NortavelMailer<TfmQDEMAIL6>()},
        {QLatin1Char('7'), {loans, daily, &TdmLOANS::taRATEINDEX}, NortavelMailer<TfmQDEMAIL7>()},
    };
}

TfmNortavelForm::TfmNortavelForm(forms::Application& app, TdmLOANS& dm, NortavelVariables& vars,
                                 mail::MapiBinding& binding, QWidget* parent, std::vector<DispatchEntry> dispatch)
    : forms::Form(app, parent, QStringLiteral("fmNortavelForm")),
      context_{app, dm, vars, binding},
      dispatch_(std::move(dispatch))
{
    SetCaption(QStringLiteral("Nortavel"));
    OnCreate = [this] { FormCreate(); };
}

void TfmNortavelForm::Dispatch(QChar type)
{
    for (const DispatchEntry& entry : dispatch_) {
        if (entry.type != type) continue;
        for (auto table : entry.tables) (context_.dm.*table).Open();
        // An error of the form is shown by its creation; the tables close and the next line follows.
        App().HandleGuarded([&] { entry.run(context_, this); });
        for (auto table : entry.tables) (context_.dm.*table).Close();
        return;
    }
}

void TfmNortavelForm::FormCreate()
{
    forms::Application& app = App();
    context_.vars.InterestDayBasis = 365;
    const QString path = email::RequestFilePath(app.InstallationFolder);
    if (QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            app.ShowMessage(QStringLiteral("The request file %1 cannot be read: %2").arg(path, file.errorString()));
        } else {
            const QStringList lines = NortavelRequestLines(file.readAll());
            file.close();
            bool rewriting = true;
            for (int number = 1; number <= lines.size(); ++number) {
                const QString& line = lines.at(number - 1);
                QChar type;
                bool read = true;
                try {
                    type = ReadRequestLine(line, context_.vars);
                } catch (const text::Exception& error) {
                    // The line is dropped; the requester still sees the file go.
                    app.ShowException(text::Exception(QStringLiteral("Line %1 of %2, \"%3\": %4")
                                                          .arg(number)
                                                          .arg(QLatin1String(email::kRequestFileName), line,
                                                               error.Message())));
                    read = false;
                }
                if (read) Dispatch(type);
                if (KilledAfterLine && KilledAfterLine(number)) return;
                // A handled line leaves the file before the next is dispatched,
                // so a run after a crash offers no mail twice. After the last,
                // the file is removed below.
                // A file that cannot be rewritten still has its lines handled.
                QString why;
                if (rewriting && number < lines.size() && !KeepRequestLines(path, lines.mid(number), why)) {
                    rewriting = false;
                    app.ShowMessage(QStringLiteral("The request file %1 cannot be rewritten without line %2: %3")
                                        .arg(path)
                                        .arg(number)
                                        .arg(why));
                }
            }
        }
        if (!QFile::remove(path) && QFile::exists(path))
            app.ShowMessage(QStringLiteral("The request file %1 cannot be deleted; remove it by hand.").arg(path));
    }
    // Its after-disconnect event ends the program.
    context_.dm.dbLOANS.Close();
}

} // namespace nortavel
