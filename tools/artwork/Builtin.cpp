/*
 * Paints the player's built-in pictures in code and gathers them, with three sounds and an
 * invisible pointer, into one Catalog. The picture functions share no changing state: each makes
 * an image, draws on it in layers from back to front, ends its painter and passes the result
 * through Opaque or WhiteClear together with a backdrop. BuildBuiltins calls them in a fixed order
 * and attaches a name and a meaning to each result. Only the playlist frame depends on the
 * caller's skin background; the rest is drawn from fixed pixel positions, so changing an image
 * size means reworking the coordinates that go with it.
 */
#include "Builtin.h"

#include "Icons.h"
#include "Paint.h"
#include "Sounds.h"

#include <QConicalGradient>
#include <QRadialGradient>
#include <cmath>

using namespace Paint;

namespace {

// TimelineBackground fills with this colour and Envelope hands it to WhiteClear, so the fade
// stretches are finished against the same colour they are laid over. Change it here, never in just
// one of the two.
const QColor TimelineBack(0x0c, 0x14, 0x10);
// Wheel paints over its whole initial fill, so this colour takes effect there only through the
// Opaque call.
const QColor MixerBack(40, 43, 47);

// Window-frame pictures: title bars and the boxes on them (kept for skins; no window draws them).
QImage TitleBar(bool active)
{
    QImage art = NewImage(359, 19, Qt::black);
    if (active) {
        BrushedMetal(art, art.rect(), QColor(0x58, 0x5d, 0x64), QColor(0x34, 0x37, 0x3c), 3);
    } else {
        BrushedMetal(art, art.rect(), QColor(0x44, 0x47, 0x4c), QColor(0x36, 0x39, 0x3d), 5);
    }
    QPainter p(&art);
    Bevel(p, art.rect(), active ? Ink::BevelLight : QColor(0x55, 0x59, 0x5f), Ink::BevelDark);
    if (active) {
        // Six grooves, each a dark row with a light row below it: y takes 4, 6 up to 14, so rows 4
        // to 15 are covered. They run from x 60 to 298, which leaves 60 pixels free at both ends
        // of the 359.
        for (int y = 4; y <= 14; y += 2) {
            p.fillRect(QRect(60, y, 239, 1), QColor(0x2a, 0x2d, 0x31));
            p.fillRect(QRect(60, y + 1, 239, 1), QColor(0x66, 0x6b, 0x72));
        }
    }
    // Drawing has to be finished before the image is handed on, so this and the other picture
    // functions end the painter before the finishing call.
    p.end();
    return Opaque(art, QColor(Qt::black));
}

// The pressed state wins over the third one: a pressed box gets the green mark whatever `third`
// says, and `third` only swaps the normal icon colour for the LED colour.
QImage FrameBox(Icon icon, bool pressed, bool third = false)
{
    QImage art = NewImage(13, 13);
    QPainter p;
    Begin(p, art);
    // The gradient centre lies up and left of the box centre at 6.5, 6.5, so the unpressed box
    // looks like a knob lit from the top left.
    QRadialGradient body(QPointF(5, 4.5), 8);
    body.setColorAt(0, pressed ? QColor(0x2c, 0x30, 0x35) : QColor(0x7e, 0x84, 0x8c));
    body.setColorAt(1, pressed ? QColor(0x1c, 0x1e, 0x21) : QColor(0x3b, 0x3f, 0x45));
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(body);
    // With a pen 1 pixel wide, an outline from 0.5 to 12.5 covers 0 to 13, exactly the image.
    // Whole-number coordinates would push half the line over an edge.
    p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
    const QColor ink = pressed ? QColor(0x58, 0xe8, 0x78) : (third ? Ink::Led : Ink::Icon);
    DrawIcon(p, icon, QPointF(6.5, 6.5), ink);
    p.end();
    return Opaque(art, QColor(0x4a, 0x4e, 0x54));
}

QImage NoSkin()
{
    QImage art = NewImage(259, 117, QColor(0x1b, 0x1d, 0x20));
    QPainter p;
    Begin(p, art);
    // The dashed line sits on whole coordinates, where antialiasing would smear it over two rows.
    // Without it, the pen adds one pixel to the rectangle, so the line runs from 6 to 252 and from
    // 6 to 110, 6 pixels in from each side.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen dash(QColor(0x4a, 0x4f, 0x56), 1, Qt::DashLine);
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(6, 6, 246, 104));
    p.setRenderHint(QPainter::Antialiasing, true);
    // A small window outline as the placeholder.
    p.setPen(QPen(QColor(0x5a, 0x60, 0x68), 1));
    p.setBrush(QColor(0x26, 0x29, 0x2d));
    // Antialiasing is on again, hence the half coordinates. The outline spans 109.5 to 149.5,
    // centred on 129.5, half the image width.
    p.drawRect(QRectF(109.5, 26.5, 40, 28));
    p.fillRect(QRectF(110, 27, 40, 5), QColor(0x3a, 0x3e, 0x44));
    p.fillRect(QRectF(114, 36, 26, 3), Ink::LedDim);
    p.fillRect(QRectF(114, 42, 31, 8), QColor(0x14, 0x18, 0x16));
    p.setPen(QColor(0x9a, 0xa0, 0xa8));
    p.setFont(SmallFont(11, true));
    p.drawText(QRect(0, 62, 259, 16), Qt::AlignCenter, QStringLiteral("No preview"));
    p.setFont(SmallFont(9, false));
    p.setPen(QColor(0x6e, 0x74, 0x7c));
    p.drawText(QRect(0, 80, 259, 14), Qt::AlignCenter, QStringLiteral("This skin has no preview picture"));
    p.end();
    return Opaque(art, QColor(Qt::black));
}

// The frame around the skinned playlist: two rings, inside white (clear).
QImage PlaylistFrame(const QImage& background)
{
    // One rectangle gives both the size of the frame and the part of the skin background it is
    // finished against. It has to stay equal to the place where the frame is drawn, 8,80, or the
    // backdrop would come from the wrong spot. It reaches to x 268 and y 228 of the background.
    const QRect rect(8, 80, 261, 149);
    QImage art = NewImage(rect.width(), rect.height());
    QPainter p(&art);
    Bevel(p, QRect(0, 0, rect.width(), rect.height()), QColor(0x0a, 0x0b, 0x0d), QColor(0x74, 0x7a, 0x82));
    // The second ring lies one pixel inside the first, so the frame is two pixels thick; the area
    // within is left as NewImage made it.
    Bevel(p, QRect(1, 1, rect.width() - 2, rect.height() - 2), QColor(0x03, 0x05, 0x04), QColor(0x1e, 0x2c, 0x22));
    p.end();
    return WhiteClear(art, Crop(background, rect), 1);
}

QImage TimelineBackground()
{
    QImage art = NewImage(328, 11, TimelineBack);
    QPainter p(&art);
    p.fillRect(QRect(0, 0, 328, 1), QColor(0x07, 0x0c, 0x09));
    // A tick every 4 pixels, a tall one every 20. At x = 20 the mark fills rows 7 to 10, at x = 24
    // only rows 9 and 10, so both kinds stand on the bottom edge. Envelope uses the same 4 pixels
    // per second, so a tall tick falls on every fifth second.
    for (int x = 0; x < 328; x += 4) {
        const bool major = (x % 20) == 0;
        p.fillRect(QRect(x, major ? 7 : 9, 1, major ? 4 : 2), major ? QColor(0x1f, 0x36, 0x27) : QColor(0x15, 0x23, 0x1a));
    }
    p.end();
    return Opaque(art, QColor(Qt::black));
}

// A stretch of the fade timeline: `ramp` > 0 rises over the first 4 x ramp pixels (fade-in),
// `ramp` < 0 falls over the last 4 x |ramp| pixels (fade-out), 0 is full volume throughout.
QImage Envelope(int width, int ramp)
{
    // The ramp must fit the width: 4 x |ramp| may not exceed it, or the edge would run back on
    // itself. The longest ramp used is 19, which takes 76 pixels, the full width of a fade-in
    // stretch.
    QImage art = NewImage(width, 11);
    QPainter p;
    Begin(p, art);
    // The line along the top is 1 pixel wide and centred on 1.5, so it fills row 1 exactly; 11 is
    // the lower edge of the image.
    const double top = 1.5, bottom = 11.0;
    QPainterPath edge;
    if (ramp > 0) {
        edge.moveTo(0, bottom);
        // For ramp 5 and width 76 the edge climbs from (0, 11) to (20, 1.5) and then stays level
        // to x 76.
        edge.lineTo(4.0 * ramp, top);
        edge.lineTo(width, top);
    } else if (ramp < 0) {
        edge.moveTo(0, top);
        // The ramp is negative here, so adding it moves left from the end: for ramp -5 and width
        // 77 the level part stops at 77 - 20 = 57 and the fall ends at (77, 11).
        edge.lineTo(width + 4.0 * ramp, top);
        edge.lineTo(width, bottom);
    } else {
        edge.moveTo(0, top);
        edge.lineTo(width, top);
    }
    // The copy is closed along the bottom for filling, while `edge` itself stays open. Stroking
    // `body` instead would also draw the bright line down the sides and along the base.
    QPainterPath body = edge;
    body.lineTo(width, bottom);
    body.lineTo(0, bottom);
    body.closeSubpath();
    QLinearGradient fill(0, 0, 0, 11);
    fill.setColorAt(0, QColor(0x3c, 0xb0, 0x5c));
    fill.setColorAt(1, QColor(0x1a, 0x52, 0x2c));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8c, 0xff, 0xa6), 1));
    // Stroked after the fill, otherwise the gradient would cover the lower half of the line.
    p.drawPath(edge);
    p.end();
    return WhiteClear(art, TimelineBack, 24);
}

// The pitch-bend wheel seen edge-on: a shaded cylinder with ridges every 4 pixels.
QImage Wheel(bool active, int phase)
{
    QImage art = NewImage(41, 11, MixerBack);
    QPainter p;
    Begin(p, art);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, 41, 11), QColor(0x0b, 0x0c, 0x0e));
    for (int x = 1; x < 40; ++x) {
        // Column 20 is the middle and gives 0; the loop's ends, 1 and 39, give -0.95 and 0.95.
        // Columns 0 and 40 keep the dark fill as the ends of the slot.
        const double u = (x - 20.0) / 20.0;             // -1 .. 1 across the wheel
        // Brightness follows a circle's profile: 1 in the middle and about 0.41 at x = 1, where 1
        // - 0.9025 x 0.92 is 0.17. The factor 0.92 keeps the rim from going fully dark, and the
        // max keeps the root's argument from going negative if the range of x is ever widened.
        const double shade = std::sqrt(std::max(0.0, 1.0 - u * u * 0.92));
        // The phase shifts the ridges to the left. With phase 0 they fall on x = 4, 8, 12 and so
        // on, with phase 2 on 2, 6, 10, half a ridge spacing away, so alternating the two frames
        // looks like turning.
        const bool ridge = ((x + phase) % 4) == 0;
        QColor c = active ? QColor(int(40 + 70 * shade), int(52 + 120 * shade), int(44 + 80 * shade))
                          : QColor(int(38 + 90 * shade), int(40 + 94 * shade), int(44 + 100 * shade));
        // A dark column for the ridge and a lighter one just right of it give the ridge a lit
        // flank. The extra light is scaled by `shade`, so it fades towards the rims with the rest
        // of the wheel.
        if (ridge)
            c = c.darker(175);
        else if (((x + phase) % 4) == 1)
            c = Lighter(c, int(22 * shade));
        p.fillRect(QRect(x, 1, 1, 9), c);
    }
    // The slot's lips above and below.
    p.fillRect(QRect(0, 0, 41, 1), QColor(0x05, 0x06, 0x07));
    p.fillRect(QRect(0, 10, 41, 1), QColor(0x5c, 0x61, 0x68));
    // Painted last because it covers column 20, which is itself a ridge in phase 0.
    if (active)
        p.fillRect(QRect(20, 1, 1, 9), Ink::Led);
    p.end();
    return Opaque(art, MixerBack);
}

QImage WarningSign(bool lit)
{
    QImage art = NewImage(46, 71);
    QPainter p;
    Begin(p, art);
    QPainterPath tri;
    tri.moveTo(23, 14);
    tri.lineTo(44, 53);
    tri.lineTo(2, 53);
    tri.closeSubpath();
    // Soft shadow.
    p.setPen(Qt::NoPen);
    // Painted before the sign, so only the strip that sticks out 1 pixel to the right and 2 below
    // remains visible.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(tri.translated(1, 2));
    QLinearGradient fill(0, 14, 0, 53);
    fill.setColorAt(0, lit ? QColor(0xff, 0xd8, 0x4e) : QColor(0xc9, 0xab, 0x62));
    fill.setColorAt(1, lit ? QColor(0xf0, 0x9a, 0x12) : QColor(0x9c, 0x7c, 0x3a));
    QPen outline(lit ? QColor(0x4a, 0x34, 0x06) : QColor(0x5a, 0x4a, 0x2a), 2);
    // With round joins the 2-pixel outline reaches just 1 pixel past the sharp corners, to x 1 and
    // 45, and so stays inside the 46-pixel image.
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPath(tri);
    const QColor mark = lit ? QColor(0x22, 0x18, 0x04) : QColor(0x4a, 0x40, 0x2c);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawRoundedRect(QRectF(21, 26, 4, 15), 1.5, 1.5);
    p.drawEllipse(QRectF(20.8, 44, 4.4, 4.4));
    p.end();
    return Opaque(art, Ink::DialogGrey);
}

QImage Logo(bool lampOn)
{
    QImage art = NewImage(265, 100);
    // The metal is painted on a picture of its own and then drawn through a clip, which is how the
    // rectangular texture gets rounded corners. The two frames differ only in the colour of the
    // name and in the lamp, so nothing else moves when they alternate.
    QImage plate = NewImage(265, 100, Qt::black);
    BrushedMetal(plate, plate.rect(), QColor(0x44, 0x48, 0x4e), QColor(0x22, 0x25, 0x29), 21);
    QPainter p;
    Begin(p, art);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(2.5, 8.5, 260, 82), 10, 10);
    p.setClipPath(shape);
    p.drawImage(0, 0, plate);
    // The clip has to go before the outline is stroked, or the outer half of the line, which lies
    // outside the shape, would be cut off.
    p.setClipping(false);
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(QPen(QColor(0x70, 0x76, 0x7e), 1));
    p.drawRoundedRect(QRectF(3.5, 9.5, 258, 80), 9.5, 9.5);

    // The read-out window with the name.
    const QRectF glass(16.5, 20.5, 206, 48);
    p.setPen(QPen(Ink::BevelDark, 1));
    p.setBrush(Ink::Lcd);
    p.drawRoundedRect(glass, 3, 3);
    QFont big = SmallFont(40, true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(big);
    p.setPen(QColor(0x08, 0x30, 0x16));
    // The dark copy, 2 pixels right and down, must come first so that the bright name lies over
    // its own shadow. The small line of text below does the same with a copy 1 pixel lower.
    p.drawText(glass.toRect().translated(2, 2), Qt::AlignCenter, QStringLiteral("ORVEL"));
    p.setPen(lampOn ? QColor(0x7a, 0xff, 0x96) : Ink::Led);
    p.drawText(glass.toRect(), Qt::AlignCenter, QStringLiteral("ORVEL"));

    QFont small = SmallFont(10, true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(small);
    p.setPen(QColor(0x12, 0x14, 0x16));
    p.drawText(QRect(16, 74, 206, 13), Qt::AlignCenter, QStringLiteral("MEDIA PLAYER"));
    p.setPen(QColor(0xb4, 0xba, 0xc2));
    p.drawText(QRect(16, 73, 206, 13), Qt::AlignCenter, QStringLiteral("MEDIA PLAYER"));

    // The status lamp at the right: it blinks as the two frames alternate.
    const QPointF lamp(242, 44.5);
    // The halo starts to fade at 0.4 x 12 = 4.8 pixels from the centre, but the housing drawn next
    // has a radius of 7.5, so only the ring from 7.5 to 12 is seen.
    if (lampOn) {
        QRadialGradient halo(lamp, 12);
        halo.setColorAt(0.4, QColor(0x60, 0xff, 0x80, 140));
        halo.setColorAt(1, QColor(0x60, 0xff, 0x80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(lamp, 12, 12);
    }
    // Repeated outside the branch because, with the lamp off, the pen of the last text is still
    // set and would outline the housing.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x05, 0x06, 0x07));
    p.drawEllipse(lamp, 7.5, 7.5);
    // Moving the gradient's centre 2 pixels up and left puts the brightest point off centre, like
    // a reflection on a domed lens.
    QRadialGradient lens(lamp - QPointF(2, 2), 9);
    lens.setColorAt(0, lampOn ? QColor(0xf0, 0xff, 0xf2) : QColor(0x3a, 0x5c, 0x44));
    lens.setColorAt(0.4, lampOn ? Ink::Led : QColor(0x16, 0x33, 0x1f));
    lens.setColorAt(1, lampOn ? QColor(0x1c, 0x9a, 0x40) : QColor(0x0a, 0x18, 0x0e));
    p.setBrush(lens);
    p.drawEllipse(lamp, 6.5, 6.5);
    p.end();
    return WhiteClear(art, Ink::AboutGrey, 1);
}

QImage Folder()
{
    QImage art = NewImage(49, 54);
    QPainter p;
    Begin(p, art);
    const QColor edge(0x3a, 0x48, 0x5a);
    QPainterPath back;
    back.moveTo(2.5, 12.5);
    back.lineTo(16.5, 12.5);
    back.lineTo(20.5, 16.5);
    back.lineTo(46.5, 16.5);
    back.lineTo(46.5, 48.5);
    back.lineTo(2.5, 48.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0x7d, 0x92, 0xab));
    p.drawPath(back);
    QLinearGradient front(0, 20, 0, 49);
    front.setColorAt(0, QColor(0xa9, 0xbd, 0xd4));
    front.setColorAt(1, QColor(0x7f, 0x97, 0xb3));
    p.setBrush(front);
    p.drawRoundedRect(QRectF(2.5, 21.5, 44, 27), 1.5, 1.5);
    p.setPen(QPen(QColor(0xd6, 0xe2, 0xee), 1));
    p.drawLine(QPointF(4, 23), QPointF(45, 23));
    // A wrench on the front: the Tools folder.
    p.save();
    // The wrench is drawn lying along the x axis around its own origin and then turned 45 degrees
    // anticlockwise, so its head, on the positive side, points up and to the right. The
    // surrounding save and restore keep this transform from later drawing.
    p.translate(24.5, 35);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x48, 0x5a));
    p.drawRoundedRect(QRectF(-9, -1.5, 15, 3), 1.5, 1.5);
    p.drawEllipse(QPointF(7.5, 0), 4, 4);
    p.setBrush(front);
    // The jaw is painted over the head in the panel's brush, not cut out. It reaches x 12, past
    // the head's edge at 11.5, so no dark rim closes the opening.
    p.drawRect(QRectF(8, -1.2, 4, 2.4));
    p.restore();
    p.end();
    return Opaque(art, Ink::DialogGrey);
}

QImage Padlock()
{
    QImage art = NewImage(14, 15);
    QPainter p;
    Begin(p, art);
    p.setPen(QPen(QColor(0x6a, 0x6f, 0x77), 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(4, 7);
    shackle.lineTo(4, 4.5);
    // The arc starts at 180 degrees, the point (4, 4.5) where the left leg has just ended, and
    // sweeps clockwise over the top to (10, 4.5). Moving the leg without the arc's rectangle would
    // add a stray joining line.
    shackle.arcTo(QRectF(4, 1, 6, 7), 180, -180);
    shackle.lineTo(10, 7);
    p.drawPath(shackle);
    QLinearGradient body(0, 6, 0, 14);
    body.setColorAt(0, QColor(0xf2, 0xc8, 0x58));
    body.setColorAt(1, QColor(0xb8, 0x86, 0x1e));
    p.setPen(QPen(QColor(0x5a, 0x40, 0x08), 1));
    p.setBrush(body);
    // Drawn after the shackle on purpose: the body's top at 6.5 covers the ends of the legs, which
    // reach down to 7.
    p.drawRoundedRect(QRectF(1.5, 6.5, 11, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x28, 0x04));
    p.drawEllipse(QRectF(6, 8.5, 2, 2));
    p.drawRect(QRectF(6.5, 10, 1, 2.5));
    p.end();
    return Opaque(art, Ink::DialogGrey);
}

QImage Disc()
{
    QImage art = NewImage(66, 65);
    QPainter p;
    Begin(p, art);
    const QPointF c(33, 32.5);
    p.setPen(QPen(QColor(0x7a, 0x80, 0x88), 1));
    // The first and last stops have the same colour, so there is no visible seam where the sweep
    // closes at 30 degrees.
    QConicalGradient sheen(c, 30);
    sheen.setColorAt(0.00, QColor(0xe4, 0xe8, 0xee));
    sheen.setColorAt(0.12, QColor(0xf4, 0xd8, 0xe8));
    sheen.setColorAt(0.22, QColor(0xc8, 0xd0, 0xdc));
    sheen.setColorAt(0.38, QColor(0xd8, 0xf0, 0xe0));
    sheen.setColorAt(0.50, QColor(0xe4, 0xe8, 0xee));
    sheen.setColorAt(0.62, QColor(0xf0, 0xe4, 0xc8));
    sheen.setColorAt(0.75, QColor(0xc4, 0xcc, 0xd8));
    sheen.setColorAt(0.88, QColor(0xd4, 0xe4, 0xf4));
    sheen.setColorAt(1.00, QColor(0xe4, 0xe8, 0xee));
    p.setBrush(sheen);
    // The rings are painted from the outside in, each over the middle of the one before, so the
    // order of these calls matters. The innermost uses the same grey that goes to Opaque below,
    // which makes it read as a hole.
    p.drawEllipse(c, 31.5, 31.5);
    p.setBrush(QColor(0xc2, 0xc7, 0xce));
    p.drawEllipse(c, 11, 11);
    p.setPen(QPen(QColor(0x9a, 0xa0, 0xa8), 1));
    p.setBrush(QColor(0xdc, 0xe0, 0xe6));
    p.drawEllipse(c, 7.5, 7.5);
    p.setPen(QPen(QColor(0x8a, 0x90, 0x98), 1));
    p.setBrush(Ink::DialogGrey);
    p.drawEllipse(c, 3.5, 3.5);
    p.end();
    return Opaque(art, Ink::DialogGrey);
}

QImage MovieIcon(Icon icon)
{
    QImage art = NewImage(12, 10);
    QPainter p;
    Begin(p, art);
    p.translate(6, 5);
    // DrawIcon rounds the icon's corner before this scale applies. The widest icons used here,
    // Previous and Next, are 13 x 9: their corner goes from (-6.5, -4.5) to (-7, -5), and scaled
    // by 0.86 they cover about 11.2 of the 12 columns.
    p.scale(0.86, 0.86);
    DrawIcon(p, icon, QPointF(0, 0), QColor(0x2a, 0x2d, 0x31));
    p.end();
    return Opaque(art, Ink::DialogGrey);
}

QImage FullScreenPanel()
{
    QImage art = NewImage(540, 397, Qt::black);
    BrushedMetal(art, QRect(0, 0, 540, 397), QColor(0x1a, 0x1c, 0x20), QColor(0x0e, 0x0f, 0x11), 31);
    QPainter p;
    Begin(p, art);
    // Everything up to the brand text consists of whole-pixel rectangles, so smoothing stays off
    // until then.
    p.setRenderHint(QPainter::Antialiasing, false);
    Bevel(p, art.rect(), QColor(0x4a, 0x4e, 0x55), QColor(0x03, 0x03, 0x04));
    // Header band behind the playlist line and the song count.
    p.fillRect(QRect(1, 1, 538, 46), QColor(0x22, 0x25, 0x29));
    // A dark row over a light one reads as a groove cut into the metal; the pair at rows 279 and
    // 280 works the same way.
    p.fillRect(QRect(1, 47, 538, 1), QColor(0x06, 0x07, 0x08));
    p.fillRect(QRect(1, 48, 538, 1), QColor(0x33, 0x37, 0x3c));
    // The song information block on dark glass.
    const QRect info(26, 58, 430, 208);
    p.fillRect(info, QColor(0x07, 0x0b, 0x08));
    // The bevel is drawn on a rectangle one pixel larger on each side, so it frames the glass
    // without taking any of its area. The counter wells do the same.
    Bevel(p, info.adjusted(-1, -1, 1, 1), QColor(0x02, 0x02, 0x03), QColor(0x2c, 0x30, 0x35));
    for (int y : { 108, 156, 204 })
        p.fillRect(QRect(34, y, 414, 1), QColor(0x13, 0x22, 0x18));
    // Counter wells: black glass where the LED counters sit.
    for (const QRect& r : { QRect(35, 303, 140, 25), QRect(35, 343, 140, 25),
             QRect(378, 303, 129, 25), QRect(378, 343, 129, 25) }) {
        p.fillRect(r, Qt::black);
        Bevel(p, r.adjusted(-1, -1, 1, 1), QColor(0x02, 0x02, 0x03), QColor(0x3a, 0x3e, 0x44));
    }
    p.fillRect(QRect(26, 279, 488, 1), QColor(0x06, 0x07, 0x08));
    p.fillRect(QRect(26, 280, 488, 1), QColor(0x2c, 0x30, 0x35));
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont brand = SmallFont(11, true);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(brand);
    p.setPen(QColor(0x3a, 0x3e, 0x44));
    p.drawText(QRect(200, 372, 140, 18), Qt::AlignCenter, QStringLiteral("ORVEL"));
    p.end();
    return Opaque(art, QColor(Qt::black));
}

// The counterpart of PictureEntry for sounds: the bytes go into `data`, while `image` stays null
// and `whiteClear` false.
Entry Sound(const QString& name, const QByteArray& wav, const QString& meaning)
{
    Entry e;
    e.kind = Entry::Kind::Sound;
    e.name = name;
    e.file = name + QStringLiteral(".wav");
    e.data = wav;
    e.meaning = meaning;
    return e;
}

}

Catalog BuildBuiltins(const QImage& skinBackground)
{
    Catalog all;
    // The flag has to agree with how the picture function ends: true for those that return through
    // WhiteClear (the frame, the fade stretches and the logo), false for those that return through
    // Opaque. It is passed by hand and nothing here checks it.
    const auto add = [&](const QString& name, const QImage& image, bool whiteClear, const QString& meaning) {
        all.push_back(PictureEntry(name, image, whiteClear, meaning));
    };
    add(QStringLiteral("Active"), TitleBar(true), false, QStringLiteral("window frame: active title bar (skin fallback for 176)"));
    add(QStringLiteral("Inactive"), TitleBar(false), false, QStringLiteral("window frame: inactive title bar (fallback for 177)"));
    add(QStringLiteral("CloserBox1"), FrameBox(Icon::Close, false), false, QStringLiteral("window frame: close box (fallback for 178)"));
    add(QStringLiteral("CloserBox2"), FrameBox(Icon::Close, true), false, QStringLiteral("window frame: close box, pressed (fallback for 179)"));
    add(QStringLiteral("Maximize1"), FrameBox(Icon::Zoom, false), false, QStringLiteral("window frame: zoom box (fallback for 180)"));
    add(QStringLiteral("Maximize2"), FrameBox(Icon::Zoom, true), false, QStringLiteral("window frame: zoom box, pressed (fallback for 181)"));
    add(QStringLiteral("Maximize3"), FrameBox(Icon::Restore, false, true), false, QStringLiteral("window frame: third zoom-box picture (fallback for 184)"));
    add(QStringLiteral("Minimize1"), FrameBox(Icon::Minimise, false), false, QStringLiteral("window frame: minimise box (fallback for 182)"));
    add(QStringLiteral("Minimize2"), FrameBox(Icon::Minimise, true), false, QStringLiteral("window frame: minimise box, pressed (fallback for 183)"));
    add(QStringLiteral("noskin"), NoSkin(), false, QStringLiteral("skin information window: skin without preview"));
    add(QStringLiteral("box"), PlaylistFrame(skinBackground), true, QStringLiteral("frame around the playlist view, drawn at 8,80"));
    add(QStringLiteral("xback"), TimelineBackground(), false, QStringLiteral("track mixer fade timeline background"));
    add(QStringLiteral("full"), Envelope(76, 0), true, QStringLiteral("fade timeline: stretch at full volume"));
    // Numbers are not padded, so the names run in1 to in19. As an example, in3 rises over 12
    // pixels and stays level for the other 64.
    for (int n = 1; n <= 19; ++n)
        add(QStringLiteral("in%1").arg(n), Envelope(76, n), true, QStringLiteral("fade timeline: fade-in of %1 s").arg(n));
    // These are one pixel wider than the fade-ins, so even out19 keeps a level pixel: 77 - 76 = 1.
    // The sign of the argument is what turns the ramp into a fall.
    for (int n = 1; n <= 19; ++n)
        add(QStringLiteral("out%1").arg(n), Envelope(77, -n), true, QStringLiteral("fade timeline: fade-out of %1 s (drawn at 151)").arg(n));
    add(QStringLiteral("wheel0"), Wheel(false, 0), false, QStringLiteral("pitch-bend wheel at rest"));
    add(QStringLiteral("wheel1"), Wheel(true, 0), false, QStringLiteral("pitch-bend wheel ready, first turning frame"));
    add(QStringLiteral("wheel2"), Wheel(true, 2), false, QStringLiteral("pitch-bend wheel, second turning frame"));
    add(QStringLiteral("Warning1"), WarningSign(false), false, QStringLiteral("warning sign, second frame (dim)"));
    add(QStringLiteral("Warning2"), WarningSign(true), false, QStringLiteral("warning sign, first frame (lit)"));
    add(QStringLiteral("ORVEL1"), Logo(false), true, QStringLiteral("About logo, frame 0 (over RGB 242,242,242)"));
    add(QStringLiteral("ORVEL2"), Logo(true), true, QStringLiteral("About logo, frame 1"));
    add(QStringLiteral("mapp"), Folder(), false, QStringLiteral("Tools-folder information: folder"));
    add(QStringLiteral("lock"), Padlock(), false, QStringLiteral("tag editor: padlock beside the lock boxes"));
    add(QStringLiteral("CD"), Disc(), false, QStringLiteral("VideoCD notices: disc"));
    add(QStringLiteral("mprev"), MovieIcon(Icon::Previous), false, QStringLiteral("movie controller: Previous icon"));
    add(QStringLiteral("mnext"), MovieIcon(Icon::Next), false, QStringLiteral("movie controller: Next icon"));
    add(QStringLiteral("mply"), MovieIcon(Icon::Play), false, QStringLiteral("movie controller: Play icon"));
    add(QStringLiteral("mpause"), MovieIcon(Icon::Pause), false, QStringLiteral("movie controller: Pause icon"));
    add(QStringLiteral("mstop"), MovieIcon(Icon::Stop), false, QStringLiteral("movie controller: Stop icon"));
    add(QStringLiteral("FullBox"), FullScreenPanel(), false,
        QStringLiteral("audio full-screen display background (the picture looked up as \"FullBox.pct\")"));

    // Filled in by hand because PictureEntry would mark it as a picture. Nothing is drawn on the
    // image, so its being invisible rests on the default fill of NewImage and on ARGB32 keeping an
    // alpha channel.
    Entry cursor;
    cursor.kind = Entry::Kind::Cursor;
    cursor.name = QStringLiteral("InvCurs");
    cursor.file = QStringLiteral("InvCurs.png");
    cursor.image = NewImage(16, 16).convertToFormat(QImage::Format_ARGB32);
    cursor.meaning = QStringLiteral("invisible pointer over full-screen pictures and films (hot spot 0,0)");
    all.push_back(cursor);

    // The sounds close the list, after the 67 pictures and the pointer, which makes 71 entries.
    all.push_back(Sound(QStringLiteral("click1"), Sounds::ReleaseClick(), QStringLiteral("release click")));
    all.push_back(Sound(QStringLiteral("click2"), Sounds::PressClick(), QStringLiteral("press click")));
    all.push_back(Sound(QStringLiteral("Alert"), Sounds::Alert(), QStringLiteral("alert as warning and notice windows open")));
    return all;
}
