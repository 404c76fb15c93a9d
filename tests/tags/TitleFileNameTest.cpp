/*
 * Checks how a file name is put together from a number, a title and an extension, and which names
 * are turned down. Tables of cases drive Compose, which joins the parts and cuts them to 31
 * characters, and Refusal, which takes the number, the title and the composed name and gives a
 * reason, or an empty string when the name may be used.
 */
#include "tags/TitleFileName.h"

#include "support/PrintQString.h"

#include <gtest/gtest.h>

TEST(TitleFileName, NumberTitleAndExtensionWithinThirtyOneCharacters)
{
    struct Case {
        QString number, title, extension, name;
    };
    const QString forty = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
    // The cut spares the extension: ".mp3" leaves 27 characters, of which "12-" takes three and
    // the title 24. Without a number there is no dash.
    const Case cases[] = {
        { "", "Intro", ".mp3", "Intro.mp3" },
        { "07", "Intro", ".mp3", "07-Intro.mp3" },
        { "12", forty, ".mp3", "12-" + forty.left(24) + ".mp3" },
        { "", "", ".mp3", ".mp3" },
        { "", forty, ".mp3", forty.left(27) + ".mp3" },        // a 4-character extension leaves 27
        { "", forty, "", forty.left(31) },
        { "", "  spaced  ", ".mp3", "  spaced  .mp3" },         // nothing trimmed
        { "50", QString(40, QLatin1Char('9')), ".mp3", "50-" + QString(24, QLatin1Char('9')) + ".mp3" },
        // The cut may fall inside the number itself when the extension is long.
        { "01", "Song", QString(30, QLatin1Char('x')), "0" + QString(30, QLatin1Char('x')) },
    };
    for (const Case& c : cases) {
        const QString name = TitleFileName::Compose(c.number, c.title, c.extension);
        EXPECT_EQ(name, c.name) << c.title.toStdString();
        EXPECT_LE(name.size(), 31);
    }
}

TEST(TitleFileName, CharactersBeyondTheBmpCountOnceAndAreNeverSplit)
{
    const QString smiles = QString(30, QLatin1Char('a')) + QStringLiteral("\U0001F600\U0001F600");
    // The title has 33 characters and 27 may stay: one smile and 26 letters. Counted in UTF-16
    // units, the smile would take two and leave room for 25 letters.
    const QString name = TitleFileName::Compose(QString(), QStringLiteral("\U0001F600") + smiles, ".mp3");
    EXPECT_EQ(name, QStringLiteral("\U0001F600") + QString(26, QLatin1Char('a')) + ".mp3");
}

TEST(TitleFileName, RefusesNamesAFileShouldNotTake)
{
    struct Case {
        QString number, title;
        const char* reason; // nullptr: taken
    };
    const char* const empty = "the title is empty.";
    const char* const control = "a file name cannot hold a line break or another control character.";
    const char* const separator = "a file name cannot hold \"/\" or \":\".";
    const char* const hidden = "a name that begins with \".\" would hide the file.";
    // Some rows fit two reasons and fix which one wins: an empty title gives ".mp3" yet is called
    // empty, not hidden, and "../up" is refused for its slash, not its dot.
    const Case cases[] = {
        { "", "Intro", nullptr },
        { "07", "", nullptr },
        { "", "", empty },                        // only the extension
        { "", "Two\nlines", control },
        { "", "Tab\tbetween", control },
        { "", QStringLiteral("Del\u007F"), control },
        { "", QStringLiteral("Next\u0085line"), control },
        { "", QStringLiteral("Line\u2028separator"), control },
        // Cut off by the length, a control character still marks the title as refused.
        { "", QString(40, QLatin1Char('a')) + "\n", control },
        { "", QStringLiteral("Caf\u00E9 \u00A0no-break"), nullptr },
        { "", "AC/DC: Live?", separator },
        { "", "Live: 1999", separator },
        { "", "../up", separator },
        { "", ".", hidden },                      // "..mp3"
        { "", "..", hidden },                     // "...mp3"
        { "", ".NET talk", hidden },
        { "01", ".", nullptr },                   // "01-..mp3" is visible
        { "", "Dots... inside.", nullptr },
    };
    for (const Case& c : cases) {
        const QString name = TitleFileName::Compose(c.number, c.title, ".mp3");
        // Both the title and the composed name matter: "." is refused alone but taken after "01",
        // while a line break counts even where the cut removed it from the name.
        EXPECT_EQ(TitleFileName::Refusal(c.number, c.title, name), c.reason ? QString::fromUtf8(c.reason) : QString())
            << c.title.toStdString();
    }
}
