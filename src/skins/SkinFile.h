#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class Picture;

// A skin file: a zip archive whose entries hold what the built-in skin holds in
// ":/skins/original" (see resources/builtin-skin/manifest.txt and the README), either at the
// top of the archive or all under one top folder (as compressing a folder gives them):
//
//   "<number>.png"  pictures by resource number (PNG only), e.g. "129.png", the background
//   "<name>.txt"    texts by resource name, UTF-8, e.g. "Textcolor-R.txt", "Playlist Frame.txt"
//   "<number>.wav"  sounds by resource number (RIFF WAVE), e.g. "128.wav", the release click
//   "manifest.txt"  optional description of the skin
//
// Skin files carry type "skin" and creator "Qzvt"; where a file has no codes stored, a zip
// archive with a "129.png" or a "manifest.txt" entry is recognised as a skin by its content
// (RegisterSniffer).
//
// A skin file is outside input. Entries are read by exact name into memory, never extracted;
// the file, each entry and each decoded picture are capped (the limits below); an entry that
// is too large, damaged or of the wrong kind reads as absent, and a file that is not a sound
// zip archive does not open at all.
class SkinFile {
public:
    static constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
    static constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
    static constexpr qint64 MaxSoundBytes = 8 * 1024 * 1024;
    static constexpr qint64 MaxTextBytes = 64 * 1024;
    static constexpr int MaxPictureSide = 2048;
    static constexpr int MaxEntries = 4096;

    // nullptr when the path is no regular file, is larger than MaxFileBytes or holds no
    // readable zip archive.
    static std::unique_ptr<SkinFile> Open(const QString& path);
    static std::unique_ptr<SkinFile> FromData(const QByteArray& data);
    ~SkinFile();

    SkinFile(const SkinFile&) = delete;
    SkinFile& operator=(const SkinFile&) = delete;

    // The text "<name>.txt", empty when absent or unreadable.
    QString Text(const QString& name) const;
    // The picture "<id>.png", nullptr when absent, damaged or too large.
    std::shared_ptr<Picture> GetPicture(int id) const;
    // The bytes of the sound "<id>.wav" (a RIFF WAVE file), empty when absent or unfit.
    QByteArray SoundData(int id) const;
    bool HasEntry(const QString& name) const;

    // True for the bytes of a zip archive that holds a "129.png" or a "manifest.txt" entry.
    static bool LooksLikeSkin(const QByteArray& data);
    // A zip archive by its name (".zip") or its first bytes: to the program, a skin.
    static bool IsZipArchive(const QString& path);
    // Why the zip archive at `path` cannot be used as a skin, as words that begin "it ..." (its
    // size, its count of entries, damage, no skin entries); empty when it can be used.
    static QString Unusable(const QString& path);
    // Registers the content test with MacCodes (once per run): a skin archive without stored
    // codes reads as type "skin", creator "Qzvt".
    static void RegisterSniffer();

private:
    struct Archive;
    explicit SkinFile(std::unique_ptr<Archive> archive);
    // The entry's bytes; empty when absent, larger than limit, or damaged.
    QByteArray Entry(const QString& name, qint64 limit) const;
    // The index of the entry of that name (under the top folder, when there is one), or -1.
    qint64 Locate(const QString& name) const;

    std::unique_ptr<Archive> m_archive;
};
