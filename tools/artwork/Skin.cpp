/*
 * Paints a complete skin and packs it as a catalogue of numbered pictures, named texts and sounds.
 * SkinBackground paints the empty window; BuildSkin then draws each control on a transparent image
 * and lays it over the piece of background at that control's rectangle, so the background must use
 * the same window coordinates as the rectangles below. ComposeMainWindow goes the other way and
 * puts the finished pictures back together by number. BuildSkin calls it for the preview, which is
 * why the preview comes after all the other pictures.
 */
#include "Skin.h"

#include "Icons.h"
#include "Paint.h"
#include "Sounds.h"

#include <QFontMetrics>
#include <QMap>
#include <QRadialGradient>
#include <algorithm>
#include <utility>
#include <vector>

using namespace Paint;

namespace {

// The main window's controls that the skin draws into (window coordinates).
const QRect PrevRect(9, 9, 55, 21), NextRect(73, 9, 55, 21), PlayRect(137, 9, 55, 21),
    PauseRect(201, 9, 55, 21), StopRect(265, 9, 55, 21);
// All six labelled buttons are 74 pixels wide. BuildSkin fits the caption font to the width of
// RemoveRect alone, so a narrower button here would need its own check.
const QRect RemoveRect(277, 81, 74, 18), UpRect(277, 112, 74, 18), DownRect(277, 134, 74, 18),
    SaveRect(277, 165, 74, 18), LoadRect(277, 188, 74, 18), PrefsRect(277, 211, 74, 18);
// The two volume buttons touch: the upper one ends at row 36 and the lower one starts at row 37.
// Both lie inside the groove that SkinBackground paints from row 24 to row 51.
const QRect UpVolRect(338, 25, 14, 12), DownVolRect(338, 37, 14, 14), VolPictRect(338, 56, 14, 8);
// BarRect fills the inside of the one-pixel bevel that SkinBackground draws at 8,37 with a size of
// 313 by 12. If one moves, the other has to follow.
const QRect BarRect(9, 38, 311, 10), TriangleRect(5, 51, 15, 15), LampRect(331, 3, 27, 22);
const QRect NameRect(22, 53, 202, 13), CountRect(258, 53, 75, 15), VuRect(228, 53, 32, 11);
const QRect ListRect(9, 81, 259, 147), HelpRect(9, 240, 341, 12);

// The skin's colours (also written as its colour texts).
const QColor TextColor(96, 255, 128), HelpColor(168, 204, 176), ShadowColor(8, 48, 22);
const QColor MixerBack(40, 43, 47), MixerText(150, 235, 165), MixerLines(92, 100, 108);

// The colours and switches of one button state. `top` and `bottom` shade the face, `highlight` and
// `shadow` form the inner bevel, and `ink` colours icon and caption. `inset` moves the sign by a
// pixel and deepens the bevel; `glow` swaps the drop shadow for a halo.
struct ButtonLook {
    QColor top, bottom, highlight, shadow, ink;
    bool inset { false };
    bool glow { false };
};

// States are 0 disabled, 1 normal, 2 pressed and 3 pointer over, in the order of the ids and state
// names in BuildSkin. Any other value gets the normal look.
ButtonLook Look(int state)
{
    switch (state) {
    case 0:
        return { QColor(0x35, 0x38, 0x3d), QColor(0x2c, 0x2f, 0x33), QColor(0x45, 0x49, 0x4f),
            QColor(0x23, 0x25, 0x29), Ink::IconOff };
    case 2:
        // The highlight is darker than the shadow here, which turns the bevel round and makes the
        // face look sunken.
        return { QColor(0x23, 0x26, 0x2a), QColor(0x2f, 0x33, 0x38), QColor(0x12, 0x14, 0x16),
            QColor(0x4a, 0x4f, 0x56), QColor(0x58, 0xe8, 0x78), true };
    case 3:
        // Under the pointer the face brightens and the sign glows white: green is kept for a
        // button that is lit (pressed, playing, paused), so pointing never reads as a state.
        return { QColor(0x5f, 0x65, 0x6d), QColor(0x3d, 0x41, 0x47), QColor(0x8e, 0x94, 0x9c),
            QColor(0x27, 0x2a, 0x2e), Ink::NearWhite, false, true };
    default:
        return { QColor(0x52, 0x57, 0x5e), QColor(0x35, 0x39, 0x3e), QColor(0x7a, 0x80, 0x88),
            QColor(0x23, 0x26, 0x2a), Ink::Icon };
    }
}

// One skinned push button: body, bevel, icon and optional label, laid over the background.
// Between a button's icon and its caption, and the least clear space between the pair and the
// two-pixel bevel on either side.
constexpr int kLabelGap = 3;
constexpr int kLabelMargin = 3;

// The captions of the labelled buttons share one font: the largest size, up to 9 pixels, at
// which the widest icon-and-caption pair keeps its margin on both sides.
QFont LabelFont(const std::vector<std::pair<Icon, QString>>& labels, int buttonWidth)
{
    // Sizes 9, 8 and 7 are measured in turn; 6 is the last resort and is used without a test. On a
    // 74-pixel button the pair may take 74 - 2 * (2 + 3) = 64 pixels.
    int size = 9;
    for (; size > 6; --size) {
        const QFontMetrics metrics(SmallFont(size, true, true));
        const bool fits = std::all_of(labels.begin(), labels.end(), [&](const auto& label) {
            const double pair = IconSize(label.first).width() + kLabelGap + metrics.horizontalAdvance(label.second);
            return pair <= buttonWidth - 2 * (2 + kLabelMargin);
        });
        if (fits)
            break;
    }
    return SmallFont(size, true, true);
}

QImage Button(const QImage& background, const QRect& rect, int state, Icon icon, const QString& label,
    const QFont& font)
{
    const ButtonLook look = Look(state);
    QImage art = NewImage(rect.width(), rect.height());
    QPainter p;
    Begin(p, art);
    // A one-pixel pen is centred on its path, so the half-pixel offset makes the straight edges
    // cover whole pixels instead of smearing over two.
    const QRectF body(0.5, 0.5, rect.width() - 1, rect.height() - 1);
    QLinearGradient face(0, 0, 0, rect.height());
    face.setColorAt(0, look.top);
    face.setColorAt(1, look.bottom);
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(face);
    p.drawRoundedRect(body, 2.5, 2.5);

    // Inner one-pixel bevel.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The bevel lines sit just inside the border and stop short of the rounded corners. On a 55 by
    // 21 button the top line is row 1, columns 2 to 52, and the right line is column 53.
    const int w = rect.width(), h = rect.height();
    p.fillRect(QRect(2, 1, w - 4, 1), look.highlight);
    p.fillRect(QRect(1, 2, 1, h - 4), look.highlight);
    p.fillRect(QRect(2, h - 2, w - 4, 1), look.shadow);
    p.fillRect(QRect(w - 2, 2, 1, h - 4), look.shadow);
    // A second, weaker line on the top and left sides, halfway between the edge colour and the
    // face, adds depth to a pressed button.
    if (look.inset) {
        p.fillRect(QRect(2, 2, w - 4, 1), Mix(look.highlight, look.top, 0.5));
        p.fillRect(QRect(2, 2, 1, h - 4), Mix(look.highlight, look.top, 0.5));
    }
    p.setRenderHint(QPainter::Antialiasing, true);

    const QPointF shift = look.inset ? QPointF(1, 1) : QPointF(0, 0);
    QPointF iconCentre(w / 2.0, h / 2.0);
    int labelWidth = 0;
    const int gap = kLabelGap;
    // Icon and caption are centred as one group. On a 74-pixel button a 9-pixel icon and a
    // 30-pixel caption take 42 with the gap, so the group starts at 16, the icon centre lies at
    // 20.5 and the caption starts at 28.
    if (!label.isEmpty()) {
        labelWidth = QFontMetrics(font).horizontalAdvance(label);
        const double total = IconSize(icon).width() + gap + labelWidth;
        iconCentre.setX((w - total) / 2.0 + IconSize(icon).width() / 2.0);
    }
    iconCentre += shift;

    // Draws icon and caption together, so that shadow, halo and final ink keep the same layout and
    // differ only in offset and colour.
    const auto drawInk = [&](const QPointF& offset, const QColor& color) {
        DrawIcon(p, icon, iconCentre + offset, color);
        if (!label.isEmpty()) {
            p.setFont(font);
            p.setPen(color);
            // `iconCentre` already contains the sideways press shift, so only the vertical part of
            // `shift` is added below. Rounding starts the caption on a whole pixel and keeps the
            // hinted letters crisp.
            const double x = iconCentre.x() + IconSize(icon).width() / 2.0 + gap;
            p.drawText(QRectF(std::round(x) + offset.x(), offset.y() + shift.y(), labelWidth + 2, h),
                Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    };
    // Four faint copies, one pixel to each side, make the halo. The other enabled states get a
    // dark copy one pixel below, and a disabled button gets neither, which leaves it flat.
    if (look.glow) {
        QColor halo = look.ink;
        halo.setAlpha(46);
        for (const QPointF& o : { QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1) })
            drawInk(o, halo);
    } else if (state != 0) {
        drawInk(QPointF(0, 1), QColor(0, 0, 0, look.inset ? 90 : 150));
    }
    // The full-strength sign has to come last, over its own shadow or halo.
    drawInk(QPointF(0, 0), look.ink);
    p.end();
    // The metal behind the corners is baked into the picture, so the picture fits the background
    // only at `rect`.
    return Opaque(art, Crop(background, rect));
}

// The small volume buttons: a rounded body with a plus or minus, white-clear corners.
QImage VolumeButton(const QImage& background, const QRect& rect, bool pressed, Icon icon)
{
    // Only the normal and pressed looks exist for these buttons.
    const ButtonLook look = Look(pressed ? 2 : 1);
    QImage art = NewImage(rect.width(), rect.height());
    QPainter p;
    Begin(p, art);
    QLinearGradient face(0, 0, 0, rect.height());
    face.setColorAt(0, look.top);
    face.setColorAt(1, look.bottom);
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, rect.width() - 1, rect.height() - 1), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(3, 1, rect.width() - 6, 1), look.highlight);
    p.fillRect(QRect(3, rect.height() - 2, rect.width() - 6, 1), look.shadow);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(rect.width() / 2.0 + (pressed ? 1 : 0), rect.height() / 2.0 + (pressed ? 1 : 0));
    if (!pressed)
        DrawIcon(p, icon, centre + QPointF(0, 1), QColor(0, 0, 0, 150));
    DrawIcon(p, icon, centre, look.ink);
    p.end();
    // A threshold of 1 turns only untouched pixels into holes. The soft edge pixels of the corners
    // stay, already blended with the metal behind them.
    return WhiteClear(art, Crop(background, rect), 1);
}

// The volume wedge: seven bars, two pixels per level; `lit` fills them.
QImage VolumeWedge(const QImage& background, bool lit)
{
    QImage art = NewImage(VolPictRect.width(), VolPictRect.height());
    QPainter p(&art);
    for (int level = 0; level < 7; ++level) {
        // Bars grow from 2 to 8 pixels and stand on the bottom edge; the last one, at x 12, fills
        // the full height. Both versions share this geometry, so a strip cut from the lit picture
        // lands exactly on the bars of the empty one.
        const int height = 2 + level;
        const QRect bar(level * 2, VolPictRect.height() - height, 1, height);
        QColor color = lit ? Mix(QColor(0x3c, 0xd0, 0x62), Ink::Led, level / 6.0) : Ink::LedDim;
        p.fillRect(bar, color);
        if (lit)
            p.fillRect(QRect(bar.left(), bar.top(), 1, 1), Lighter(color, 60));
    }
    p.end();
    return WhiteClear(art, Crop(background, VolPictRect), 1);
}

QImage PositionBar()
{
    QImage art = NewImage(BarRect.width(), BarRect.height(), QColor(0x07, 0x10, 0x0a));
    QPainter p(&art);
    p.fillRect(QRect(0, 0, art.width(), 1), QColor(0x03, 0x06, 0x04));
    p.fillRect(QRect(0, art.height() - 1, art.width(), 1), QColor(0x10, 0x1b, 0x13));
    // The track and a tick at every tenth of the song (at the handle's centre).
    p.fillRect(QRect(3, 4, art.width() - 6, 2), QColor(0x0f, 0x24, 0x16));
    for (int k = 0; k <= 10; ++k) {
        // The handle is 10 pixels wide with its mark in column 5, so it can travel 311 - 10 = 301
        // pixels. The ticks follow that mark: the first is at 5, the middle one at 155 and the
        // last at 306.
        const int x = 5 + (k * 301) / 10;
        // The start, the middle and the end get a brighter tick than the other tenths.
        const QColor tick = (k % 5 == 0) ? Ink::LedMid.darker(160) : Ink::LedDim;
        p.fillRect(QRect(x, 1, 1, 2), tick);
        p.fillRect(QRect(x, 7, 1, 2), tick);
    }
    p.end();
    return Opaque(art, QColor(Qt::black));
}

QImage Handle(const QImage& bar, bool dragged)
{
    QImage art = NewImage(10, 10);
    QPainter p;
    Begin(p, art);
    QLinearGradient body(0, 0, 0, 10);
    body.setColorAt(0, dragged ? QColor(0xa8, 0xf0, 0xb8) : QColor(0xa4, 0xaa, 0xb2));
    body.setColorAt(1, dragged ? QColor(0x3a, 0x8a, 0x50) : QColor(0x4a, 0x4f, 0x56));
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(body);
    // With its outline the body covers columns 1 to 8, which leaves a clear column on either side
    // of the 10-pixel picture.
    p.drawRoundedRect(QRectF(1.5, 0.5, 7, 9), 2, 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(5, 2, 1, 6), dragged ? QColor(0xe8, 0xff, 0xec) : Ink::Led);
    p.fillRect(QRect(4, 2, 1, 6), dragged ? QColor(0x2a, 0x70, 0x3e) : QColor(0x2a, 0x2d, 0x31));
    p.end();
    // The soft edge is blended with the left end of the bar, and that blend goes along wherever
    // the handle is drawn. This works as long as the bar looks much the same along its length.
    return WhiteClear(art, Crop(bar, QRect(0, 0, 10, 10)), 1);
}

// Paints one round lamp from back to front: the halo if it is lit, a dark rim one pixel wider than
// the glass, then the glass itself. The rim must follow the halo, because it hides the halo's
// bright middle; around a lens of radius 5.5 only the ring from 6.5 to 7.7 still shows.
void Lens(QPainter& p, const QPointF& centre, double radius, bool on)
{
    if (on) {
        // The glow stays inside the picture: small lamps get a narrow one.
        const double reach = radius + std::min(3.5, radius * 0.4);
        QRadialGradient halo(centre, reach);
        halo.setColorAt(0.55, QColor(0x60, 0xff, 0x80, 150));
        halo.setColorAt(1.0, QColor(0x60, 0xff, 0x80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, reach, reach);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x05, 0x06, 0x07));
    p.drawEllipse(centre, radius + 1, radius + 1);
    // The gradient starts up and to the left of the centre, which puts the bright spot where light
    // from above would fall.
    QRadialGradient glass(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    if (on) {
        glass.setColorAt(0, QColor(0xf0, 0xff, 0xf2));
        glass.setColorAt(0.35, Ink::Led);
        glass.setColorAt(1, QColor(0x1c, 0x9a, 0x40));
    } else {
        glass.setColorAt(0, QColor(0x3a, 0x5c, 0x44));
        glass.setColorAt(0.5, QColor(0x16, 0x33, 0x1f));
        glass.setColorAt(1, QColor(0x0a, 0x18, 0x0e));
    }
    p.setBrush(glass);
    p.drawEllipse(centre, radius, radius);
}

// `centre` is measured from the corner of `rect`, not from the window. `whiteClear` must agree
// with the flag the picture gets in the catalogue, because it decides whether the surroundings
// become holes or metal.
QImage Lamp(const QImage& background, const QRect& rect, const QPointF& centre, double radius,
    bool on, bool whiteClear)
{
    QImage art = NewImage(rect.width(), rect.height());
    QPainter p;
    Begin(p, art);
    Lens(p, centre, radius, on);
    p.end();
    const QImage under = Crop(background, rect);
    return whiteClear ? WhiteClear(art, under, 1) : Opaque(art, under);
}

QImage Disclosure(const QImage& background, bool down, bool pressed)
{
    QImage art = NewImage(TriangleRect.width(), TriangleRect.height());
    QPainter p;
    Begin(p, art);
    QPainterPath path;
    if (down) {
        path.moveTo(3, 5);
        path.lineTo(12, 5);
        path.lineTo(7.5, 11);
    } else {
        path.moveTo(5, 3);
        path.lineTo(11, 7.5);
        path.lineTo(5, 12);
    }
    path.closeSubpath();
    const QPointF offset = pressed ? QPointF(0.5, 0.5) : QPointF(0, 0);
    // Moving the painter rather than the path shifts the triangle and its shadow together by half
    // a pixel when pressed.
    p.translate(offset);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(path.translated(0, 1));
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(pressed ? QColor(0x58, 0xe8, 0x78) : Ink::Icon);
    p.drawPath(path);
    p.end();
    return WhiteClear(art, Crop(background, TriangleRect), 1);
}

// Colour channels are stored as decimal text, so 96 becomes the two characters 96.
QByteArray Number(int value)
{
    return QByteArray::number(value);
}

}

QImage SkinBackground()
{
    QImage bg = NewImage(359, 254, Qt::black);
    // Both metal fields write straight into the pixels, so they come before the painter is opened.
    // Their heights of 72 and 182 add up to the 254 rows of the window, and each has its own
    // gradient and seed.
    BrushedMetal(bg, QRect(0, 0, 359, 72), Lighter(Ink::MetalTop, 4), Ink::MetalBottom, 7);
    BrushedMetal(bg, QRect(0, 72, 359, 182), Ink::MetalTop, Ink::MetalBottom, 11);
    QPainter p;
    Begin(p, bg);

    // Window edge and the seam where the collapsed window ends (72 pixels high).
    Bevel(p, bg.rect(), Ink::BevelLight, Ink::BevelDark);
    // Row 71 is the last one of the collapsed window. The dark line there and the light one below
    // read as a groove, and both leave the outer bevel in columns 0 and 358 alone.
    p.fillRect(QRect(1, 71, 357, 1), Ink::BevelDark);
    p.fillRect(QRect(1, 72, 357, 1), Lighter(Ink::BevelLight, -12));

    // Tray of the transport buttons.
    const QRect tray(6, 6, 317, 27);
    p.fillRect(tray, Ink::Groove);
    Bevel(p, tray, Ink::BevelDark, Ink::BevelLight);

    // Groove of the position bar.
    Bevel(p, QRect(8, 37, 313, 12), Ink::BevelDark, Ink::BevelLight);

    // Lamp housing and the volume column.
    for (const QRect& r : { QRect(333, 5, 23, 18), QRect(336, 24, 18, 28) }) {
        // The first housing sits two pixels inside LampRect on all sides, so a lamp picture
        // cropped there includes the bevel as well.
        p.fillRect(r, Ink::Groove);
        Bevel(p, r, Ink::BevelDark, Ink::BevelLight);
    }
    Well(p, QRect(336, 54, 18, 12));

    // The LED read-out strip: name line, VU meters, counter.
    Well(p, QRect(20, 50, 314, 20));
    // These two lines mark off the VU meters, which lie between them in columns 228 to 259.
    p.fillRect(QRect(225, 53, 1, 14), QColor(0x12, 0x20, 0x17));
    p.fillRect(QRect(262, 53, 1, 14), QColor(0x12, 0x20, 0x17));

    // The playlist glass with faint stripes behind alternate rows.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(ListRect, Ink::Lcd);
    // Rows are 12 pixels high from y 82, the same grid on which ComposeMainWindow places its
    // sample titles. The last stripe gets one extra row, down to 226, and so leaves the bottom row
    // of the glass plain.
    for (int row = 0; row < 12; ++row) {
        if (row % 2 == 1)
            p.fillRect(QRect(10, 82 + 12 * row, 247, row == 11 ? 13 : 12), Ink::LcdStripe);
    }
    // The frame lies one pixel outside ListRect and takes nothing from the glass.
    Bevel(p, ListRect.adjusted(-1, -1, 1, 1), Ink::BevelDark, Ink::BevelLight);

    // Engraved separators between the groups of the playlist buttons, and the name plate.
    for (int y : { 105, 158 }) {
        p.fillRect(QRect(281, y, 66, 1), QColor(0x15, 0x17, 0x1a));
        p.fillRect(QRect(281, y + 1, 66, 1), QColor(0x55, 0x5a, 0x61));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont brand = SmallFont(7, true);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(brand);
    p.setPen(QColor(0x14, 0x16, 0x19));
    // The dark copy sits one row above the light one drawn after it, which makes the letters look
    // cut into the plate.
    p.drawText(QRect(274, 73, 80, 8), Qt::AlignCenter, QStringLiteral("ORVEL"));
    p.setPen(QColor(0x7c, 0x82, 0x8a));
    p.drawText(QRect(274, 74, 80, 8), Qt::AlignCenter, QStringLiteral("ORVEL"));

    // The help line.
    Well(p, QRect(7, 237, 345, 16));
    p.end();
    // This flattens the window and takes pure white out of it, so no background pixel can later be
    // mistaken for a hole.
    return Opaque(bg, QColor(Qt::black));
}

Catalog BuildSkin(const QImage& background)
{
    Catalog skin;
    // The id serves both as the name, by which ComposeMainWindow looks a picture up, and as the
    // file name. `whiteClear` has to be true exactly for images made by WhiteClear.
    const auto picture = [&](int id, const QImage& image, bool whiteClear, const QString& meaning) {
        Entry e = PictureEntry(QString::number(id), image, whiteClear, meaning);
        e.file = QString::number(id) + QStringLiteral(".png");
        skin.push_back(e);
    };

    picture(129, background, false, QStringLiteral("main window background (BgCanvas)"));
    // The offset of 9,5 from LampRect matches the position given in the description below. The
    // centre of 4.5 is the middle of the 9-pixel picture.
    picture(130, Lamp(background, QRect(LampRect.left() + 9, LampRect.top() + 5, 9, 9),
                     QPointF(4.5, 4.5), 3.5, true, false),
        false, QStringLiteral("single status lamp, lit, drawn at 9,5 in GreenLED (used only without 170)"));
    picture(185, Disclosure(background, false, false), true, QStringLiteral("disclosure triangle pointing right (collapsed)"));
    picture(186, Disclosure(background, false, true), true, QStringLiteral("disclosure triangle pointing right, pressed"));
    picture(187, Disclosure(background, true, false), true, QStringLiteral("disclosure triangle pointing down (playlist shown)"));
    picture(188, Disclosure(background, true, true), true, QStringLiteral("disclosure triangle pointing down, pressed"));
    picture(135, VolumeWedge(background, false), true, QStringLiteral("master volume picture VolPict, empty"));
    picture(136, VolumeWedge(background, true), true, QStringLiteral("master volume picture VolPict, full (2 px per level)"));
    // The bar is kept because both handle pictures are blended with it.
    const QImage bar = PositionBar();
    picture(137, bar, false, QStringLiteral("position bar Newbar"));
    picture(138, Handle(bar, false), true, QStringLiteral("position bar handle"));
    picture(139, Handle(bar, true), true, QStringLiteral("position bar handle while dragged"));
    picture(166, VolumeButton(background, UpVolRect, false, Icon::Plus), true, QStringLiteral("volume-up button UpVol"));
    picture(167, VolumeButton(background, UpVolRect, true, Icon::Plus), true, QStringLiteral("volume-up button, pressed"));
    picture(168, VolumeButton(background, DownVolRect, false, Icon::Minus), true, QStringLiteral("volume-down button DownVol"));
    picture(169, VolumeButton(background, DownVolRect, true, Icon::Minus), true, QStringLiteral("volume-down button, pressed"));

    // One row per button: its word, place, icon and caption, then one picture id per state. An id
    // of 0 means that the state has no picture, and an empty caption means a button with an icon
    // alone.
    struct ButtonSpec {
        const char* word;
        QRect rect;
        Icon icon;
        const char* label;
        int state0, state1, state2, state3;
    };
    const ButtonSpec buttons[] = {
        { "Prev", PrevRect, Icon::Previous, "", 0, 140, 141, 300 },
        { "Next", NextRect, Icon::Next, "", 0, 142, 143, 301 },
        { "Play", PlayRect, Icon::Play, "", 0, 144, 145, 302 },
        { "Pause", PauseRect, Icon::Pause, "", 0, 146, 147, 303 },
        { "Stop", StopRect, Icon::Stop, "", 0, 148, 149, 304 },
        { "Remove", RemoveRect, Icon::Remove, "REMOVE", 150, 151, 152, 305 },
        { "MoveUp", UpRect, Icon::Up, "MOVE UP", 153, 154, 155, 306 },
        { "MoveDown", DownRect, Icon::Down, "MOVE DOWN", 156, 157, 158, 307 },
        { "Save", SaveRect, Icon::Save, "SAVE", 159, 160, 161, 308 },
        { "Load", LoadRect, Icon::Load, "LOAD", 0, 162, 163, 309 },
        { "Prefs", PrefsRect, Icon::Prefs, "PREFS", 0, 164, 165, 310 },
    };
    // The captions are gathered before any button is drawn, since the shared font depends on the
    // widest of them. Buttons without a caption are left out; they are also narrower, at 55
    // pixels.
    std::vector<std::pair<Icon, QString>> labels;
    for (const ButtonSpec& b : buttons) {
        if (*b.label)
            labels.emplace_back(b.icon, QString::fromLatin1(b.label));
    }
    const QFont labelFont = LabelFont(labels, RemoveRect.width());
    static const char* const stateNames[] = { "disabled", "normal", "pressed", "pointer over" };
    for (const ButtonSpec& b : buttons) {
        const int ids[] = { b.state0, b.state1, b.state2, b.state3 };
        for (int state = 0; state < 4; ++state) {
            if (ids[state] == 0)
                continue;
            // The first argument fills both places marked %1, so state 1 of the first button reads
            // "button Prev (zPrev1), normal".
            picture(ids[state], Button(background, b.rect, state, b.icon, QString::fromLatin1(b.label), labelFont), false,
                QStringLiteral("button %1 (z%1%2), %3").arg(QLatin1String(b.word)).arg(state).arg(QLatin1String(stateNames[state])));
        }
    }

    // Measured from the corner of LampRect, this gives x 344.5 in the window, the middle of the
    // lamp housing.
    const QPointF lampCentre(13.5, 10.5);
    picture(170, Lamp(background, LampRect, lampCentre, 5.5, false, true), true, QStringLiteral("status lamp off, at 0,0 in GreenLED"));
    picture(171, Lamp(background, LampRect, lampCentre, 5.5, true, true), true, QStringLiteral("status lamp on, at 0,0 in GreenLED"));
    // The two small lamps stand at equal distances from the middle of the housing: their centres
    // are at x 339.5 and 349.5, five pixels to either side of 344.5.
    const QRect player1(LampRect.left() + 5, LampRect.top() + 7, 7, 7);
    const QRect player2(LampRect.left() + 15, LampRect.top() + 7, 7, 7);
    picture(172, Lamp(background, player1, QPointF(3.5, 3.5), 2.5, false, true), true, QStringLiteral("player 1 lamp off, at 5,7 in GreenLED"));
    picture(173, Lamp(background, player1, QPointF(3.5, 3.5), 2.5, true, true), true, QStringLiteral("player 1 lamp on, at 5,7 in GreenLED"));
    picture(174, Lamp(background, player2, QPointF(3.5, 3.5), 2.5, false, true), true, QStringLiteral("player 2 lamp off, at 15,7 in GreenLED"));
    picture(175, Lamp(background, player2, QPointF(3.5, 3.5), 2.5, true, true), true, QStringLiteral("player 2 lamp on, at 15,7 in GreenLED"));

    // The preview (128) shows the skin itself.
    {
        // The composition reads the pictures added so far, so every control it shows must already
        // be in `skin`. The null frame box is skipped, and false leaves out the sample texts.
        const QImage window = ComposeMainWindow(skin, QImage(), false);
        QImage art = NewImage(259, 117, QColor(0x1b, 0x1d, 0x20));
        QPainter p;
        Begin(p, art);
        // Keeping the proportions can make the result narrower than 160 pixels: a window of 359 by
        // 254 becomes 159 by 113. The dark frame therefore takes its size from `small`.
        const QImage small = window.scaled(160, 113, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.fillRect(QRect(3, 1, small.width() + 2, small.height() + 2), Ink::BevelDark);
        p.drawImage(4, 2, small);
        p.setPen(Ink::Icon);
        p.setFont(SmallFont(11, true));
        p.drawText(QRect(172, 30, 84, 16), Qt::AlignLeft, QStringLiteral("ORVEL"));
        p.setFont(SmallFont(9, false));
        p.setPen(QColor(0x9a, 0xa0, 0xa8));
        p.drawText(QRect(172, 48, 84, 40), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("Original skin\nbuilt in"));
        p.end();
        picture(128, Opaque(art, QColor(Qt::black)), false, QStringLiteral("skin preview for the skin information window"));
    }

    const auto text = [&](const QString& name, const QByteArray& value, const QString& meaning) {
        Entry e;
        e.kind = Entry::Kind::Text;
        e.name = name;
        e.file = name + QStringLiteral(".txt");
        e.data = value;
        e.meaning = meaning;
        skin.push_back(e);
    };
    // One colour becomes three texts, one per channel. TextColor gives Textcolor-R with 96,
    // Textcolor-G with 255 and Textcolor-B with 128.
    const auto colour = [&](const QString& prefix, const QColor& c, const QString& meaning) {
        text(prefix + QStringLiteral("-R"), Number(c.red()), meaning + QStringLiteral(", red"));
        text(prefix + QStringLiteral("-G"), Number(c.green()), meaning + QStringLiteral(", green"));
        text(prefix + QStringLiteral("-B"), Number(c.blue()), meaning + QStringLiteral(", blue"));
    };
    colour(QStringLiteral("Textcolor"), TextColor, QStringLiteral("main text colour Textcol"));
    colour(QStringLiteral("Helptextcolor"), HelpColor, QStringLiteral("help text colour HelpCol"));
    colour(QStringLiteral("Textshadow"), ShadowColor, QStringLiteral("text shadow colour ShadowCol"));
    colour(QStringLiteral("MixerWin1"), MixerBack, QStringLiteral("mixer background ShadowMix"));
    colour(QStringLiteral("MixerText"), MixerText, QStringLiteral("mixer text TextMix"));
    colour(QStringLiteral("MixerWin2"), MixerLines, QStringLiteral("mixer lines HelpMix"));
    // The number repeats the left edge of LampRect and is not derived from it, so the two must be
    // changed together.
    text(QStringLiteral("Adjustments"), QByteArrayLiteral("LED-left 331"), QStringLiteral("status lamp at x 331"));
    text(QStringLiteral("Playlist Frame"), QByteArrayLiteral("YES"), QStringLiteral("playlist frame on"));

    const auto sound = [&](int id, const QByteArray& wav, const QString& meaning) {
        Entry e;
        e.kind = Entry::Kind::Sound;
        e.name = QString::number(id);
        e.file = QString::number(id) + QStringLiteral(".wav");
        e.data = wav;
        e.meaning = meaning;
        skin.push_back(e);
    };
    // These ids are also used by pictures. The entries stay apart through their kind and their
    // file ending, so a lookup by name has to check the kind too.
    sound(128, Sounds::ReleaseClick(), QStringLiteral("release click zClick1"));
    sound(129, Sounds::PressClick(), QStringLiteral("press click zClick2"));
    sound(130, Sounds::Alert(), QStringLiteral("alert zAlert"));

    // Pictures by number, then the texts, then the sounds.
    const auto rank = [](Entry::Kind kind) {
        return kind == Entry::Kind::Picture ? 0 : kind == Entry::Kind::Text ? 1 : 2;
    };
    // Pictures compare by number, which brings the preview, added late as 128, to the front. Texts
    // compare equal among themselves, and so do sounds; the stable sort keeps them in the order
    // they were added.
    std::stable_sort(skin.begin(), skin.end(), [&](const Entry& a, const Entry& b) {
        if (rank(a.kind) != rank(b.kind))
            return rank(a.kind) < rank(b.kind);
        return a.kind == Entry::Kind::Picture && a.name.toInt() < b.name.toInt();
    });
    return skin;
}

// Builds the window from the catalogue by painting the background, then the controls, then, if
// asked, sample titles and times. Pictures are found by name, so the order of the entries does not
// matter.
QImage ComposeMainWindow(const Catalog& skin, const QImage& frameBox, bool sampleTexts)
{
    QMap<QString, QImage> pictures;
    for (const Entry& e : skin) {
        if (e.kind == Entry::Kind::Picture)
            pictures.insert(e.name, e.image);
    }
    // Turns pure white into full transparency. This is correct only because Opaque has moved any
    // other white to near white. The image is passed by value, so the picture in the map stays as
    // it was.
    const auto clearWhite = [](QImage image) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xffffffU) == 0xffffffU)
                    line[x] = 0;
        }
        return image;
    };
    // Picture 129 sets the size of the window and must be present, because a painter cannot open
    // on a null image.
    QImage window = pictures.value(QStringLiteral("129")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&window);
    const auto put = [&](const char* id, const QPoint& at, bool whiteClear) {
        const QImage image = pictures.value(QLatin1String(id));
        p.drawImage(at, whiteClear ? clearWhite(image) : image);
    };
    if (!frameBox.isNull())
        p.drawImage(8, 80, clearWhite(frameBox));
    // With sample texts the buttons show a mix of states: Prev and Play are pressed, Pause and
    // Move Up are under the pointer. Without them the playlist buttons that have a disabled
    // picture use it.
    put(sampleTexts ? "141" : "140", PrevRect.topLeft(), false);
    put("142", NextRect.topLeft(), false);
    put(sampleTexts ? "145" : "144", PlayRect.topLeft(), false);
    put(sampleTexts ? "303" : "146", PauseRect.topLeft(), false);
    put("148", StopRect.topLeft(), false);
    put(sampleTexts ? "151" : "150", RemoveRect.topLeft(), false);
    put(sampleTexts ? "306" : "153", UpRect.topLeft(), false);
    put(sampleTexts ? "157" : "156", DownRect.topLeft(), false);
    put(sampleTexts ? "160" : "159", SaveRect.topLeft(), false);
    put("162", LoadRect.topLeft(), false);
    put("164", PrefsRect.topLeft(), false);
    put("166", UpVolRect.topLeft(), true);
    put("168", DownVolRect.topLeft(), true);
    put("135", VolPictRect.topLeft(), true);
    // Laid over the empty wedge, the left 10 pixels of the full one light the bars at x 0, 2, 4, 6
    // and 8, which is five of the seven.
    p.drawImage(VolPictRect.topLeft(), clearWhite(pictures.value(QStringLiteral("136"))), QRect(0, 0, 10, 8));
    put("137", BarRect.topLeft(), false);
    put("187", TriangleRect.topLeft(), true);
    put(sampleTexts ? "171" : "170", LampRect.topLeft(), true);
    if (sampleTexts) {
        // The handle must follow the bar it lies on. Its offset of 118 out of 301 pixels puts the
        // song at about 39 percent.
        put("138", BarRect.topLeft() + QPoint(118, 0), true);
        QFont font = SmallFont(10, false);
        font.setHintingPreference(QFont::PreferFullHinting);
        // The shadow is drawn first, one pixel down and to the right, so the text covers it. `at`
        // is the left end of the baseline, not the top of the text.
        const auto shadowed = [&](const QPoint& at, const QString& s, const QFont& f, const QColor& ink) {
            p.setFont(f);
            p.setPen(ShadowColor);
            p.drawText(at + QPoint(1, 1), s);
            p.setPen(ink);
            p.drawText(at, s);
        };
        shadowed(NameRect.topLeft() + QPoint(5, 10), QStringLiteral("03 - Harbour Lights.mp3"), font, TextColor);
        shadowed(CountRect.topLeft() + QPoint(5, 10), QStringLiteral(" 00:01:23"), font, TextColor);
        // Each meter has ten bars, two pixels apart. The upper one shows nine in the text colour
        // and the lower one seven; the rest use the help colour.
        for (int i = 0; i < 19; i += 2) {
            p.fillRect(QRect(VuRect.left() + 1 + i, 54, 1, 4), i < 17 ? TextColor : HelpColor);
            p.fillRect(QRect(VuRect.left() + 1 + i, 59, 1, 4), i < 13 ? TextColor : HelpColor);
        }
        QFont small = SmallFont(9, false);
        const char* const names[] = { "01 - Morning Drive.mp3", "02 - Paper Boats.mp3",
            "03 - Harbour Lights.mp3", "04 - Neon Rain (edit).mp3", "05 - Slow Orbit.mp3",
            "06 - Lantern.mp3" };
        const char* const lengths[] = { "00:03:41", "00:04:05", "00:05:12", "00:03:58", "00:06:20", "00:02:47" };
        for (int row = 0; row < 6; ++row) {
            // The origin repeats the row grid of SkinBackground, so the highlight of row 2 covers
            // its 247 by 12 cell exactly.
            const QPoint origin(10, 82 + 12 * row);
            if (row == 2)
                p.fillRect(QRect(origin, QSize(247, 12)), ShadowColor);
            p.setFont(small);
            p.setPen(TextColor);
            if (row == 2)
                p.drawText(origin + QPoint(2, 9), QStringLiteral(">"));
            // Rows 0 to 2 carry a mark in front of the length: a bullet on the highlighted row, a
            // diamond on the two above it. The bullet sits one pixel further right.
            if (row < 3)
                p.drawText(origin + QPoint(row == 2 ? 186 : 185, 9), row == 2 ? QStringLiteral("•") : QStringLiteral("◊"));
            p.drawText(origin + QPoint(9, 9), QLatin1String(names[row]));
            p.drawText(origin + QPoint(198, 9), QLatin1String(lengths[row]));
        }
        const QString help = QStringLiteral("The Play-button is used to start playback of the playlist");
        p.setFont(small);
        // The width is measured after the font is set, because the painter's metrics follow its
        // current font.
        const int w = p.fontMetrics().horizontalAdvance(help);
        p.setPen(HelpColor);
        p.drawText(HelpRect.left() + (HelpRect.width() - w) / 2, HelpRect.top() + 9, help);
    }
    // The painter has to end before the window is converted and returned.
    p.end();
    return window.convertToFormat(QImage::Format_RGB32);
}
