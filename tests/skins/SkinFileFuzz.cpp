#include "framework/Picture.h"
#include "skins/SkinFile.h"
#include "support/FuzzApplication.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to the skin file reader: opening, texts, pictures and sound entries
// must never crash, and nothing read may exceed the reader's limits.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceQtWarnings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SkinFile::LooksLikeSkin(bytes);
    const auto skin = SkinFile::FromData(bytes);
    if (!skin)
        return 0;
    for (const char* name : { "Textcolor-R", "Adjustments", "Playlist Frame", "manifest" }) {
        if (skin->Text(QString::fromLatin1(name)).toUtf8().size() > SkinFile::MaxTextBytes * 3)
            __builtin_trap();
    }
    for (int id : { 128, 129, 131, 185, 300 }) {
        const auto picture = skin->GetPicture(id);
        if (picture && (picture->Width() > SkinFile::MaxPictureSide || picture->Height() > SkinFile::MaxPictureSide))
            __builtin_trap();
    }
    for (int id : { 128, 131 }) {
        if (skin->SoundData(id).size() > SkinFile::MaxSoundBytes)
            __builtin_trap();
    }
    return 0;
}
