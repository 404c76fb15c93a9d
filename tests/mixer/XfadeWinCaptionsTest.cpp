// Every text of the mixer window reads whole in the bundled font: each caption and read-out,
// with the widest texts the window writes into it, lies inside its own rectangle, at most two
// pixels smaller than its design size.
#include "mixer/MixerFixture.h"

#include "framework/StaticText.h"
#include "mixer/MixerTexts.h"

namespace {

using MixerCaptions = MixerTest;

// The table is checked against the window in both directions: the number of StaticText controls
// must equal the number of rows, and each row's name must be found. A caption added to the window
// therefore fails here until it gets a row of its own.
TEST_F(MixerCaptions, EveryTextShowsWholeInItsRectangle)
{
    // A pause that does not end on a half second: -225 needs a second decimal, where -250 gets by
    // with "-2.5 sec.".
    const QString pause = MixerTexts::OverlapText(-225);
    const struct {
        const char* name;
        // Tried one after another in the same control. "88:88:88" is no real time, but it puts a
        // wide digit in each place.
        QStringList texts;
    } cases[] = {
        { "speedtext", { "p/b Rate" } }, { "trebletext", { "Treble" } }, { "basstext", { "Bass" } },
        { "baltext", { "Balance" } }, { "voltext", { "Volume" } }, { "intext", { "Fade-In" } },
        { "overtext", { "Overlap", "Pause" } }, { "outtext", { "Fade-Out" } },
        { "Mixtext", { "MIXING" } },
        { "sec", { MixerTexts::OverlapText(0), MixerTexts::OverlapText(1275), MixerTexts::OverlapText(-400), pause } },
        { "fIn", { "0", "19" } }, { "fOut", { "0", "19" } }, { "StaticText10", { "sec." } },
        { "StaticText11", { "sec." } },
        { "PitchVal", { "+/-0", MixerTexts::RateOffsetText(800), MixerTexts::RateOffsetText(0), MixerTexts::BendText(-20) } },
        { "currtext", { "[Current song] Trim Start" } }, { "nexttext", { "[Next song]" } },
        { "endtext", { "End" } }, { "ts", { "00:00:00", "88:88:88" } }, { "te", { "00:00:00", "88:88:88" } },
        { "E1", { "1" } }, { "E2", { "2" } }, { "LR1", { "L R" } }, { "LR2", { "L R" } },
        { "reverttext", { "Revert" } }, { "applytext", { "Set All" } },
        { "sptext1", { QString(QChar(0x2013)) } }, { "sptext2", { "+" } },
        { "pbtext1", { QString(QChar(0x2013)) } }, { "pbtext2", { "+" } },
        { "oltext1", { QString(QChar(0x2013)) } }, { "oltext2", { "+" } },
    };
    XfadeWin* mixer = Open();
    int checked = 0;
    for (Control* control : mixer->Controls()) {
        if (dynamic_cast<StaticText*>(control))
            ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(std::size(cases))) << "a text of the window is not in the table";
    for (const auto& c : cases) {
        auto* text = dynamic_cast<StaticText*>(mixer->ControlNamed(QString::fromLatin1(c.name)));
        // Stops the test at an unknown name, because the lines below use the pointer.
        ASSERT_NE(text, nullptr) << c.name;
        // Remembered so that the check after the loop can tell whether a text was made to fit by
        // resizing its control.
        const QRect bounds = text->Bounds();
        for (const QString& shown : c.texts) {
            text->SetText(shown);
            EXPECT_TRUE(text->TextFits()) << c.name << " \"" << shown.toStdString() << "\" at "
                                          << text->DrawnSize() << " px in " << bounds.width() << " by "
                                          << bounds.height();
            // The drawn size may shrink by two pixels at most: a 9 pixel caption may come down to
            // 7, but not to 6.
            EXPECT_GE(text->DrawnSize(), text->TextSize() - 2) << c.name;
        }
        EXPECT_EQ(text->Bounds(), bounds) << c.name;
    }
    // A caption that fits keeps its design size.
    EXPECT_EQ(mixer->nexttext->DrawnSize(), 9);
}

} // namespace
