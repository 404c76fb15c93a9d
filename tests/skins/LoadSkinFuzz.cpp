#include "framework/Picture.h"
#include "skins/LoadSkin.h"
#include "skins/SkinFile.h"
#include "state/Globals.h"
#include "support/FuzzApplication.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

// Arbitrary bytes as the current skin file, loaded the way the program loads a skin: the zip
// archive opened from disk, the colour texts and adjustments parsed, every picture decoded and
// every sound opened. Afterwards the pictures the program draws without testing for them must
// be there, no picture may exceed the reader's limits and the click and alert sounds must exist.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = FuzzSettingsHome().filePath(QStringLiteral("Fuzzed skin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            __builtin_trap();
    }
    Globals::ClickSound = false; // a welcome sound is opened, not played
    Globals::CurrentSkin = path;
    Globals::LoadSkin();
    if (Globals::CurrentSkin != path && Globals::CurrentSkin != QLatin1String(Globals::kBuiltinSkinName))
        __builtin_trap();

    using namespace Globals;
    for (const auto* picture : { &zArrowR1, &zArrowR2, &zArrowD1, &zArrowD2, &zVolEmpty, &zVolFull,
             &zHandle1, &zHandle2, &zVolUp1, &zVolUp2, &zVolDown1, &zVolDown2 }) {
        if (!*picture)
            __builtin_trap();
    }
    for (const auto* picture : { &zSkinsplash, &zBg, &zBg1, &zLED, &zSlider, &zPrev1, &zPlay2,
             &zRemove0, &zSave3, &zLED1, &zAct2on }) {
        if (*picture
            && ((*picture)->Width() > SkinFile::MaxPictureSide || (*picture)->Height() > SkinFile::MaxPictureSide))
            __builtin_trap();
    }
    if (!zClick1 || !zClick2 || !zAlert)
        __builtin_trap();
    return 0;
}
