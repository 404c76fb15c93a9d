/*
 * Resolves fixed resource names to shared picture, sound and cursor objects, loading each from the
 * resource folder on demand. Named accessors go through PictureNamed or SoundNamed, which look the
 * name up in one constant table, check its kind and pass the entry to a loader; the loader answers
 * from a holder or reads the file. The pointer has no table row and follows its own path in
 * InvCurs. Holders and the folder override share one static state, so changing the folder has to
 * empty the holders too.
 */
#include "app/BuiltinResources.h"

#include "framework/Picture.h"
#include "media/Sound.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>

namespace Builtin {

namespace {

enum class Kind { Picture, Sound };

struct Entry {
    QString name;
    Kind kind { Kind::Picture };
    bool whiteTransparent { false };
};

// Built once and constant afterwards, so the Entry pointers that Lookup hands out stay valid. The
// row order is also the order of PictureNames and SoundNames.
const QList<Entry>& Table()
{
    static const QList<Entry> table = [] {
        QList<Entry> t;
        const auto pict = [&](const char* name, bool clear = false) {
            t.push_back({ QString::fromLatin1(name), Kind::Picture, clear });
        };
        for (const char* name : { "Active", "Inactive", "CloserBox1", "CloserBox2", "Maximize1",
                 "Maximize2", "Maximize3", "Minimize1", "Minimize2", "noskin" })
            pict(name);
        pict("box", true);
        pict("xback");
        pict("full", true);
        // These bounds must match the range checks in the in and out accessors.
        for (int n = 1; n <= 19; ++n)
            t.push_back({ QStringLiteral("in%1").arg(n), Kind::Picture, true });
        for (int n = 1; n <= 19; ++n)
            t.push_back({ QStringLiteral("out%1").arg(n), Kind::Picture, true });
        for (const char* name : { "wheel0", "wheel1", "wheel2", "Warning1", "Warning2" })
            pict(name);
        pict("ORVEL1", true);
        pict("ORVEL2", true);
        for (const char* name : { "mapp", "lock", "CD", "mprev", "mnext", "mply", "mpause", "mstop", "FullBox" })
            pict(name);
        for (const char* name : { "click1", "click2", "Alert" })
            t.push_back({ QString::fromLatin1(name), Kind::Sound, false });
        return t;
    }();
    return table;
}

// Exact, case-sensitive match; nullptr for an unknown name.
const Entry* Lookup(const QString& name)
{
    for (const Entry& entry : Table()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

struct SoundHolder {
    // Means that a load was attempted, not that it succeeded; permaSound may still be null.
    bool loaded { false };
    SoundPtr permaSound;
};

struct Holders {
    QString folder;
    QHash<QString, PicturePtr> pictures;
    QHash<QString, SoundHolder> sounds;
    CursorPtr cursor;
};

Holders& State()
{
    static Holders holders;
    return holders;
}

// The resource folder, or an empty text when it does not exist.
QString FindResourceFolder()
{
    const QString folder = ResourceFolder();
    return QFileInfo(folder).isDir() ? folder : QString();
}

PicturePtr LoadPicture(const Entry& entry)
{
    // Creates an empty holder on first use. This is a reference into the hash, so nothing may
    // insert into or clear pictures while it is in use.
    PicturePtr& holder = State().pictures[entry.name];
    if (holder)
        return holder;
    const QString folder = FindResourceFolder();
    if (folder.isEmpty())
        return nullptr;
    // With the default folder, "in7" is read from ":/builtin/in7.png". A null result stays in the
    // holder, which the check above treats as not loaded, so the next call reads again.
    holder = ::Picture::FromFile(folder + QLatin1Char('/') + FileName(entry.name));
    if (holder && entry.whiteTransparent)
        holder->SetTransparent(true);
    return holder;
}

SoundPtr LoadSound(const Entry& entry)
{
    SoundHolder& holder = State().sounds[entry.name];
    if (!holder.loaded) {
        // Set before the folder check, so a missing folder uses up the attempt just as an
        // unreadable file does. Only ReleaseAll clears it.
        holder.loaded = true;
        const QString folder = FindResourceFolder();
        if (!folder.isEmpty())
            holder.permaSound = ::Sound::FromResource(folder + QLatin1Char('/') + FileName(entry.name));
    }
    return holder.permaSound;
}

PicturePtr P(const char* name)
{
    return PictureNamed(QString::fromLatin1(name));
}

SoundPtr S(const char* name)
{
    return SoundNamed(QString::fromLatin1(name));
}

} // namespace

PicturePtr PictureNamed(const QString& name)
{
    const Entry* entry = Lookup(name);
    // The kind check keeps the two sets apart: PictureNamed("Alert") gives nullptr although the
    // name is in the table.
    if (!entry || entry->kind != Kind::Picture)
        return nullptr;
    return LoadPicture(*entry);
}

SoundPtr SoundNamed(const QString& name)
{
    const Entry* entry = Lookup(name);
    if (!entry || entry->kind != Kind::Sound)
        return nullptr;
    return LoadSound(*entry);
}

PicturePtr Active() { return P("Active"); }
PicturePtr Inactive() { return P("Inactive"); }
PicturePtr CloserBox1() { return P("CloserBox1"); }
PicturePtr CloserBox2() { return P("CloserBox2"); }
PicturePtr Maximize1() { return P("Maximize1"); }
PicturePtr Maximize2() { return P("Maximize2"); }
PicturePtr Maximize3() { return P("Maximize3"); }
PicturePtr Minimize1() { return P("Minimize1"); }
PicturePtr Minimize2() { return P("Minimize2"); }
PicturePtr noskin() { return P("noskin"); }
PicturePtr box() { return P("box"); }
PicturePtr xback() { return P("xback"); }
PicturePtr full() { return P("full"); }
PicturePtr wheel0() { return P("wheel0"); }
PicturePtr wheel1() { return P("wheel1"); }
PicturePtr wheel2() { return P("wheel2"); }
PicturePtr Warning1() { return P("Warning1"); }
PicturePtr Warning2() { return P("Warning2"); }
PicturePtr ORVEL1() { return P("ORVEL1"); }
PicturePtr ORVEL2() { return P("ORVEL2"); }
PicturePtr mapp() { return P("mapp"); }
PicturePtr lock() { return P("lock"); }
PicturePtr CD() { return P("CD"); }
PicturePtr mprev() { return P("mprev"); }
PicturePtr mnext() { return P("mnext"); }
PicturePtr mply() { return P("mply"); }
PicturePtr mpause() { return P("mpause"); }
PicturePtr mstop() { return P("mstop"); }
PicturePtr FullBox() { return P("FullBox"); }

PicturePtr in(int seconds)
{
    // in(1) to in(19) map to "in1" to "in19"; 0 or 20 returns here without a lookup.
    if (seconds < 1 || seconds > 19)
        return nullptr;
    return PictureNamed(QStringLiteral("in%1").arg(seconds));
}

PicturePtr out(int seconds)
{
    if (seconds < 1 || seconds > 19)
        return nullptr;
    return PictureNamed(QStringLiteral("out%1").arg(seconds));
}

SoundPtr click1() { return S("click1"); }
SoundPtr click2() { return S("click2"); }
SoundPtr Alert() { return S("Alert"); }

CursorPtr InvCurs()
{
    CursorPtr& holder = State().cursor;
    if (holder)
        return holder;
    const QString folder = FindResourceFolder();
    if (folder.isEmpty())
        return nullptr;
    const QPixmap pixmap(folder + QStringLiteral("/InvCurs.png"));
    // Only a readable image is stored, so a failed read leaves the holder empty for another try.
    // The hot spot is the top left corner.
    if (!pixmap.isNull())
        holder = std::make_shared<QCursor>(pixmap, 0, 0);
    return holder;
}

QStringList PictureNames()
{
    QStringList names;
    for (const Entry& entry : Table()) {
        if (entry.kind == Kind::Picture)
            names << entry.name;
    }
    return names;
}

QStringList SoundNames()
{
    QStringList names;
    for (const Entry& entry : Table()) {
        if (entry.kind == Kind::Sound)
            names << entry.name;
    }
    return names;
}

// Adds the extension by kind, so "click1" gives "click1.wav"; an unknown name gives an empty text.
QString FileName(const QString& name)
{
    const Entry* entry = Lookup(name);
    if (!entry)
        return {};
    return name + (entry->kind == Kind::Sound ? QStringLiteral(".wav") : QStringLiteral(".png"));
}

bool IsWhiteTransparent(const QString& name)
{
    const Entry* entry = Lookup(name);
    return entry && entry->whiteTransparent;
}

QString ResourceFolder()
{
    const QString& folder = State().folder;
    return folder.isEmpty() ? QStringLiteral(":/builtin") : folder;
}

void SetResourceFolder(const QString& folder)
{
    // Without this, objects already loaded from the previous folder would still be returned.
    ReleaseAll();
    State().folder = folder;
}

// Drops only the holders' shares: a caller that still has a pointer keeps its object, and the next
// accessor call loads a new one. The folder setting is kept.
void ReleaseAll()
{
    Holders& holders = State();
    holders.pictures.clear();
    holders.sounds.clear();
    holders.cursor.reset();
}

} // namespace Builtin
