/*
 * Checks trimming on both sides or one, the test for blank text, and padding to a width.
 */
#include "platform/text/Strings.h"

#include <gtest/gtest.h>

#include "QStringPrinter.h"

namespace {

using namespace text;

TEST(Strings, TrimRemovesBlanksAndControlCharacters)
{
    // Control characters such as \x01 go with the blanks, inner blanks stay, and a no-break space
    // is kept because it is neither.
    const struct {
        QString in, both, left, right;
    } cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"abc", "abc", "abc", "abc"},
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\nx\x01", "x", "x\x01", "\t\r\nx"},
        {QString::fromUtf8("\u00a0x"), QString::fromUtf8("\u00a0x"), QString::fromUtf8("\u00a0x"),
         QString::fromUtf8("\u00a0x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(Trim(c.in), c.both);
        EXPECT_EQ(TrimLeft(c.in), c.left);
        EXPECT_EQ(TrimRight(c.in), c.right);
    }
}

TEST(Strings, IsBlankAndPadRight)
{
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("          "));
    EXPECT_TRUE(IsBlank(" \t "));
    EXPECT_FALSE(IsBlank("  x "));

    // The second argument is the total width, not the number of blanks to add: "AB" to 5 gains
    // three.
    EXPECT_EQ(PadRight("AB", 5), "AB   ");
    EXPECT_EQ(PadRight("", 3), "   ");
    EXPECT_EQ(PadRight("ABCDE", 5), "ABCDE");
    EXPECT_EQ(PadRight("ABCDEF", 5), "ABCDEF") << "longer text is never cut";
}

} // namespace
