/*
 * Sets the program-wide state in bulk. At start-up SetOptionDefaults runs first, then the
 * preferences are read, then SettleOptionDefaults fills in what they left open. ClearInspection
 * empties the findings about one media file and is also a step of ResetAll, which returns the
 * state to its initial values and drops the shared objects. Nothing here takes a lock, so the
 * calls belong on the main thread.
 */
#include "state/Globals.h"

// Releasing a shared_ptr needs no complete type: the objects held are released through the
// deleters they were made with.

namespace Globals {

// BitsTable, SongLength and LengthOfSong are left alone here; ResetAll clears those itself after
// calling this.
void ClearInspection()
{
    Type.clear();
    Audiorate.clear();
    xAudioBits.clear();
    AudioMode.clear();
    MP3info.clear();
    Bits = 0;
    IDsong.clear();
    IDartist.clear();
    IDAlbum.clear();
    aWidth = 0;
    aHeight = 0;
}

void SetOptionDefaults()
{
    DSize = false;
    Textcol = QColor(100, 100, 100);
    HelpCol = QColor(150, 150, 150);
    ShadowCol = QColor(255, 255, 255);
    CurrentSkin.clear();
    SlideShowTimeOut = 10;
    // The mark has to lie outside the valid choices 0 to 2, since 0 could not be told from a
    // stored 250 ms.
    FadeAcc = -1;
    NoVU = false;
    Helptexts = true;
    ExtFade = 2.0;
    vleft = -1;
    vtop = -1;
}

// Run before the preferences are read, this would turn the -1 into 2 too early and the mark would
// be lost. A stored 0 or 1 passes unchanged.
void SettleOptionDefaults()
{
    if (FadeAcc == -1)
        FadeAcc = 2;
    if (Bigfont.isEmpty())
        Bigfont = QStringLiteral("Chicago");
}

// The values set here are not the option defaults: Helptexts becomes false, ExtFade 0.0 and vleft
// 0, where SetOptionDefaults gives true, 2.0 and -1. To start afresh, call SetOptionDefaults after
// this, not before. A variable added to the header needs its reset here too.
void ResetAll()
{
    // 1. Per-song arrays: same arrays, zero values.
    SongName.Fill({});
    SongPath.Fill({});
    SongType.Fill({});
    SongDuration.Fill(0);
    Xfade.Fill(0.0);
    FadeIn.Fill(0);
    FadeOut.Fill(0);
    xVol.Fill(0);
    xPitch.Fill(0);
    xBal.Fill(0);
    xBass.Fill(0);
    xTreble.Fill(0);
    TrimStart.Fill(0);
    TrimEnd.Fill(0);
    bitrate.Fill(0);

    // 2. Playlist and position.
    NrOfSongs = 0;
    CurrentSong = 0;
    AntPlayed = 0;
    NextRandom = 0;
    LastSong = 0;
    Direction.clear();
    Changed = false;
    TotalLength.clear();
    PLPath.clear();
    PLimagePath.clear();
    PLimage.reset();
    SortMeth = 0;
    LoadAction = 0;
    NoSelAtDrop = false;
    AddStart = false;
    PlayStart = false;
    Fixfile.reset();

    // 3. Players and playback.
    CurrentPlayer = 0;
    p1Status = false;
    p2Status = false;
    CurType.clear();
    NextType.clear();
    PrevType.clear();
    Filnamn.clear();
    Fade2Black = false;
    xmprev.clear();
    SlideShowCounter = 0;
    VUTimerCntDwn = 0;

    // 4. Movie-controller command word.
    newvpp = 0;
    vpp = 0;
    ChangeSlider = false;

    // 5. Windows and dialog answers.
    xWinUp = false;
    PrefsUp = false;
    MControlUp = false;
    BlankUp = false;
    NixWinUp = false;
    AnyWinUp = 0;
    gAvsluta = false;

    // 6. Inspection results.
    ClearInspection();
    // The grid keeps its 17 by 6 cells but loses their contents, so it has to be filled again
    // before a bit-rate lookup.
    BitsTable.Fill(0);
    SongLength.clear();
    LengthOfSong = 0.0;

    // 7. System.
    OSver.clear();
    OSX = false;
    mDisp.reset();
    VersionNr.clear();
    xwtop = 0;
    pwleft = 0;

    // 8.-10. Help line, tag editor locks, guards.
    HelpText.clear();
    VersionInfo.clear();
    ArtLock = false;
    ArtistMem.clear();
    AlbLock = false;
    AlbumMem.clear();
    vsetup = false;
    PitchFix = false;
    MovieW = 0;
    MovieH = 0;

    // Options.
    ClickSound = false;
    Helptexts = false;
    AutoPlay = false;
    AppendList = 0;
    RandomPlay = false;
    LoopPlay = false;
    AutoLoadList = false;
    SaveQuit = false;
    AlphaAdd = false;
    AutoID3 = false;
    SetFileType = false;
    // Zero is a real choice and not the -1 mark, so SettleOptionDefaults alone would leave it at 0
    // instead of making it 2.
    FadeAcc = 0;
    NoFader = false;
    SmoothFades = false;
    ExtFade = 0.0;
    NoVU = false;
    WhiteBoxOn = false;
    ActUp = false;
    SysVolSet = false;
    SysVol = 0;
    Bigfont.clear();
    FullMovie = false;
    PictFull = false;
    SlideShow = false;
    SlideShowTimeOut = 0;
    DSize = false;
    HSize = false;
    PictDSize = false;
    PictHSize = false;
    aSize = false;
    vFades = false;
    fadeval = 0;
    WinMem = false;
    vleft = 0;
    vtop = 0;
    preftab = 0;
    HideBar = false;
    SymbShow = false;
    ShowVideo = false;

    // The skin.
    CurrentSkin.clear();
    OpenSkin.clear();
    PLFrame = false;
    // Goes through addresses so that the assignment reaches the globals and not copies of them.
    for (QColor* colour : { &Textcol, &HelpCol, &ShadowCol, &ShadowMix, &TextMix, &HelpMix })
        *colour = QColor(0, 0, 0);

    // Each reset drops only this one reference: a picture also held elsewhere, or under two of
    // these names, lives until its last holder lets go. A name missing from the list would hold
    // its picture until static objects are destroyed, after ResetAll has run.
    for (std::shared_ptr<Picture>* picture : {
             &zPrev1, &zPrev2, &zPrev3, &zNext1, &zNext2, &zNext3, &zPlay1, &zPlay2, &zPlay3,
             &zPause1, &zPause2, &zPause3, &zStop1, &zStop2, &zStop3,
             &zRemove0, &zRemove1, &zRemove2, &zRemove3, &zMoveUp0, &zMoveUp1, &zMoveUp2, &zMoveUp3,
             &zMoveDown0, &zMoveDown1, &zMoveDown2, &zMoveDown3, &zSave0, &zSave1, &zSave2, &zSave3,
             &zLoad1, &zLoad2, &zLoad3, &zPrefs1, &zPrefs2, &zPrefs3,
             &zSkinsplash, &zBg, &zBg1, &zLED, &zArrowR1, &zArrowR2, &zArrowD1, &zArrowD2,
             &zVolEmpty, &zVolFull, &zSlider, &zHandle1, &zHandle2, &zVolUp1, &zVolUp2,
             &zVolDown1, &zVolDown2, &zLED1, &zLED2, &zAct1off, &zAct1on, &zAct2off, &zAct2on,
             &zTopAct, &zTopInact, &zTopInact2, &zCloserBox1, &zCloserBox2, &zCloserbox3,
             &zMaximizer1, &zMaximizer2, &zMaximizer3, &zMaximizer4,
             &zMinimizer1, &zMinimizer2, &zMinimizer3 })
        picture->reset();

    // These pointers are null afterwards, so the sounds have to be loaded again before they can be
    // played.
    for (std::shared_ptr<Sound>* sound : { &zClick1, &zClick2, &zAlert, &zWelcome })
        sound->reset();
}

} // namespace Globals
