#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// Four-character type and creator codes of files. They are kept in the extended attribute
// "user.com.apple.FinderInfo" (32 bytes: type in bytes 0-3, creator in 4-7; writing keeps the
// other bytes). Where a file has no codes there, or its file system keeps no extended
// attributes, the codes are derived: registered content sniffers (the program's own playlist
// and skin files) look at the start of a regular file, else the extension decides, with "????"
// for what is not known. A code is four Latin-1 characters; shorter codes are padded with
// spaces; an all-zero stored code counts as none.
class MacCodes {
public:
    using Codes = std::pair<QString, QString>;   // type, creator
    using ContentSniffer =
        std::function<std::optional<Codes>(const QByteArray& head, const QString& path)>;

    static constexpr const char* AttributeName = "user.com.apple.FinderInfo";
    static constexpr int HeadSize = 4096;   // bytes handed to sniffers

    static Codes Get(const QString& path);
    static QString Type(const QString& path) { return Get(path).first; }
    static QString Creator(const QString& path) { return Get(path).second; }

    // Stored codes only; std::nullopt when there are none or no extended attributes.
    static std::optional<Codes> Stored(const QString& path);
    // Derived codes only (sniffers, then the extension).
    static Codes Derived(const QString& path);
    static QString TypeForExtension(const QString& extension);   // "????" when unknown

    // Each setter keeps the other code as stored (or derived, when none is stored).
    // False when the file system keeps no extended attributes or the write fails.
    static bool Set(const QString& path, const QString& type, const QString& creator);
    static bool SetType(const QString& path, const QString& type);
    static bool SetCreator(const QString& path, const QString& creator);

    // Sniffers run in registration order; the first answer counts. Returns an id.
    static int RegisterContentSniffer(ContentSniffer sniffer);
    static void UnregisterContentSniffer(int id);

    // Tests: behave as on a file system without extended attributes.
    static void SetAttributesDisabled(bool disabled);

    static QByteArray CodeBytes(const QString& code);   // exactly 4 bytes
    static QString CodeText(const QByteArray& bytes);    // "" for four zero bytes
};
