/*
 * Looks for a VideoCD at the top level of each root folder and returns the first read-only folder
 * called MPEGAV. VolumeRoots builds the list of roots anew on each call, and FindMpegavFolder
 * walks it in order, so the order of the list decides which of two discs wins. The one state kept
 * between calls is the override list, which replaces the real volumes while it has entries.
 */
#include "video/VideoCDSearch.h"

#include "framework/FolderItem.h"
#include "framework/Strings.h"

#include <QDir>
#include <QStorageInfo>

namespace VideoCD {

namespace {

QStringList& Override()
{
    static QStringList roots;
    return roots;
}

// The folders inside `folder` (visible ones, in name order).
QStringList Subfolders(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

void SetVolumeRootsOverride(const QStringList& roots)
{
    Override() = roots;
}

QStringList VolumeRoots()
{
    if (!Override().isEmpty())
        return Override();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    // Discs mounted by the desktop's automounter, also where the volume list misses them.
    const QString user = qEnvironmentVariable("USER");
    QStringList parents { QStringLiteral("/media") };
    if (!user.isEmpty())
        parents << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    // A disc can be in the volume list and under a media folder as well; the check keeps its
    // earlier place and avoids searching it twice.
    for (const QString& parent : parents)
        for (const QString& folder : Subfolders(parent))
            if (!roots.contains(folder))
                roots << folder;
    return roots;
}

std::shared_ptr<FolderItem> FindMpegavFolder()
{
    for (const QString& root : VolumeRoots()) {
        FolderItem volume(root);
        const int count = volume.Count();
        // Items are counted from 1, so the last one is Item(count).
        for (int i = 1; i <= count; ++i) {
            auto folder = volume.Item(i);
            if (folder && StrEqual(folder->Name(), QStringLiteral("MPEGAV")) && folder->Directory()
                && folder->Locked())
                return folder;
        }
    }
    return nullptr;
}

} // namespace VideoCD
