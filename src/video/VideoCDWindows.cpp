/*
 * Builds the two small windows of the VideoCD import, the progress window and the notice that no
 * disc was found. The constructors lay out the controls through the shared helpers above them, so
 * both windows have the same font, grey ground and disc picture. Each window takes its place
 * beside the main window only in its open event, and the progress text changes through ShowStatus.
 */
#include "video/VideoCDWindows.h"

#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/LineControl.h"
#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "state/Globals.h"

namespace {

StaticText* Text(Window* window, int left, int top, int width, int height, const QString& text,
    const QColor& colour, bool multiLine, Control* encloser = nullptr)
{
    auto* label = new StaticText(window, left, top, width, height, text, encloser);
    label->SetTextFont(QStringLiteral("Verdana"));
    label->SetTextSize(10);
    label->SetTextColor(colour);
    label->SetTextAlign(StaticText::AlignLeft);
    label->SetMultiLine(multiLine);
    return label;
}

// A window of the import: grey, without a title bar.
void SetUpNotice(Window& window, int width, int height)
{
    window.SetBounds(100, 100, width, height);
    window.SetResizable(false);
    window.SetBackColor(QColor(221, 221, 221));
    window.SetHasBackColor(true);
}

Canvas* DiscPicture(Window* window, int left, int top, int width, int height)
{
    auto* canvas = new Canvas(window, left, top, width, height);
    canvas->SetBackdrop(Builtin::CD());
    canvas->SetEraseBackground(true);
    return canvas;
}

// Places a window relative to the main window's top-left corner.
void BesideMainWindow(Window& window, int down, int right)
{
    // Without an open main window the window stays at 100, 100, where SetUpNotice put it.
    if (MainWin* main = MainWin::InstanceIfOpen()) {
        window.SetTop(main->Top() + down);
        window.SetLeft(main->Left() + right);
    }
}

} // namespace

AddingVCD::AddingVCD()
    : Window(Frame::PlainBox)
{
    SetUpNotice(*this, 255, 93);
    const QString searching = QStringLiteral("Adding tracks from MPEGAV-folder on VideoCD... ");
    // The same text is drawn in black and again in white one pixel further right and down, which
    // gives the letters an edge. Both labels must keep the same text and line breaks.
    StaticText2 = Text(this, 90, 15, 152, 30, searching, QColor(0, 0, 0), true);
    StaticText1 = Text(this, 91, 16, 151, 29, searching, QColor(255, 255, 255), true, StaticText2);
    Canvas1 = DiscPicture(this, 13, 13, 66, 66);
    ProgressBar1 = new ProgressBar(this, 90, 46, 146, 12);
    ProgressBar1->SetMaximum(0);
    ProgressBar1->SetValue(0);
    addinfo = Text(this, 90, 61, 146, 17, QStringLiteral("Searching for MPEG-tracks..."), QColor(0, 63, 0), false);
}

void AddingVCD::Event_Open()
{
    BesideMainWindow(*this, 110, 35);
}

void AddingVCD::ShowStatus(const QString& text)
{
    addinfo->SetText(text);
    addinfo->Refresh();
}

QString NoVCDWin::Message()
{
    return QStringLiteral("ORVEL can't find any \rWhitebook-compliant \r(ISO-11172) VideoCD\rin the CD-ROM...");
}

NoVCDWin::NoVCDWin()
    : Window(Frame::PlainBox)
{
    SetUpNotice(*this, 235, 121);
    // Both labels take their text from Message(), so the white copy cannot drift from the black
    // one lying one pixel up and to the left.
    StaticText1 = Text(this, 98, 19, 124, 53, Message(), QColor(255, 255, 255), true);
    StaticText2 = Text(this, 97, 18, 119, 54, Message(), QColor(0, 0, 0), true);
    NoButton = new PushButton(this, 139, 81, 66, 21, QStringLiteral("OK"));
    NoButton->SetTextFont(QStringLiteral("Geneva"));
    NoButton->SetTextSize(10);
    NoButton->SetBold(true);
    NoButton->SetDefault(true);
    NoButton->Action = [this] { NoButton_Action(); };
    Canvas1 = DiscPicture(this, 17, 18, 67, 65);
    // The lines name the disc picture as their encloser, so Canvas1 has to exist before them.
    Line1 = new LineControl(this, 27, 77, 70, 19, Canvas1);
    Line2 = new LineControl(this, 71, 76, 27, 19, Canvas1);
    for (LineControl* line : { Line1, Line2 }) {
        line->SetBorderColor(QColor(255, 0, 0));
        line->SetBorderWidth(3);
    }
}

void NoVCDWin::Event_Open()
{
    BesideMainWindow(*this, 86, 35);
    // The alert needs both the click sound setting and a loaded sound; otherwise the notice opens
    // silently.
    if (Globals::ClickSound && Globals::zAlert)
        Globals::zAlert->Play();
}

void NoVCDWin::NoButton_Action()
{
    Close();
}
