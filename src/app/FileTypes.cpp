/*
 * Registers six kinds of file and decides whether a path is of a kind given by name. Initialize
 * fills the shared records, sets the flag and hooks DialogFilter into the file dialogs; until then
 * every name lookup fails, so Matches refuses all paths and DialogFilter returns an empty string.
 * Matches goes from name to record, then asks the file system for disks, folders and plain files,
 * and the Mac codes for the rest.
 */
#include "app/FileTypes.h"

#include "framework/Dialogs.h"
#include "framework/MacCodes.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace FileTypes {

namespace {

bool g_initialized { false };

FileType Make(const char* name, const char* type, const char* creator)
{
    return FileType { QString::fromLatin1(name), {}, QString::fromLatin1(type), QString::fromLatin1(creator) };
}

bool CodeMatches(const QString& wanted, const QString& actual)
{
    return wanted == QLatin1String("????") || wanted == actual;
}

bool IsMountPoint(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return false;
    const QStorageInfo storage(path);
    // A folder inside a volume is refused because the volume's root differs from it. Canonical
    // paths make links compare equal to their targets.
    return storage.isValid() && QFileInfo(storage.rootPath()).canonicalFilePath() == info.canonicalFilePath();
}

} // namespace

void Initialize()
{
    pText = Make("text", "TEXT", "Qzvt");
    pSkin = Make("Skin", "skin", "Qzvt");
    pAnyfile = Make("anyfile", "????", "????");
    pORVELfile = Make("ORVELfile", "MPEG", "Qzvt");
    pFolder = Make("folder", "fold", "Qzvt");
    pDisk = Make("Disk", "disk", "Qzvt");
    g_initialized = true;
    Dialogs::FilterForType = &DialogFilter;
}

bool IsInitialized()
{
    return g_initialized;
}

QList<const FileType*> All()
{
    if (!g_initialized)
        return {};
    // These are addresses of the globals, so Matches and DialogFilter can identify a kind by
    // comparing pointers.
    return { &pText, &pSkin, &pAnyfile, &pORVELfile, &pFolder, &pDisk };
}

const FileType* Find(const QString& name)
{
    for (const FileType* type : All()) {
        if (type->name.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    return nullptr;
}

bool Matches(const QString& typeName, const QString& path)
{
    const FileType* type = Find(typeName);
    if (!type)
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Disks and folders must be decided before the directory refusal below, since both are
    // directories.
    if (type == &pDisk)
        return IsMountPoint(path);
    if (type == &pFolder)
        return info.isDir();
    if (info.isDir())
        return false;
    if (type == &pAnyfile)
        return info.isFile();
    const MacCodes::Codes codes = MacCodes::Get(path);
    return CodeMatches(type->macType, codes.first) && CodeMatches(type->macCreator, codes.second);
}

bool Accepts(const QStringList& typeNames, const QString& path)
{
    for (const QString& name : typeNames) {
        if (Matches(name, path))
            return true;
    }
    return false;
}

QString DialogFilter(const QString& typeName)
{
    const FileType* type = Find(typeName);
    if (!type)
        return {};
    // The kinds are told by their codes, not by extensions: the dialog lists every file.
    if (type == &pText)
        return QStringLiteral("Playlists (*)");
    if (type == &pSkin)
        return QStringLiteral("Skins (*)");
    if (type == &pORVELfile)
        return QStringLiteral("MPEG audio (*)");
    return QStringLiteral("All files (*)");
}

void Reset()
{
    pText = pSkin = pAnyfile = pORVELfile = pFolder = pDisk = FileType {};
    g_initialized = false;
    if (Dialogs::FilterForType)
        Dialogs::FilterForType = nullptr;
}

} // namespace FileTypes
