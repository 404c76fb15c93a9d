#pragma once

#include <QString>
#include <QStringList>

// The kinds of file the program names: six file types, registered once at start-up before any
// window exists, and never changed. Drop targets and file dialogs refer to them by name
// (letter case ignored); the type and creator codes are also the codes the program writes on,
// and tests on, its own files. No type uses file-name extensions; "????" is the wildcard.
namespace FileTypes {

struct FileType {
    QString name;
    QStringList extensions;
    QString macType;
    QString macCreator;
};

inline FileType pText;       // "text": playlists, TEXT/Qzvt
inline FileType pSkin;       // "Skin": skin files, skin/Qzvt
inline FileType pAnyfile;    // "anyfile": every file, ????/????
inline FileType pORVELfile;  // "ORVELfile": MPEG audio carrying the program's type, MPEG/Qzvt
inline FileType pFolder;     // "folder": folders, fold/Qzvt
inline FileType pDisk;       // "Disk": disks (mounted volumes), disk/Qzvt

// Creates the six types in table order and makes the file dialogs know them by name.
void Initialize();
bool IsInitialized();

// The registered types in table order (empty before Initialize).
QList<const FileType*> All();
// The registered type of that name (letter case ignored), or nullptr.
const FileType* Find(const QString& name);

// True when an item at `path` is of the named kind: a type of the table by its codes
// ("anyfile" every regular file, "folder" a folder, "disk" a mount point); names the table
// does not hold admit nothing.
bool Matches(const QString& typeName, const QString& path);
// True when any of the names admits the item.
bool Accepts(const QStringList& typeNames, const QString& path);

// The open dialog's name filter for a type name ("" for unknown names).
QString DialogFilter(const QString& typeName);

// Back to the state before Initialize (tests).
void Reset();

} // namespace FileTypes
