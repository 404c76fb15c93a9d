// The main window's window events: the pointer leaving, painting and closing; and the help
// line's rule that these rely on.
#include "MainWinTestFixture.h"

#include "app/App.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "mainwindow/MainWinCalls.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

TEST_F(MainWinTest, PointerLeavingBlanksTheHelpLine)
{
    Globals::HelpText = QStringLiteral("Click to collapse/expand the playlist");
    Globals::VersionInfo = QString();
    window->Event_MouseExit();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    EXPECT_EQ(recorder->Take(), "HelpAreaUpdate");
    window->DispatchMouseMove(10, 60, false);
    recorder->Take();
    window->DispatchMouseLeave();
    EXPECT_TRUE(recorder->Take().endsWith(QLatin1String("HelpAreaUpdate")));
}

TEST_F(MainWinTest, PaintRedrawsTheSkinAndThePlaylistWithoutChangingState)
{
    window->Curvolume = 200;
    window->CurName = QStringLiteral("Playlist: <no name>");
    window->ContentImage();
    EXPECT_EQ(recorder->Take(), "UpdateAll UpdatePlaylist");
    EXPECT_EQ(window->Curvolume, 200);
    EXPECT_EQ(window->CurName, QStringLiteral("Playlist: <no name>"));
    // Later repaints show the pictures the controls keep.
    window->ContentImage();
    EXPECT_EQ(recorder->Take(), "");
}

TEST_F(MainWinTest, ClosingTheWindowAsksTheProgramToQuit)
{
    App app;
    int quits = 0;
    app.Quit = [&quits] { ++quits; };
    window->Event_Close();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_GE(quits, 1);
}

// The help line as the window's handlers use it (drawn by the program's own table).
class HelpLine : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        window->SetCalls(nullptr);
    }
};

TEST_F(HelpLine, TextsAreKeptOnlyWhileHelpTextsAreOnExceptTheMixerStrip)
{
    struct Case {
        bool helptexts;
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        { true, "Click to collapse/expand the playlist", "Click to collapse/expand the playlist" },
        { false, "Click to collapse/expand the playlist", " " },
        { false, "Click to open the Trackmixer window", "Click to open the Trackmixer window" },
        { false, "Trackmixer opened...", "Trackmixer opened..." },
        { true, "", " " },
    };
    for (const Case& c : cases) {
        Globals::Helptexts = c.helptexts;
        Globals::HelpText = QLatin1String(c.text);
        window->HelpAreaUpdate();
        EXPECT_EQ(Globals::HelpText, QLatin1String(c.after)) << c.text;
    }
}

TEST_F(HelpLine, RedrawnOnlyWhenTheTextChanges)
{
    Globals::Helptexts = true;
    Globals::HelpText = QStringLiteral("one");
    window->HelpAreaUpdate();
    EXPECT_EQ(window->Lasthelp, QStringLiteral("one"));
    ASSERT_NE(window->Helparea->Image(), nullptr);
    window->Helparea->Graphics().SetForeColor(QColor(1, 2, 3));
    window->Helparea->Graphics().FillRect(0, 0, 3, 3);
    window->HelpAreaUpdate(); // same text: nothing drawn over the marker
    EXPECT_EQ(window->Helparea->Image()->Pixel(1, 1), QColor(1, 2, 3));
    Globals::HelpText = QStringLiteral("two");
    window->HelpAreaUpdate();
    EXPECT_NE(window->Helparea->Image()->Pixel(1, 1), QColor(1, 2, 3));
}

} // namespace

namespace {

TEST_F(HelpLine, ShowingOneControlDoesNotRepaintTheWholeWindow)
{
    // A temporary name-line message must survive being shown at once: a full repaint would
    // put the standing text back.
    window->Widget()->show();
    QCoreApplication::processEvents();
    window->CurName = QStringLiteral("Playlist: <no name>");
    window->NameFieldUpdate(QStringLiteral(">> Master volume: HIGH"));
    EXPECT_EQ(window->iCurName, QStringLiteral(">> Master volume: HIGH"));
    EXPECT_EQ(window->CurName, QStringLiteral("Playlist: <no name>"));
    // Nor does a later repaint of the whole window (the canvases keep their pictures).
    window->ContentImage();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->iCurName, QStringLiteral(">> Master volume: HIGH"));
    window->Widget()->hide();
}

// Drawing into a canvas schedules a repaint; a repaint that drew the skin again would draw
// into the canvases again and never come to rest.
TEST_F(HelpLine, RepaintsComeToRest)
{
    int paints = 0;
    class Counting : public MainWinCalls {
    public:
        Counting(MainWin& w, int& n) : MainWinCalls(w), count(n) {}
        void UpdateAll() override { ++count; MainWinCalls::UpdateAll(); }
        int& count;
    };
    window->SetCalls(std::make_unique<Counting>(*window, paints));
    window->Widget()->show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(paints, 1);
    window->Widget()->hide();
}

} // namespace
