#pragma once

#include "state/CheckedArray.h"
#include "state/PlaylistChanged.h"
#include "state/SongArrays.h"

#include <QColor>
#include <QString>

#include <memory>

class DisplayFader;
class FolderItem;
class Picture;
class Sound;

// The program-wide state, read and written by name from every part of the program, on the
// main thread only. Every property starts as 0, 0.0, false, the empty text or nullptr; the
// start-up sequence gives some of them other values (see SetOptionDefaults). The inspection
// routines (MpegAudio.h, Id3Reader.h, SongInspection.h) leave their findings here.
namespace Globals {

// ---- 1. Per-song arrays (indices 0..9999; entry i is element i, row i - 1) --------------------
inline SongArray<QString> SongName;    // name shown; longer than 31 characters: 30 + "…"
inline SongArray<QString> SongPath;    // absolute path of the file
inline SongArray<QString> SongType;    // "MP3", "FILM", "PICT", "MISC"; empty until inspected
inline SongArray<int> SongDuration;    // whole seconds, 0 when unknown
inline SongArray<double> Xfade;        // -4..19 s: > 0 overlap with the next entry, < 0 a pause
inline SongArray<int> FadeIn;          // 0..19 s
inline SongArray<int> FadeOut;         // 0..19 s
inline SongArray<int> xVol;            // percent of the master volume, 0..200
inline SongArray<int> xPitch;          // playback rate in percent, 0..800
inline SongArray<int> xBal;            // -128..128
inline SongArray<int> xBass;           // -256..256
inline SongArray<int> xTreble;         // -256..256
inline SongArray<int> TrimStart;       // second at which playback starts
inline SongArray<int> TrimEnd;         // second at which playback ends; 0 = not set
inline SongArray<int> bitrate;         // kbps, negative for joint stereo, 0 variable/unknown/not MP3

// ---- 2. Playlist and position -----------------------------------------------------------------
inline int NrOfSongs { 0 };            // entries in use = PlayListBox row count
inline int CurrentSong { 0 };          // row (from 0) of the current entry
inline int AntPlayed { 0 };            // rows carrying the played mark
inline int NextRandom { 0 };           // random play: next row, -1 none left
inline int LastSong { 0 };             // never assigned by the program
inline QString Direction;              // "NEXT", "PREV", "DIR" or empty
inline PlaylistChanged Changed;        // the playlist differs from its file (watched)
inline QString TotalLength;            // total playing time as "hh:mm:ss"
inline QString PLPath;                 // path of the current playlist file
inline QString PLimagePath;            // path of the playlist's picture
inline std::shared_ptr<Picture> PLimage;
inline int SortMeth { 0 };             // 1 ascending, 2 descending, 3 shuffled, 0 none yet
inline int LoadAction { 0 };           // 0 cancel, 1 save then replace, 2 replace, 3 append
inline bool NoSelAtDrop { false };
inline bool AddStart { false };        // documents were handed over at start
inline bool PlayStart { false };       // start playback once the added batch is in
inline std::shared_ptr<FolderItem> Fixfile; // file refused while being added

// ---- 3. Players and playback ------------------------------------------------------------------
inline int CurrentPlayer { 0 };        // 1 = mp3Player1, 2 = mp3Player2
inline bool p1Status { false };
inline bool p2Status { false };
inline QString CurType;
inline QString NextType;
inline QString PrevType;
inline QString Filnamn;                // file name of the entry opened last
inline bool Fade2Black { false };
inline QString xmprev;                 // "PICT" when a picture ended last in the video window
inline int SlideShowCounter { 0 };     // 250 ms ticks while a picture is shown
inline int VUTimerCntDwn { 0 };

// ---- 4. Movie-controller command word ---------------------------------------------------------
// -1 nothing pending, >= 0 seek to that second, -2 stop, -3 pause, -4 next, -5 previous, -6 resume.
inline int newvpp { 0 };
inline int vpp { 0 };                  // full-screen movie position, whole seconds
inline bool ChangeSlider { false };

// ---- 5. Open windows and dialog answers -------------------------------------------------------
inline bool xWinUp { false };          // track mixer open
inline bool PrefsUp { false };
inline bool MControlUp { false };      // floating movie controller open
inline bool BlankUp { false };
inline bool NixWinUp { false };
inline int AnyWinUp { 0 };
inline bool gAvsluta { false };        // quit confirmed

// ---- 6. Results of the last media inspection --------------------------------------------------
inline QString Type;                   // version and layer of the last MPEG audio header
inline QString Audiorate;
inline QString xAudioBits;
inline QString AudioMode;
inline QString MP3info;
inline int Bits { 0 };
inline CheckedGrid<int, 17, 6> BitsTable; // rows = bit-rate index, columns 1..5 (see CreateBitsTable)
inline QString SongLength;             // "hh:mm:ss", "where?" (missing/empty), "????" (unplayable)
inline double LengthOfSong { 0.0 };
inline QString IDsong;                 // "∑∑" prefix for an ID3v2 title
inline QString IDartist;
inline QString IDAlbum;
inline int aWidth { 0 };               // picture size from an MPEG video sequence header
inline int aHeight { 0 };

// ---- 7. System --------------------------------------------------------------------------------
inline QString OSver;
inline bool OSX { false };
inline std::shared_ptr<DisplayFader> mDisp;
inline QString VersionNr;
inline int xwtop { 0 };
inline int pwleft { 0 };

// ---- 8. Help line -----------------------------------------------------------------------------
inline QString HelpText;
inline QString VersionInfo;

// ---- 9. Tag editor locks ----------------------------------------------------------------------
inline bool ArtLock { false };
inline QString ArtistMem;
inline bool AlbLock { false };
inline QString AlbumMem;

// ---- 10. Guards and working values ------------------------------------------------------------
inline bool vsetup { false };
inline bool PitchFix { false };
inline int MovieW { 0 };
inline int MovieH { 0 };

// ---- Options (start values: SetOptionDefaults) ------------------------------------------------
inline bool ClickSound { false };
inline bool Helptexts { false };
inline bool AutoPlay { false };
inline int AppendList { 0 };           // 0 save first, 1 append, 2 replace
inline bool RandomPlay { false };
inline bool LoopPlay { false };
inline bool AutoLoadList { false };
inline bool SaveQuit { false };
inline bool AlphaAdd { false };
inline bool AutoID3 { false };
inline bool SetFileType { false };
inline int FadeAcc { 0 };              // 0 = 250 ms, 1 = 500 ms, 2 = 1000 ms; -1 = not read
inline bool NoFader { false };
inline bool SmoothFades { false };
inline double ExtFade { 0.0 };         // 2.0 short, 1.2 medium, 1.05 long
inline bool NoVU { false };
inline bool WhiteBoxOn { false };
inline bool ActUp { false };           // dual LED mode
inline bool SysVolSet { false };
inline int SysVol { 0 };               // tenths, 0..10
inline QString Bigfont;
inline bool FullMovie { false };
inline bool PictFull { false };
inline bool SlideShow { false };
inline int SlideShowTimeOut { 0 };     // seconds, 0..60
inline bool DSize { false };
inline bool HSize { false };
inline bool PictDSize { false };
inline bool PictHSize { false };
inline bool aSize { false };           // take MPEG video sizes from the sequence header
inline bool vFades { false };
inline int fadeval { 0 };              // ms, 0..1000
inline bool WinMem { false };
inline int vleft { 0 };                // -1 = none
inline int vtop { 0 };                 // -1 = none
inline int preftab { 0 };
inline bool HideBar { false };
inline bool SymbShow { false };
inline bool ShowVideo { false };

// ---- The skin in use --------------------------------------------------------------------------
inline QString CurrentSkin;            // empty or "ORVEL Original skin" = built-in
inline QString OpenSkin;
inline bool PLFrame { false };

inline QColor Textcol { 0, 0, 0 };
inline QColor HelpCol { 0, 0, 0 };
inline QColor ShadowCol { 0, 0, 0 };
inline QColor ShadowMix { 0, 0, 0 };
inline QColor TextMix { 0, 0, 0 };
inline QColor HelpMix { 0, 0, 0 };

// Skin pictures (resource numbers in the skin file in comments). Buttons: state 0 disabled,
// 1 normal, 2 pressed, 3 pointer over.
inline std::shared_ptr<Picture> zPrev1, zPrev2, zPrev3;                 // 140 141 300
inline std::shared_ptr<Picture> zNext1, zNext2, zNext3;                 // 142 143 301
inline std::shared_ptr<Picture> zPlay1, zPlay2, zPlay3;                 // 144 145 302
inline std::shared_ptr<Picture> zPause1, zPause2, zPause3;              // 146 147 303
inline std::shared_ptr<Picture> zStop1, zStop2, zStop3;                 // 148 149 304
inline std::shared_ptr<Picture> zRemove0, zRemove1, zRemove2, zRemove3; // 150 151 152 305
inline std::shared_ptr<Picture> zMoveUp0, zMoveUp1, zMoveUp2, zMoveUp3; // 153 154 155 306
inline std::shared_ptr<Picture> zMoveDown0, zMoveDown1, zMoveDown2, zMoveDown3; // 156 157 158 307
inline std::shared_ptr<Picture> zSave0, zSave1, zSave2, zSave3;         // 159 160 161 308
inline std::shared_ptr<Picture> zLoad1, zLoad2, zLoad3;                 // 162 163 309
inline std::shared_ptr<Picture> zPrefs1, zPrefs2, zPrefs3;              // 164 165 310
inline std::shared_ptr<Picture> zSkinsplash;                            // 128
inline std::shared_ptr<Picture> zBg, zBg1;                              // 129
inline std::shared_ptr<Picture> zLED;                                   // 130
inline std::shared_ptr<Picture> zArrowR1, zArrowR2;                     // 131 132
inline std::shared_ptr<Picture> zArrowD1, zArrowD2;                     // 133 134
inline std::shared_ptr<Picture> zVolEmpty, zVolFull;                    // 135 136
inline std::shared_ptr<Picture> zSlider;                                // 137
inline std::shared_ptr<Picture> zHandle1, zHandle2;                     // 138 139
inline std::shared_ptr<Picture> zVolUp1, zVolUp2;                       // 166 167
inline std::shared_ptr<Picture> zVolDown1, zVolDown2;                   // 168 169
inline std::shared_ptr<Picture> zLED1, zLED2;                           // 170 171
inline std::shared_ptr<Picture> zAct1off, zAct1on;                      // 172 173
inline std::shared_ptr<Picture> zAct2off, zAct2on;                      // 174 175
inline std::shared_ptr<Picture> zTopAct, zTopInact, zTopInact2;         // 176 177, built-in
inline std::shared_ptr<Picture> zCloserBox1, zCloserBox2, zCloserbox3;  // 178 179 197
inline std::shared_ptr<Picture> zMaximizer1, zMaximizer2, zMaximizer3, zMaximizer4; // 180 181 184 198
inline std::shared_ptr<Picture> zMinimizer1, zMinimizer2, zMinimizer3;  // 182 183 199

// Skin sounds, played only while ClickSound is on.
inline std::shared_ptr<Sound> zClick1;   // 128, else built-in "click1"
inline std::shared_ptr<Sound> zClick2;   // 129, else built-in "click2"
inline std::shared_ptr<Sound> zAlert;    // 130, else built-in "Alert"
inline std::shared_ptr<Sound> zWelcome;  // 131

// ---- Operations on the state as a whole -------------------------------------------------------

// Empties the results of a media inspection before a new one: the header texts, MP3info,
// Bits, the ID3 texts and aWidth/aHeight, so that nothing from the previous file is taken for
// the one inspected now.
void ClearInspection();

// The option and colour start values that the main window's start-up sequence gives before
// the preferences file is read: Helptexts on, FadeAcc -1 (not read), ExtFade 2.0,
// SlideShowTimeOut 10, vleft/vtop -1, DSize and NoVU off, CurrentSkin empty, Textcol
// RGB(100,100,100), HelpCol RGB(150,150,150), ShadowCol RGB(255,255,255).
void SetOptionDefaults();
// After the preferences file: a FadeAcc still -1 becomes 2 and an empty Bigfont "Chicago".
void SettleOptionDefaults();

// Every property back to its program-start value (0, false, empty, nullptr; the arrays and the
// bit-rate table filled with zeros, not replaced). Run when the program ends to release the
// pictures, sounds and other objects while the framework still exists; tests use it between
// cases.
void ResetAll();

} // namespace Globals
