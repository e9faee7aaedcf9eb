/*
 * Hands requests to a separate e-mail program through a one-line file that both sides find in the
 * installation folder. The file's disappearance is the only answer that is read back: Batch writes
 * a line, starts the program and tests for the file until it is gone, then goes on to the next
 * loan. Single writes and starts but does not wait. File failures travel as exceptions, while a
 * failed start, a cancel or an expired wait is told to the user here.
 */
#include "service/reports/EmailRequest.h"

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/shell/Launcher.h"
#include "platform/text/FormatDateTime.h"

#include <QDir>
#include <algorithm>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>

namespace email {

namespace {

constexpr int kFieldWidth = 10;

// Padded with blanks or cut to WIDTH.
QString Fixed(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

QString DateField(const QDate& date) { return text::FormatDateTime(QStringLiteral("mm/dd/yyyy"), date); }

} // namespace

RequestFields RequestFields::Dates(const QDate& a, const QDate& b) { return {DateField(a), b}; }

RequestFields RequestFields::RateIndex(const QString& code, const QDate& date) { return {code, date}; }

QString RequestLine(const QString& loan, QChar type, const RequestFields& fields)
{
    // The program reads by column, so the loan and the first field are forced to ten characters
    // and the last one relies on its ten-character date mask. Loan "12345" fills columns 1-10 with
    // five digits and five blanks, and the type lands in column 11. A loan longer than ten
    // characters loses its end.
    return Fixed(loan, kFieldWidth) + type + Fixed(fields.fieldA, kFieldWidth) + DateField(fields.dateB);
}

QString RequestFilePath(const QString& installationFolder)
{
    return QDir(installationFolder).filePath(QString::fromLatin1(kRequestFileName));
}

void WriteRequestFile(const QString& installationFolder, const QString& line)
{
    const QString path = RequestFilePath(installationFolder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError("Cannot create " + path + ": " + file.errorString());
    // Latin-1 gives one byte per character, so the columns are also byte positions: 31 for the
    // line and 2 for its ending make 33.
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        // The error text is saved before close(), which clears it.
        const QString why = file.errorString();
        file.close();
        throw EInOutError("Cannot write " + path + ": " + why);
    }
    // Flushing brings a late write failure, such as a full disk, to light here, before the e-mail
    // program is started on an incomplete file.
    if (!file.flush()) throw EInOutError("Cannot close " + path + ": " + file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) throw EInOutError("Cannot close " + path + ": " + file.errorString());
}

void DeleteRequestFile(const QString& installationFolder)
{
    const QString path = RequestFilePath(installationFolder);
    QFile file(path);
    // A file that is not there counts as deleted; only one that exists and stays is an error.
    if (file.exists() && !file.remove()) throw EInOutError("Cannot delete " + path + ": " + file.errorString());
}

std::chrono::milliseconds WaitBound(const QString& installationFolder)
{
    QSettings settings(QDir(installationFolder).filePath(QStringLiteral("loans.ini")), QSettings::IniFormat);
    bool ok = false;
    const int minutes = settings.value(QStringLiteral("Email/waitminutes")).toInt(&ok);
    // A missing key, text that is no number, zero and negative values all give 10 minutes, so the
    // bound is at least one minute.
    return std::chrono::minutes(ok && minutes > 0 ? minutes : 10);
}

bool WaitBox::Pause(std::chrono::milliseconds interval, int request, int of)
{
    forms::Form box(app_, parent_, QStringLiteral("fmEmailWait"));
    box.SetCaption(QStringLiteral("Email"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setFixedSize(360, 100);
    auto* label = new forms::Label(&box, "laWaiting",
                                   QStringLiteral("Waiting for the e-mail program to take request %1 of %2")
                                       .arg(request)
                                       .arg(of));
    label->setGeometry(12, 12, 336, 20);
    auto* cancel = new forms::Button(&box, "CancelBtn", QStringLiteral("Cancel"));
    cancel->setGeometry(140, 56, 80, 26);

    QEventLoop loop;
    bool cancelled = false;
    cancel->OnClick = [&] {
        cancelled = true;
        loop.quit();
    };
    // Whichever comes first, the timer or Cancel, ends the local loop. The timer is tied to the
    // loop object, so after an early Cancel it cannot fire into a loop that no longer exists.
    QTimer::singleShot(interval, &loop, &QEventLoop::quit);
    box.Show();
    loop.exec();
    box.Hide();
    return !cancelled;
}

HandOff::HandOff(forms::Application& app, shell::Launcher& launcher, RequestWait& wait, QWidget* parent,
                 QString caption)
    : app_(app), launcher_(launcher), wait_(wait), parent_(parent), caption_(std::move(caption)),
      folder_(app.InstallationFolder)
{
}

QString HandOff::Start()
{
    // The program finds the file in the installation folder, so it starts there.
    if (launcher_.Start(QString::fromLatin1(kProgram), folder_)) return {};
    // An empty return means success, so a failure must always yield text. A launcher message
    // without the program's name gets it put in front, and an empty one is replaced by a plain
    // "Cannot start" sentence.
    QString why = launcher_.ErrorText();
    if (!why.contains(QString::fromLatin1(kProgram), Qt::CaseInsensitive))
        why = why.isEmpty() ? QStringLiteral("Cannot start %1.").arg(QString::fromLatin1(kProgram))
                            : QStringLiteral("Cannot start %1: %2").arg(QString::fromLatin1(kProgram), why);
    return why;
}

bool HandOff::Single(const QString& loan, QChar type, const RequestFields& fields)
{
    DeleteRequestFile(folder_);
    // The request must be complete on disk before Start, because the program gets no arguments and
    // knows its work only from the file.
    WriteRequestFile(folder_, RequestLine(loan, type, fields));
    const QString why = Start();
    if (why.isEmpty()) return true;
    forms::ShowMessageBox(parent_, why, caption_, forms::Buttons::Ok, forms::Icon::Stop);
    return false;
}

int HandOff::Batch(const QStringList& loans, QChar type, const RequestFields& fields)
{
    // With 130 loans n is 100: the rest are not requested, and the messages count out of 100. An
    // empty list gives 0 and returns without a message.
    const int n = int(std::min<qsizetype>(loans.size(), kBatchLimit));
    const QString path = RequestFilePath(folder_);
    const auto bound = WaitBound(folder_);
    auto stopped = [&](int handedOver, const QString& why) {
        forms::ShowMessageBox(parent_,
                              why + QStringLiteral(" %1 of %2 %3 handed over to the e-mail program.")
                                        .arg(handedOver)
                                        .arg(n)
                                        .arg(n == 1 ? QStringLiteral("request was") : QStringLiteral("requests were")),
                              caption_, forms::Buttons::Ok, forms::Icon::Warning);
        return handedOver;
    };
    for (int i = 0; i < n; ++i) {
        WriteRequestFile(folder_, RequestLine(loans.at(i), type, fields));
        const QString why = Start();
        // The request at index i was written but not taken over, so only the i before it count. If
        // the third of five fails to start, the message says 2 of 5; a timeout or cancel on the
        // same request passes i + 1 and says 3 of 5, as the program was started for it.
        if (!why.isEmpty()) return stopped(i, why + QStringLiteral(". The batch was stopped."));
        std::chrono::milliseconds waited{0};
        // The next line may not overwrite the file while it exists, and the last request is waited
        // for as well. The time is the sum of the intervals, not a clock reading: a bound of 10
        // minutes allows 60 pauses of 10 seconds, and the file is tested once more after the last
        // of them.
        while (QFile::exists(path)) {
            if (waited >= bound) {
                const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(bound).count();
                return stopped(i + 1, QStringLiteral("The e-mail program did not take request %1 of %2 within %3 "
                                                     "minutes; the batch was stopped.")
                                          .arg(i + 1)
                                          .arg(n)
                                          .arg(minutes));
            }
            if (!wait_.Pause(kTestInterval, i + 1, n))
                return stopped(i + 1, QStringLiteral("The batch was cancelled."));
            waited += kTestInterval;
        }
    }
    return n;
}

} // namespace email
