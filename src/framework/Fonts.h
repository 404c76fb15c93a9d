#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Font names as the program uses them. The classic names map to the DejaVu faces Debian
// ships: Geneva and Verdana -> DejaVu Sans, Monaco -> DejaVu Sans Mono, Chicago and System ->
// DejaVu Sans Bold. Installed families are used as they are; an unknown name falls back to
// DejaVu Sans. Letters a face lacks (Japanese, Chinese, Korean) come from another installed
// face through fontconfig; the package list brings WenQuanYi Micro Hei for them. Sizes are
// pixels. Names compare without regard to case.
class Fonts {
public:
    // The family a program font name draws with, and whether it forces bold (Chicago/System).
    static QString Family(const QString& name, bool* forcedBold = nullptr);
    // A font for drawing: pixel size (0 or less means 12), never anti-aliased.
    static QFont Make(const QString& name, int pixelSize, bool bold = false, bool italic = false,
        bool underline = false);

    // The face a program font name draws with, named as font lists name it: "DejaVu Sans Mono"
    // for Monaco, "DejaVu Sans Bold" for Chicago; other names as they are.
    static QString FaceName(const QString& name);
    // True for installed families and for the classic names whose DejaVu face is installed.
    static bool FontAvailable(const QString& name);
    // The installed families, sorted without regard to case; listed once and kept.
    static int FontCount();
    static QString FontName(int index); // "" outside 0 .. FontCount()-1
    static const QStringList& Families();
};
