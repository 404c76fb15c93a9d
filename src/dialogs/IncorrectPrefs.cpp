/*
 * Builds a six-line notice from a table of positions and a matching list of texts, and counts how
 * often it opens. ShowAndWait either runs the button's handler at once or waits for the user.
 * Event_Open raises Globals::AnyWinUp and the button's handler lowers it, so the two must stay
 * paired.
 */
#include "dialogs/IncorrectPrefs.h"

#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

#include <QGuiApplication>

namespace {

int g_timesShown = 0;

struct Line {
    int left, top, width;
};
// Row i places Lines()[i], so both lists must keep six entries in the same order. The first two
// rows share top 14: the heading word and the start of the sentence stand side by side.
constexpr Line kLines[] = {
    { 64, 14, 42 }, { 101, 14, 175 }, { 65, 28, 195 }, { 64, 41, 212 }, { 64, 55, 212 }, { 64, 69, 212 },
};

} // namespace

const QStringList& IncorrectPrefs::Lines()
{
    static const QStringList lines {
        QStringLiteral("NOTE:"),
        QStringLiteral("Your preferences-file was created"),
        QStringLiteral("prior to this version of ORVEL. To avoid"),
        QStringLiteral("unpredictable results, preferences will"),
        QStringLiteral("be ignored. When ORVEL is closed, your"),
        QStringLiteral("prefs-file will be updated automatically."),
    };
    return lines;
}

IncorrectPrefs::IncorrectPrefs()
    : WarningNotice(289, 135, Frame::Sheet, MainWin::InstanceIfOpen())
{
    const QString font = QStringLiteral("Geneva");
    for (int i = 0; i < 6; ++i) {
        const Line& l = kLines[i];
        const bool note = i == 0;
        // The white copy, one pixel right and down, forms the relief behind the text added next.
        AddText(l.left + 1, l.top + 1, l.width, 17, Lines()[i], font, 10, QColor(255, 255, 255), note);
        AddText(l.left, l.top, l.width, 17, Lines()[i], font, 10, note ? kHeading : QColor(0, 0, 0), note);
    }
    MakeSign();
    NoButton = AddButton(192, 97, 65, 20, QStringLiteral("Thanks!"), font, 10, true);
    NoButton->SetDefault(true);
    NoButton->Action = [this] { NoButton_Action(); };
}

void IncorrectPrefs::Event_Open()
{
    OpenCommon();
    Globals::AnyWinUp += 1;
    ++g_timesShown;
}

void IncorrectPrefs::NoButton_Action()
{
    Globals::AnyWinUp -= 1;
    Close();
}

void IncorrectPrefs::ShowAndWait()
{
    IncorrectPrefs* notice = TheIncorrectPrefs.Get();
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        notice->NoButton_Action();
        return;
    }
    notice->ShowModal();
}

int IncorrectPrefs::TimesShown()
{
    return g_timesShown;
}

void IncorrectPrefs::ResetTimesShown()
{
    g_timesShown = 0;
}
