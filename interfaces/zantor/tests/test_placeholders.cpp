// Zantor and Folvy as a user meets them: started in an installation folder
// with no loans.ini at all, the dialog with its caption and six lines, and
// OK, Cancel and the close box each ending the program.
#include "interfaces/common/PlaceholderDialog.h"
#include "interfaces/folvy/FolvyProgram.h"
#include "interfaces/zantor/ZantorProgram.h"
#include "platform/forms/Button.h"
#include "platform/forms/Label.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The values serve as indexes into the name table in PlaceholderCaseName, so both must keep the
// same order.
enum class WayOut { OK, Cancel, CloseBox };

// The title is also the expected caption, the stem of the help file's name and the start of the
// test's name.
struct PlaceholderCase {
    const char* title;
    const char* formName;
    interfaces::InterfaceOrder order;
};

// A further placeholder program needs a row here and, in the test body, its own branch in the
// check of the dialog's type.
const PlaceholderCase kPrograms[] = {
    {"Zantor", "LOFORM", zantor::CreateZantor},
    {"Folvy", "BPFORM", folvy::CreateFolvy},
};

class PlaceholderProgram : public ::testing::TestWithParam<std::tuple<PlaceholderCase, WayOut>> {};

TEST_P(PlaceholderProgram, StartsWithoutLoansIniAndEveryWayOutEndsIt)
{
    // Named, not bound: the lambda below captures them.
    const PlaceholderCase& program = std::get<0>(GetParam());
    const WayOut way = std::get<1>(GetParam());
    QTemporaryDir folder;
    ASSERT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("loans.ini")));
    forms::Application app;
    interfaces::Clock clock;
    QString caption, name;
    QStringList lines;
    // Stays false if the dialog is never shown, so the later check also proves that the hook ran.
    bool typed = false;
    // Plays the user: it notes what the dialog shows, then leaves it by the way under test. The
    // values are copied out because they are checked after the program has ended.
    forms::ModalHookScope script([&](forms::Form& shown) {
        auto* dialog = dynamic_cast<interfaces::PlaceholderDialog*>(&shown);
        if (!dialog) return forms::mrCancel;
        caption = dialog->Caption();
        name = dialog->objectName();
        for (auto* line : dialog->laLines) lines << line->text();
        // Comparing with QLatin1String compares the text; two plain char pointers would be
        // compared by address.
        typed = program.title == QLatin1String("Zantor") ? dynamic_cast<zantor::TLOFORM*>(dialog) != nullptr
                                                         : dynamic_cast<folvy::TBPFORM*>(dialog) != nullptr;
        EXPECT_TRUE(dialog->OKBtn->Default());
        EXPECT_TRUE(dialog->CancelBtn->Cancel());
        switch (way) {
        case WayOut::OK: dialog->OKBtn->Click(); break;
        case WayOut::Cancel: dialog->CancelBtn->Click(); break;
        case WayOut::CloseBox: dialog->Close(); break;
        }
        return forms::mrNone;
    });
    // Started with no database needed, so the empty folder must be enough.
    auto parts = shared::StartProgram(app, folder.path(), QStringLiteral("%1.HLP").arg(program.title),
                                      interfaces::Framed(program.title, clock, program.order), {},
                                      interfaces::kNoDatabase);
    // An ASSERT, since without parts the program never started and the checks below would mean
    // nothing.
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(typed);
    EXPECT_EQ(app.Title, program.title);
    EXPECT_EQ(caption, program.title);
    EXPECT_EQ(name, program.formName);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.join(' ').contains("has not been set up")) << lines.join(' ').toStdString();
    EXPECT_TRUE(lines.join(' ').contains("administrator"));
    // No contact details: no telephone number or address.
    EXPECT_FALSE(lines.join(' ').contains(QRegularExpression("[0-9@]")));
    EXPECT_TRUE(app.Terminated());
    // Nothing was written into the installation folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Googletest needs unique names of letters, digits and underscores; Zantor left by the close box
// gives "ZantorCloseBox".
std::string PlaceholderCaseName(const ::testing::TestParamInfo<std::tuple<PlaceholderCase, WayOut>>& info)
{
    static const char* const ways[] = {"OK", "Cancel", "CloseBox"};
    return std::string(std::get<0>(info.param).title) + ways[int(std::get<1>(info.param))];
}

// Two programs times three ways out make six tests.
INSTANTIATE_TEST_SUITE_P(Placeholders, PlaceholderProgram,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::Values(WayOut::OK, WayOut::Cancel, WayOut::CloseBox)),
                         PlaceholderCaseName);

} // namespace
