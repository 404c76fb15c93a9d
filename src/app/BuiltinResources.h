#pragma once

#include <QCursor>
#include <QString>
#include <QStringList>

#include <memory>

class Picture;
class Sound;

// The program's own pictures, sounds and pointer, which belong to no skin: window-frame and
// sound fallbacks for skins, the playlist frame, the fade-timeline frames, the pitch wheel, the
// warning sign, the About logo, the movie-controller icons, the full-screen background and the
// invisible pointer. They are read from the resource folder (the compiled-in ":/builtin").
//
// Every resource has one accessor and one holder. Nothing is read before the first call; once
// an accessor has loaded its resource, every later call returns the very same object without
// touching the folder. A picture that could not be read is tried again at the next call; a
// sound is tried exactly once per run (a failed first attempt leaves it absent for good); the
// pointer is tried again while it is absent. A missing or unreadable file gives nullptr and no
// message. 42 pictures (box, ORVEL1, ORVEL2, full, in1..in19, out1..out19) are drawn with
// white transparent; the accessor marks them so when it loads them.
namespace Builtin {

using PicturePtr = std::shared_ptr<::Picture>;
using SoundPtr = std::shared_ptr<::Sound>;
using CursorPtr = std::shared_ptr<QCursor>;

// Window-frame fallbacks.
PicturePtr Active();
PicturePtr Inactive();
PicturePtr CloserBox1();
PicturePtr CloserBox2();
PicturePtr Maximize1();
PicturePtr Maximize2();
PicturePtr Maximize3();
PicturePtr Minimize1();
PicturePtr Minimize2();
// Fixed decorations.
PicturePtr noskin();
PicturePtr box();
PicturePtr xback();
PicturePtr full();
PicturePtr in(int seconds);   // in1 .. in19; nullptr for other numbers
PicturePtr out(int seconds);  // out1 .. out19; nullptr for other numbers
PicturePtr wheel0();
PicturePtr wheel1();
PicturePtr wheel2();
PicturePtr Warning1();
PicturePtr Warning2();
PicturePtr ORVEL1();
PicturePtr ORVEL2();
PicturePtr mapp();
PicturePtr lock();
PicturePtr CD();
PicturePtr mprev();
PicturePtr mnext();
PicturePtr mply();
PicturePtr mpause();
PicturePtr mstop();
PicturePtr FullBox();
// Sounds.
SoundPtr click1();
SoundPtr click2();
SoundPtr Alert();
// The invisible pointer.
CursorPtr InvCurs();

// Any picture or sound of the set by its name ("in7", "Warning2"); nullptr for names outside
// the set.
PicturePtr PictureNamed(const QString& name);
SoundPtr SoundNamed(const QString& name);

// The names of the 67 pictures and 3 sounds, in table order; and the file each is read from.
QStringList PictureNames();
QStringList SoundNames();
QString FileName(const QString& name);
bool IsWhiteTransparent(const QString& name);

// The folder the resources are read from (":/builtin" unless replaced). A folder that does not
// exist makes every accessor give nullptr.
QString ResourceFolder();
// Tests: read from another folder; empty back to ":/builtin". Also empties every holder.
void SetResourceFolder(const QString& folder);
// Empties every holder and forgets the sound attempts (at the end of the run; tests).
void ReleaseAll();

} // namespace Builtin
