/*
 * Pins down the string helpers: one-based positions with 0 for "not found", searches and
 * comparisons that ignore case, and counting by whole characters. Val and Str are tested as a
 * pair, since a number written by Str must read back through Val, whatever the decimal mark of the
 * locale.
 */
#include "framework/Strings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(StringsTest, PositionsAreOneBasedAndIgnoreCase)
{
    EXPECT_EQ(InStr("Hello World", "world"), 7);
    EXPECT_EQ(InStr("Hello World", "xyz"), 0);
    EXPECT_EQ(InStr(1, "abcabc", "BC"), 2);
    // The search starts at 3 and so skips the match at 2, but the result still counts from the
    // start of the text.
    EXPECT_EQ(InStr(3, "abcabc", "bc"), 5);
    EXPECT_EQ(InStr(7, "abcabc", "a"), 0);
    // A start of 0 works like 1, here and in Mid below.
    EXPECT_EQ(InStr(0, "abc", "a"), 1);
    EXPECT_EQ(InStr("abc", ""), 0);
    EXPECT_EQ(InStr("", "a"), 0);

    EXPECT_EQ(Left("abcdef", 2), "ab");
    EXPECT_EQ(Left("abc", 10), "abc");
    EXPECT_EQ(Left("abc", -1), "");
    EXPECT_EQ(Right("abcdef", 2), "ef");
    EXPECT_EQ(Right("abc", 10), "abc");
    EXPECT_EQ(Mid("abcdef", 3), "cdef");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 6, 9), "f");
    EXPECT_EQ(Mid("abc", 9), "");
    EXPECT_EQ(Mid("abc", 0, 2), "ab");
}

TEST(StringsTest, CharactersOutsideTheBasicPlaneCountOnce)
{
    // The literal is split before "b" because b is a hex digit and would be read as part of the
    // \x9E escape. The clef takes two UTF-16 units, so the QString has size 4 while Len gives 3.
    const QString note = QString::fromUtf8("a\xF0\x9D\x84\x9E" "b");   // a, musical G clef, b
    EXPECT_EQ(Len(note), 3);
    EXPECT_EQ(Left(note, 2), QString::fromUtf8("a\xF0\x9D\x84\x9E"));
    EXPECT_EQ(Right(note, 2), QString::fromUtf8("\xF0\x9D\x84\x9E" "b"));
    EXPECT_EQ(Mid(note, 3), "b");
    EXPECT_EQ(InStr(note, "b"), 3);
}

TEST(StringsTest, FieldsAndReplacements)
{
    // The leading slash makes an empty first field: "", "music", "a", "b.mp3".
    EXPECT_EQ(CountFields("/music/a/b.mp3", "/"), 4);
    EXPECT_EQ(NthField("/music/a/b.mp3", "/", 4), "b.mp3");
    EXPECT_EQ(NthField("/music/a/b.mp3", "/", 1), "");
    EXPECT_EQ(NthField("a, b", ", ", 2), "b");
    EXPECT_EQ(NthField("aXbxc", "x", 3), "c");
    EXPECT_EQ(NthField("a/b", "/", 3), "");
    // Empty text has no fields at all, not one empty field.
    EXPECT_EQ(CountFields("", "/"), 0);
    EXPECT_EQ(ReplaceAll("One one ONE", "one", "1"), "1 1 1");
    EXPECT_EQ(Replace("One one", "ONE", "1"), "1 one");
    EXPECT_TRUE(StrEqual("Track", "TRACK"));
    // By character code "B" (66) comes before "a" (97); only a comparison that ignores case puts
    // apple first.
    EXPECT_LT(StrCompare("apple", "Banana"), 0);
}

TEST(StringsTest, ValReadsTheLeadingNumberWithoutLocale)
{
    struct Case {
        const char* text;
        double value;
    };
    // An exponent without digits is dropped, so "1e+" is 1, and a comma ends the number, so "1,5"
    // is 1.
    const Case cases[] = {
        { "12", 12 }, { "  -3.5", -3.5 }, { "+7", 7 }, { "2.5e2x", 250 }, { "1e", 1 },
        { "1e+", 1 }, { ".5", 0.5 }, { "5.", 5 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 },
        { "-", 0 }, { ".", 0 }, { "&hFF", 255 }, { "&b101", 5 }, { "&o17", 15 },
        { "1,5", 1 }, { "\t42", 42 }, { "1e-400", 0 },
    };
    // A locale whose decimal mark is a comma must not change anything.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value);
    }
    EXPECT_TRUE(std::isinf(Val("1e999")));
    // setlocale returns null if the locale is not installed; nothing was changed then, and nothing
    // needs resetting.
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(StringsTest, StrWritesTheShortestForm)
{
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero loses its sign, and a third needs 16 digits to read back as the same value.
    const Case cases[] = {
        { 2.0, "2" }, { 2.5, "2.5" }, { 0.1, "0.1" }, { -0.0, "0" }, { -12.75, "-12.75" },
        { 1.0 / 3.0, "0.3333333333333333" }, { 100, "100" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(Val(Str(c.value)), c.value);
    }
    EXPECT_EQ(Str(42), "42");
    EXPECT_EQ(Str(QString("ab").size()), "2");
    EXPECT_EQ(Str(7u), "7");
    // This value does not fit in 32 bits, so it shows that Str does not narrow to int.
    EXPECT_EQ(Str(qint64(-9000000000)), "-9000000000");
}

} // namespace
