/*
 * Checks through the Launcher interface that starts are kept in call order, failed ones included,
 * and that each is answered with the result last set.
 */
#include "platform/shell/RecordingLauncher.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingLauncher, RecordsEachStartAndAnswersAsConfigured)
{
    shell::RecordingLauncher launcher;
    shell::Launcher& asLauncher = launcher;
    EXPECT_TRUE(asLauncher.Start("SORBEC.EXE", ""));
    launcher.SetResult(false, "Cannot start Nortavel.exe");
    EXPECT_FALSE(asLauncher.Start("Nortavel.exe", "/home/loans"));
    EXPECT_EQ(launcher.ErrorText(), "Cannot start Nortavel.exe");
    // With no message given, this call must also clear the earlier error text.
    launcher.SetResult(true);
    EXPECT_TRUE(asLauncher.Start("TAVRIN.EXE", ""));
    EXPECT_TRUE(launcher.ErrorText().isEmpty());

    const QList<shell::RecordingLauncher::Call> expected{
        {"SORBEC.EXE", ""}, {"Nortavel.exe", "/home/loans"}, {"TAVRIN.EXE", ""}};
    EXPECT_EQ(launcher.Calls(), expected);
}

} // namespace
