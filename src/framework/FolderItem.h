#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class BinaryStream;
class TextInputStream;
class TextOutputStream;

// A file or folder by POSIX path (it need not exist). Paths use '/' as the separator and are
// kept absolute and cleaned; a folder's path has no trailing '/' (except the root "/").
//
// Count/Item(i) list a folder's entries in name order (letter case ignored, then exact), the
// dot entries left out; Item is 1-based (Item(1) ... Item(Count())), a symbolic link is
// resolved to the item it points to, and an index out of range gives nullptr. Count() reads
// the folder afresh; Item() uses the listing of the last Count() (reading it when there is
// none yet).
//
// Names handed to Child and Rename are single path components: a name that is empty, "." or
// "..", or that holds '/' or a NUL character, is refused (nullptr / false), so that text from
// outside (tags, playlists) can never reach another folder.
class FolderItem : public std::enable_shared_from_this<FolderItem> {
public:
    explicit FolderItem(const QString& path);
    static std::shared_ptr<FolderItem> FromPath(const QString& path);

    QString AbsolutePath() const { return m_path; }
    QString Name() const;          // last path component; "/" for the root
    QString DisplayName() const;   // the name as shown to the user
    QString Extension() const;     // text after the last '.', empty when none (lower case kept)

    bool Exists() const;           // follows symbolic links
    bool Directory() const;
    bool IsRegularFile() const;
    bool IsSymbolicLink() const;
    qint64 Length() const;         // bytes of a regular file; 0 otherwise
    bool Visible() const;          // not a dot-file
    bool Locked() const;           // not writable, or on a read-only mount
    bool SetLocked(bool locked);   // clears / restores the owner's write permission
    QDateTime ModificationDate() const;  // invalid when the item is missing
    QDateTime CreationDate() const;      // birth time where the file system keeps it, else
                                         // the modification date

    QString MacType() const;
    QString MacCreator() const;
    bool SetMacType(const QString& type);
    bool SetMacCreator(const QString& creator);

    int Count();
    std::shared_ptr<FolderItem> Item(int index);
    std::shared_ptr<FolderItem> Parent() const;             // nullptr for the root
    std::shared_ptr<FolderItem> Child(const QString& name) const;

    // Renames in place; never replaces an existing item (returns false). On success this
    // item refers to the new name.
    bool Rename(const QString& newName);
    bool Delete();                  // a file, or an empty folder
    bool CreateAsFolder();          // one level; false when it exists or fails
    int LastErrorCode() const { return m_lastError; }  // errno of the last failed call

    // Streams on this item; nullptr on failure. Reading accepts regular files only.
    std::shared_ptr<BinaryStream> OpenAsBinaryFile(bool readWrite = false) const;
    std::shared_ptr<BinaryStream> CreateBinaryFile() const;
    std::shared_ptr<TextInputStream> OpenAsTextFile() const;
    // Written through a temporary file and renamed over the old one when the stream closes.
    std::shared_ptr<TextOutputStream> CreateTextFile() const;
    std::shared_ptr<TextOutputStream> AppendToTextFile() const;

    // ~/.config/ORVEL (XDG_CONFIG_HOME honoured), created when missing.
    static std::shared_ptr<FolderItem> PreferencesFolder();
    // The folder that holds the executable.
    static std::shared_ptr<FolderItem> ApplicationFolder();
    static std::shared_ptr<FolderItem> TemporaryFolder();

    // True for a usable single path component (see above).
    static bool IsValidName(const QString& name);
    // Absolute, cleaned form of a path; relative paths are taken from the working folder.
    static QString CleanPath(const QString& path);

private:
    void ReadListing();

    QString m_path;
    QStringList m_listing;      // resolved absolute paths, in name order
    bool m_listed { false };
    int m_lastError { 0 };
};

// The item for a path; an empty path gives the application's folder, and a relative path is
// taken from the application's folder.
std::shared_ptr<FolderItem> GetFolderItem(const QString& path);
