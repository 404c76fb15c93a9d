// The main window: construction, window settings, its controls and timers, and its accessor.
#include "mainwindow/MainWin.h"

#include "app/AppMenuBar.h"
#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/ListBox.h"
#include "framework/ListBoxView.h"
#include "framework/MoviePlayerControl.h"
#include "framework/ScrollBar.h"
#include "framework/Timer.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/MainWinLayout.h"
#include "media/AudioEngine.h"
#include "mixer/MixerRowFollower.h"
#include "state/Globals.h"

#include <QColor>
#include <QWidget>

#include <algorithm>

namespace {

// The one main window (cleared by the window layer when it closes).
Window* g_instance = nullptr;

} // namespace

// The controls are built before the window registers itself, so the callbacks below find them in
// place. Only the first window takes the instance slot and installs the callbacks; another one
// built meanwhile leaves them alone.
MainWin::MainWin()
    : Window(Frame::Document)
    , m_calls(std::make_unique<MainWinCalls>(*this))
{
    Layout();
    CreateControls();
    m_mixerRows = std::make_unique<MixerRowFollower>();
    // PlayListBox is set while the controls are built, so this cannot move above CreateControls.
    // The destructor undoes it.
    PlayListBox->AddObserver(m_mixerRows.get());
    if (!g_instance) {
        g_instance = this;
        SetInstanceSlot(&g_instance);
        // The SAVE button shows whether the list can be saved, after every edit.
        Globals::Changed.SetWatcher([] {
            // Looks the window up on each call instead of capturing it, so a change that comes
            // after the slot is cleared does nothing.
            MainWin* main = MainWin::InstanceIfOpen();
            if (main && main->KnappSave)
                main->UpdateSaveButt();
        });
        AudioEngine::Instance().SetOutputChangeListener([](const OutputChange& change) {
            if (MainWin* main = MainWin::InstanceIfOpen())
                main->SoundOutputChanged(change);
        });
    }
}

MainWin::~MainWin()
{
    if (g_instance == this) {
        Globals::Changed.SetWatcher(nullptr);
        AudioEngine::Instance().SetOutputChangeListener(nullptr);
    }
    // The controls go while the lists they show and the timers and state their handlers use
    // still exist; the players raise no events on the way out.
    for (MoviePlayerControl* player : { mp3Player1, mp3Player2 }) {
        if (player) {
            player->OnPlay = nullptr;
            player->OnStop = nullptr;
        }
    }
    // The loop ends only because a deleted control leaves Controls().
    while (!Controls().empty())
        delete Controls().back();
    // Members are destroyed after this body, so the list and its follower both still exist here.
    PlayListBox->RemoveObserver(m_mixerRows.get());
}

// The constructor fills g_instance before Open runs, so a handler that calls Instance() during
// opening gets this window and not a second one. The reference must not be kept past the window's
// closing.
MainWin& MainWin::Instance()
{
    if (!g_instance) {
        auto* window = new MainWin();
        window->Open();
    }
    return *static_cast<MainWin*>(g_instance);
}

// Never creates, and gives nullptr when there is no window. During construction and opening it can
// already return a window whose Open has not finished.
MainWin* MainWin::InstanceIfOpen()
{
    return static_cast<MainWin*>(g_instance);
}

void MainWin::Layout()
{
    InstallMenuBar(AppMenuBar().Widget());
    SetTitle(QStringLiteral(" ORVEL - Zerezezoro Player"));
    // An ordinary document window with a close box and no zoom or minimise box.
    Widget()->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    SetResizable(false);
    // Equal limits hold the content at 359 by 254. A lower height, such as the collapsed 72, works
    // through the SetHeight override, which lowers the minimum first.
    SetMinWidth(359);
    SetMinHeight(254);
    SetMaxWidth(359);
    SetMaxHeight(254);
    SetWidth(359);
    SetHeight(254);
    SetFullScreen(false);
    SetMenuBarVisible(true);
    SetHasBackColor(false);
    SetBackColor(QColor(0, 0, 0));
}

// Rows are built in two passes, 1 to 50 and then 51 to 55. A control's encloser has to be built
// before it, since BuildControls looks it up by name and FindControl throws when it is not there
// yet.
void MainWin::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void MainWin::_CreateControls0()
{
    BuildControls(1, 50);
}

void MainWin::_CreateControls1()
{
    BuildControls(51, 55);
}

// Takes ownership and destroys the previous object, so no reference to that one may be kept.
// Passing null brings back the default calls, which leaves m_calls non-null either way.
void MainWin::SetCalls(std::unique_ptr<MainWinCalls> calls)
{
    m_calls = calls ? std::move(calls) : std::make_unique<MainWinCalls>(*this);
}

// Index 0 to 25 selects menusA to menusZ and 26 selects menusxx; 2, for example, gives menusC. The
// result is a reference, so callers can change the counter itself.
int& MainWin::MenuCount(int letter)
{
    static constexpr int MainWin::*counters[27] = { &MainWin::menusA, &MainWin::menusB,
        &MainWin::menusC, &MainWin::menusD, &MainWin::menusE, &MainWin::menusF, &MainWin::menusG,
        &MainWin::menusH, &MainWin::menusI, &MainWin::menusJ, &MainWin::menusK, &MainWin::menusL,
        &MainWin::menusM, &MainWin::menusN, &MainWin::menusO, &MainWin::menusP, &MainWin::menusQ,
        &MainWin::menusR, &MainWin::menusS, &MainWin::menusT, &MainWin::menusU, &MainWin::menusV,
        &MainWin::menusW, &MainWin::menusX, &MainWin::menusY, &MainWin::menusZ,
        &MainWin::menusxx };
    // Checked before the table is indexed: -1 and 27 both throw.
    if (letter < 0 || letter >= 27)
        throw OutOfBoundsException(QStringLiteral("skin submenu %1").arg(letter));
    return this->*counters[letter];
}

// Ignores case and returns the first match. The PLRad canvases share one name, so they have to be
// told apart by index. An unknown name throws, so callers need no null check.
Control* MainWin::FindControl(const QString& name) const
{
    for (Control* control : Controls()) {
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    }
    throw NilObjectException(QStringLiteral("no control named %1").arg(name));
}

// Timers are not in Controls(), so the layout table leads from the name to the member that holds
// the timer. Unlike FindControl this respects case, and a timer not built yet counts as not found.
Timer* MainWin::FindTimer(const QString& name)
{
    for (const auto& row : MainWinLayout::Controls()) {
        if (row.kind == MainWinLayout::Kind::Timer && name == QLatin1String(row.name))
            if (Timer* timer = this->*std::get<Timer* MainWin::*>(row.slot))
                return timer;
    }
    throw NilObjectException(QStringLiteral("no timer named %1").arg(name));
}

void MainWin::BuildControls(int first, int last)
{
    using MainWinLayout::Kind;
    // Each table row makes one control, timer or canvas array and stores it in the member its slot
    // points to. The slot's type must match the row's kind, or std::get throws. Both ends of the
    // number range are included.
    for (const auto& row : MainWinLayout::Controls()) {
        if (row.number < first || row.number > last)
            continue;
        const QString name = QString::fromLatin1(row.name);
        // Throws if the encloser has not been built, so it needs an earlier place in the table.
        Control* encloser = row.inside ? FindControl(QString::fromLatin1(row.inside)) : nullptr;
        Control* built = nullptr;
        switch (row.kind) {
        case Kind::Canvas: {
            auto* canvas = new Canvas(this, row.left, row.top, row.width, row.height, encloser);
            this->*std::get<Canvas* MainWin::*>(row.slot) = canvas;
            built = canvas;
            break;
        }
        case Kind::VUCanvas: {
            auto* meter = new VUCanvas(this, row.left, row.top, row.width, row.height, encloser);
            meter->SetPeakHold(false);
            this->*std::get<VUCanvas* MainWin::*>(row.slot) = meter;
            built = meter;
            break;
        }
        case Kind::ScrollBar: {
            auto* bar = new ScrollBar(this, row.left, row.top, row.width, row.height, encloser);
            bar->SetMinimum(0);
            bar->SetMaximum(1);
            bar->SetValue(0);
            bar->SetLineStep(1);
            bar->SetPageStep(11);
            bar->SetLiveScroll(true);
            bar->SetAcceptFocus(true);
            bar->SetEnabled(false);
            this->*std::get<ScrollBar* MainWin::*>(row.slot) = bar;
            built = bar;
            break;
        }
        case Kind::Timer: {
            auto timer = std::make_unique<Timer>();
            timer->SetPeriod(row.period);
            timer->SetMode(row.mode);
            // The member is a plain pointer; m_timers owns the timer. It is read before the move
            // empties the unique_ptr. As a timer is no Control, built stays null and no name is
            // set.
            this->*std::get<Timer* MainWin::*>(row.slot) = timer.get();
            m_timers.push_back(std::move(timer));
            break;
        }
        case Kind::MoviePlayer: {
            auto* player = new MoviePlayerControl(this, row.left, row.top, row.width, row.height, encloser);
            this->*std::get<MoviePlayerControl* MainWin::*>(row.slot) = player;
            built = player;
            break;
        }
        case Kind::ListBox: {
            // Any list box with another name is taken as the queue and fills m_queueRows and
            // zorter.
            const bool playlist = name == QLatin1String("PlayListBox");
            auto& rows = playlist ? m_playListRows : m_queueRows;
            // The window owns the rows and the view only points to them, which is why the
            // destructor deletes the controls before the members go.
            rows = std::make_unique<ListBox>();
            rows->SetColumnCount(playlist ? 7 : 1);
            auto* view = new ListBoxView(this, row.left, row.top, row.width, row.height, rows.get(), encloser);
            // Seven widths for the seven columns set above; change both together.
            if (playlist)
                view->SetColumnWidths(QStringLiteral("175,19,52,25,25,25,25"));
            view->SetTextFont(QStringLiteral("Geneva"));
            view->SetTextSize(playlist ? 9 : 10);
            view->SetAcceptFocus(true);
            (playlist ? PlayListBox : zorter) = rows.get();
            this->*std::get<ListBoxView* MainWin::*>(row.slot) = view;
            built = view;
            break;
        }
        case Kind::RowArray:
            for (int i = 0; i < MainWinLayout::kRowCount; ++i) {
                // Rows start 12 pixels apart, so the one with index 2 begins 24 below the first.
                // The last is one pixel higher than the others.
                const int height = i == MainWinLayout::kRowCount - 1 ? row.height + 1 : row.height;
                auto* member = new Canvas(this, row.left, row.top + 12 * i, row.width, height, encloser);
                member->SetName(name);
                member->SetIndex(i);
                // PLRad needs room for at least kRowCount members.
                PLRad[std::size_t(i)] = member;
            }
            break;
        }
        if (built)
            built->SetName(name);
        // Comes after the naming and storing, because the wiring finds its target by name or
        // through the member just filled.
        ConnectEvents(name);
    }
}

void MainWin::ConnectEvents(const QString& control)
{
    using MainWinLayout::Event;
    using MainWinLayout::PlainHandler;
    using MainWinLayout::PointHandler;
    using MainWinLayout::PressHandler;
    // Connects each table entry that names this control. A control without entries is left as it
    // is.
    for (const auto& wiring : MainWinLayout::Wirings()) {
        if (control != QLatin1String(wiring.control))
            continue;
        // Stays null when the entry holds another kind of handler. plainCall is still built then
        // but must not run, so events wired with it need a PlainHandler in the table.
        const auto plain = std::holds_alternative<PlainHandler>(wiring.handler)
            ? std::get<PlainHandler>(wiring.handler) : nullptr;
        auto plainCall = [this, plain] { (this->*plain)(); };

        if (control == QLatin1String("PLRad")) {
            // For the array the table only tells which event to connect; the handlers are fixed
            // here. Each lambda keeps its own index, and an event other than MouseExit is wired as
            // a move.
            for (Canvas* member : PLRad) {
                const int index = member->Index();
                if (wiring.event == Event::MouseExit)
                    member->MouseExit = [this, index] { PLRad_MouseExit(index); };
                else
                    member->MouseMove = [this, index](int x, int y) { PLRad_MouseMove(index, x, y); };
            }
            continue;
        }
        // These two come first because their targets are not controls: FindControl would throw for
        // a timer, and Change belongs to the list, not to the view that shows it.
        switch (wiring.event) {
        case Event::Action:
            FindTimer(control)->Action = [this, plain](Timer&) { (this->*plain)(); };
            continue;
        case Event::Change:
            PlayListBox->Change = plainCall;
            continue;
        default:
            break;
        }
        Control* target = FindControl(control);
        switch (wiring.event) {
        case Event::Open: target->Open = plainCall; break;
        case Event::DropObject:
            // Without this the content widget refuses file drags over the window, unless the
            // window or another control accepts them.
            target->AcceptFileDrop(true);
            target->DropObject = [this](const QStringList& paths) { Dropper_DropObject(paths); };
            break;
        case Event::MouseDown: {
            // Throws if the table gives this event a handler of another type. The press handler's
            // result goes back to the caller.
            const auto press = std::get<PressHandler>(wiring.handler);
            target->MouseDown = [this, press](int x, int y) { return (this->*press)(x, y); };
            break;
        }
        case Event::MouseUp:
        case Event::MouseDrag:
        case Event::MouseMove: {
            const auto point = std::get<PointHandler>(wiring.handler);
            auto call = [this, point](int x, int y) { (this->*point)(x, y); };
            if (wiring.event == Event::MouseUp)
                target->MouseUp = call;
            else if (wiring.event == Event::MouseDrag)
                target->MouseDrag = call;
            else
                target->MouseMove = call;
            break;
        }
        case Event::MouseEnter: target->MouseEnter = plainCall; break;
        case Event::MouseExit: target->MouseExit = plainCall; break;
        case Event::DoubleClick: target->DoubleClick = plainCall; break;
        // The cast is unchecked, so the table may wire ValueChanged only to a ScrollBar. Play and
        // Stop below need a MoviePlayerControl in the same way.
        case Event::ValueChanged: static_cast<ScrollBar*>(target)->ValueChanged = plainCall; break;
        case Event::Play: static_cast<MoviePlayerControl*>(target)->OnPlay = plainCall; break;
        case Event::Stop: static_cast<MoviePlayerControl*>(target)->OnStop = plainCall; break;
        // Already connected in the first switch, which went on to the next entry.
        case Event::Action:
        case Event::Change:
            break;
        }
    }
}

void MainWin::SetHeight(int height)
{
    // Asking for 72 while the minimum is 254 lowers the minimum to 72 first, then sets the height.
    // Growing back to 254 leaves the minimum at 72. A negative height gives a minimum of 0.
    if (height < MinHeight())
        SetMinHeight(std::max(0, height));
    Window::SetHeight(height);
}

void MainWin::ShowDrawn(Control* control)
{
    // Does nothing during painting, so a paint handler cannot start another refresh from here.
    if (!control || m_painting)
        return;
    // Showing one control is no repaint of the whole window (see Event_Paint).
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    control->Refresh();
    // Restores the earlier value instead of false, so a call nested in another refresh does not
    // end that one's mark.
    m_refreshing = wasRefreshing;
}

void MainWin::ShowDrawn(std::initializer_list<Control*> controls)
{
    if (m_painting)
        return;
    QRect area;
    for (Control* control : controls) {
        // Null and undrawn controls are skipped. The rest join into one bounding rectangle, so
        // whatever lies between them is repainted too: two 10-wide controls at x 0 and 30 give a
        // 40-wide area.
        if (control && control->IsDrawn())
            area |= control->Bounds();
    }
    if (area.isEmpty())
        return;
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    RefreshRect(area.x(), area.y(), area.width(), area.height());
    m_refreshing = wasRefreshing;
}

QString MainWin::CurrentType() const
{
    // CurrentSong counts from 0 and the types from 1, so song 0 reads element 1. With CurrentSong
    // at -1 the element is 0 and the result is an empty string; element MaxSongs is still valid.
    const int element = Globals::CurrentSong + 1;
    if (element < 1 || element > Globals::MaxSongs)
        return {};
    return Globals::SongType[element];
}
