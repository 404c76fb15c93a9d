// The built-in pictures, sounds and pointer (:/builtin/) and the built-in skin
// (:/skins/original/) are compiled into the program, each at the size the program draws it at.

#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct PictureSpec {
    QString path;
    int width;
    int height;
    bool whiteClear;
};

// The 67 built-in pictures, at the size of the place that draws them.
std::vector<PictureSpec> BuiltinPictures()
{
    const auto at = [](const char* name, int w, int h, bool whiteClear = false) {
        return PictureSpec { QStringLiteral(":/builtin/%1.png").arg(QLatin1String(name)), w, h, whiteClear };
    };
    std::vector<PictureSpec> list = {
        at("Active", 359, 19), at("Inactive", 359, 19),
        at("CloserBox1", 13, 13), at("CloserBox2", 13, 13),
        at("Maximize1", 13, 13), at("Maximize2", 13, 13), at("Maximize3", 13, 13),
        at("Minimize1", 13, 13), at("Minimize2", 13, 13),
        at("noskin", 259, 117),               // skininfo.SkinPict
        at("box", 261, 149, true),            // frame at (8, 80) around rows from (10, 82)
        at("xback", 328, 11),                 // XfadeWin.Visualizer
        at("full", 76, 11, true),             // segments 76 pixels apart
        at("wheel0", 41, 11), at("wheel1", 41, 11), at("wheel2", 41, 11), // PitchCanvas
        at("Warning1", 46, 71), at("Warning2", 46, 71),                    // Wsign
        at("ORVEL1", 265, 100, true), at("ORVEL2", 265, 100, true),        // AboutWin.Orvel
        at("mapp", 49, 54),                   // Mappinfo.Canvas1
        at("lock", 14, 15),                   // ID3Win.Canvas1 and Canvas2
        at("CD", 66, 65),                     // fits NoVCDWin (67 x 65) and AddingVCD (66 x 66)
        at("mprev", 12, 10), at("mnext", 12, 10), at("mply", 12, 10), at("mpause", 12, 10),
        at("mstop", 12, 10),                  // icons of the 20 x 14 controller buttons
        at("FullBox", 540, 397),              // FullScreenWin.MainBox
    };
    for (int n = 1; n <= 19; ++n) {
        // A fade-in fills 0..75 before `full` at 76; a fade-out sits at 151 and ends with the
        // song at 227, like `full` at 152.
        list.push_back({ QStringLiteral(":/builtin/in%1.png").arg(n), 76, 11, true });
        list.push_back({ QStringLiteral(":/builtin/out%1.png").arg(n), 77, 11, true });
    }
    return list;
}

// The built-in skin's pictures, by resource number, at the size of their control.
std::vector<PictureSpec> SkinPictures()
{
    std::vector<PictureSpec> list;
    const auto add = [&](int id, int w, int h, bool whiteClear) {
        list.push_back({ QStringLiteral(":/skins/original/%1.png").arg(id), w, h, whiteClear });
    };
    add(128, 259, 117, false); // preview in skininfo.SkinPict
    add(129, 359, 254, false); // BgCanvas
    add(130, 9, 9, false);     // lamp at 9,5 inside GreenLED (27 x 22)
    for (int id = 185; id <= 188; ++id)
        add(id, 15, 15, true); // Triangle
    add(135, 14, 8, true);     // VolPict
    add(136, 14, 8, true);
    add(137, 311, 10, false);  // Newbar
    add(138, 10, 10, true);    // handle: x runs 0..301 on the 311-pixel bar
    add(139, 10, 10, true);
    add(166, 14, 12, true);    // UpVol
    add(167, 14, 12, true);
    add(168, 14, 14, true);    // DownVol
    add(169, 14, 14, true);
    add(170, 27, 22, true);    // GreenLED
    add(171, 27, 22, true);
    for (int id = 172; id <= 175; ++id)
        add(id, 7, 7, true);   // player lamps at 5,7 and 15,7
    for (int id = 140; id <= 149; ++id)
        add(id, 55, 21, false); // transport buttons, states 1 and 2
    for (int id = 300; id <= 304; ++id)
        add(id, 55, 21, false); // and state 3
    for (int id = 150; id <= 165; ++id)
        add(id, 74, 18, false); // playlist and file buttons, states 0 to 2
    for (int id = 305; id <= 310; ++id)
        add(id, 74, 18, false); // and state 3
    return list;
}

int CountPureWhite(const QImage& image)
{
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) == 0xffffffffU)
                ++count;
    return count;
}

QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ExpectPictures(const std::vector<PictureSpec>& list)
{
    for (const PictureSpec& spec : list) {
        SCOPED_TRACE(spec.path.toStdString());
        const QImage image(spec.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), spec.width);
        EXPECT_EQ(image.height(), spec.height);
        // White is a hole in the white-clear pictures and nowhere else: the framework leaves
        // out pure white when it draws those, and would draw it white in the others.
        const int white = CountPureWhite(image);
        if (spec.whiteClear)
            EXPECT_GT(white, 0);
        else
            EXPECT_EQ(white, 0);
        // Stored without alpha, so that what is drawn does not depend on how alpha is laid over.
        EXPECT_FALSE(image.hasAlphaChannel());
    }
}

} // namespace

TEST(BuiltinResources, EveryBuiltinPictureIsThereAtItsDrawnSize)
{
    const auto list = BuiltinPictures();
    ASSERT_EQ(list.size(), 67u);
    ExpectPictures(list);
}

TEST(BuiltinResources, FullBoxIsStoredAsPng)
{
    // The full-screen panel keeps its own name; it is stored like every other picture.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/builtin/FullBox.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/builtin/FullBox")));
}

TEST(BuiltinResources, PlaylistFrameLeavesTheRowsClear)
{
    const QImage box(QStringLiteral(":/builtin/box.png"));
    ASSERT_FALSE(box.isNull());
    // Two rings of frame; everything inside them shows the skin (rows at 10,82 in the window
    // are 2,2 in the frame).
    for (int ring = 0; ring < 2; ++ring) {
        EXPECT_NE(box.pixel(ring, 70), 0xffffffffU);
        EXPECT_NE(box.pixel(100, ring), 0xffffffffU);
        EXPECT_NE(box.pixel(box.width() - 1 - ring, 70), 0xffffffffU);
        EXPECT_NE(box.pixel(100, box.height() - 1 - ring), 0xffffffffU);
    }
    for (int y = 2; y < box.height() - 2; ++y)
        for (int x = 2; x < box.width() - 2; ++x)
            ASSERT_EQ(box.pixel(x, y), 0xffffffffU) << x << "," << y;
}

TEST(BuiltinResources, FadePicturesRampOverFourPixelsASecond)
{
    // Column x of a fade-in is filled down from the top only once the ramp has reached the
    // top, at 4 x N pixels; a fade-out leaves its last 4 x N pixels below the top.
    for (int n : { 1, 5, 19 }) {
        SCOPED_TRACE(n);
        const QImage in(QStringLiteral(":/builtin/in%1.png").arg(n));
        const QImage out(QStringLiteral(":/builtin/out%1.png").arg(n));
        ASSERT_FALSE(in.isNull());
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(in.pixel(0, 2), 0xffffffffU) << "silent start";
        EXPECT_NE(in.pixel(75, 3), 0xffffffffU) << "full volume at the end";
        EXPECT_NE(out.pixel(0, 3), 0xffffffffU) << "full volume at the start";
        EXPECT_EQ(out.pixel(76, 2), 0xffffffffU) << "silent end";
        if (n < 19) {
            EXPECT_NE(in.pixel(4 * n + 1, 3), 0xffffffffU);
            EXPECT_NE(out.pixel(76 - 4 * n - 1, 3), 0xffffffffU);
        }
    }
}

TEST(BuiltinResources, InvisiblePointerIsFullyTransparent)
{
    const QImage cursor(QStringLiteral(":/builtin/InvCurs.png"));
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.size(), QSize(16, 16));
    ASSERT_TRUE(cursor.hasAlphaChannel());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(qAlpha(cursor.pixel(x, y)), 0);
}

TEST(BuiltinResources, BuiltinSkinHasEveryPictureAtItsControlSize)
{
    ExpectPictures(SkinPictures());
    // The built-in skin keeps its triangles at 185 to 188, not at 131 to 134.
    for (int id = 131; id <= 134; ++id)
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/skins/original/%1.png").arg(id)));
}

TEST(BuiltinResources, SkinButtonCaptionsStayClearOfTheButtonEdges)
{
    // The playlist buttons with an icon and a caption, by state: disabled (0 when the button has
    // one), normal, pointer over. Beside the two-pixel bevel every button shows two columns of
    // plain face on each side, as the short SAVE caption leaves them.
    struct Button {
        const char* caption;
        int ids[3];
    };
    const Button buttons[] = {
        { "REMOVE", { 150, 151, 305 } }, { "MOVE UP", { 153, 154, 306 } },
        { "MOVE DOWN", { 156, 157, 307 } }, { "LOAD", { 0, 162, 309 } }, { "PREFS", { 0, 164, 310 } },
    };
    const int save[3] = { 159, 160, 308 };
    const auto picture = [](int id) {
        return QImage(QStringLiteral(":/skins/original/%1.png").arg(id)).convertToFormat(QImage::Format_RGB32);
    };
    for (const Button& button : buttons) {
        for (int state = 0; state < 3; ++state) {
            if (button.ids[state] == 0)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(button.caption)).arg(button.ids[state]).toStdString());
            const QImage image = picture(button.ids[state]);
            const QImage plain = picture(save[state]);
            ASSERT_EQ(image.size(), plain.size());
            const int w = image.width();
            QStringList inked;
            for (int x : { 2, 3, w - 4, w - 3 }) {
                for (int y = 2; y < image.height() - 2; ++y) {
                    if (image.pixel(x, y) != plain.pixel(x, y))
                        inked << QStringLiteral("%1,%2").arg(x).arg(y);
                }
            }
            EXPECT_TRUE(inked.isEmpty()) << inked.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// Green is the lit sign: the pressed pictures (Play while playing, Pause while paused, Stop
// while stopped) show it, the pointer-over pictures never do, so that pointing at a button
// does not read as its state.
TEST(BuiltinResources, OnlyPressedTransportButtonsShowTheLitSign)
{
    const auto litPixels = [](int id) {
        const QImage image = QImage(QStringLiteral(":/skins/original/%1.png").arg(id)).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 40)
                    ++count;
            }
        }
        return count;
    };
    // Prev, Next, Play, Pause, Stop: normal, pressed, pointer over.
    for (int button = 0; button < 5; ++button) {
        const int normal = 140 + 2 * button, pressed = normal + 1, over = 300 + button;
        SCOPED_TRACE(normal);
        EXPECT_EQ(litPixels(normal), 0);
        EXPECT_GT(litPixels(pressed), 10);
        EXPECT_EQ(litPixels(over), 0);
    }
}

TEST(BuiltinResources, SoundsAreShortCleanMonoWavFiles)
{
    struct SoundSpec {
        QString path;
        int minMs, maxMs;
    };
    const SoundSpec sounds[] = {
        { QStringLiteral(":/builtin/click1.wav"), 10, 30 },
        { QStringLiteral(":/builtin/click2.wav"), 10, 30 },
        { QStringLiteral(":/builtin/Alert.wav"), 250, 400 },
        { QStringLiteral(":/skins/original/128.wav"), 10, 30 },
        { QStringLiteral(":/skins/original/129.wav"), 10, 30 },
        { QStringLiteral(":/skins/original/130.wav"), 250, 400 },
    };
    for (const SoundSpec& s : sounds) {
        SCOPED_TRACE(s.path.toStdString());
        const QByteArray wav = ReadResource(s.path);
        ASSERT_GT(wav.size(), 44);
        const char* d = wav.constData();
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1);     // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 22), 1);     // mono
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 24), 44100u);
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 34), 16);
        EXPECT_EQ(wav.mid(36, 4), "data");
        const quint32 bytes = qFromLittleEndian<quint32>(d + 40);
        ASSERT_EQ(bytes, quint32(wav.size() - 44));
        const int samples = int(bytes / 2);
        const int ms = samples * 1000 / 44100;
        EXPECT_GE(ms, s.minMs);
        EXPECT_LE(ms, s.maxMs);
        // Faded in and out: no step at either end, and no clipping.
        const auto sample = [&](int i) { return int(qFromLittleEndian<qint16>(d + 44 + 2 * i)); };
        EXPECT_LE(std::abs(sample(0)), 64);
        EXPECT_LE(std::abs(sample(samples - 1)), 64);
        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(sample(i)));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32000);
    }
}

TEST(BuiltinResources, BuiltinSkinTextsGiveColoursLampAndFrame)
{
    const auto text = [](const QString& name) {
        return QString::fromUtf8(ReadResource(QStringLiteral(":/skins/original/%1.txt").arg(name)));
    };
    for (const char* prefix : { "Textcolor", "Helptextcolor", "Textshadow", "MixerWin1", "MixerText", "MixerWin2" }) {
        for (const char* component : { "-R", "-G", "-B" }) {
            const QString name = QLatin1String(prefix) + QLatin1String(component);
            SCOPED_TRACE(name.toStdString());
            bool ok = false;
            const int value = text(name).toInt(&ok);
            EXPECT_TRUE(ok);
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 255);
        }
    }
    // The lamp stays where the window layout puts it, and the playlist has its frame.
    EXPECT_EQ(text(QStringLiteral("Adjustments")), QStringLiteral("LED-left 331"));
    const QString frame = text(QStringLiteral("Playlist Frame"));
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_NE(frame, QStringLiteral("NO"));
}

TEST(BuiltinResources, ManifestsListEveryFileWithItsSize)
{
    struct Folder {
        QString prefix;
        int pictures;
    };
    const Folder folders[] = { { QStringLiteral(":/builtin/"), 67 },
        { QStringLiteral(":/skins/original/"), int(SkinPictures().size()) } };
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.prefix.toStdString());
        const QString manifest = QString::fromUtf8(ReadResource(folder.prefix + QStringLiteral("manifest.txt")));
        ASSERT_FALSE(manifest.isEmpty());
        int pictures = 0;
        QSet<QString> files;
        for (const QString& line : manifest.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            ASSERT_EQ(fields.size(), 6) << line.toStdString();
            const QString path = folder.prefix + fields[2];
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            EXPECT_FALSE(files.contains(fields[2])) << "listed twice: " << path.toStdString();
            files.insert(fields[2]);
            if (fields[0] == QLatin1String("picture") || fields[0] == QLatin1String("cursor")) {
                const QImage image(path);
                EXPECT_EQ(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), fields[3]) << path.toStdString();
                if (fields[0] == QLatin1String("picture")) {
                    ++pictures;
                    EXPECT_TRUE(fields[4] == QLatin1String("opaque") || fields[4] == QLatin1String("white-clear"));
                    EXPECT_EQ(fields[4] == QLatin1String("white-clear"), CountPureWhite(image) > 0) << path.toStdString();
                }
            }
        }
        EXPECT_EQ(pictures, folder.pictures);
    }
}
