#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class FolderItem;

// Where "Add VCD-tracks" looks for a VideoCD: the top folders of the mounted volumes, in the
// system's order, then the folders removable media are mounted under (/media, /media/<user>,
// /run/media/<user>). The first of them whose "MPEGAV" item (in any letter case: Linux mounts
// ISO 9660 discs with lower-case names) is a folder on a read-only medium (a locked folder) is
// the disc.
namespace VideoCD {

// The folders searched, in order.
QStringList VolumeRoots();
// Tests: search only these folders (an empty list returns to the real volumes).
void SetVolumeRootsOverride(const QStringList& roots);

// The disc's "MPEGAV" folder, or nullptr when no volume holds one.
std::shared_ptr<FolderItem> FindMpegavFolder();

} // namespace VideoCD
