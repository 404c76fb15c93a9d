/*
 * Lays the pictures of two catalogues out on one labelled sheet. ContactSheet first collects the
 * enlarged pictures, then gives each a place on a shelf, and only then creates the sheet, since
 * its height is known once the last shelf is filled.
 */
#include "Preview.h"

#include "Paint.h"

#include <QPainter>
#include <algorithm>

// Nearest-pixel scaling repeats each pixel as a hard-edged block, without blending.
QImage Enlarge(const QImage& image, int factor)
{
    return image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
        Qt::FastTransformation);
}

QImage ContactSheet(const Catalog& builtin, const Catalog& skin)
{
    struct Cell {
        QImage image;
        QString label;
    };
    std::vector<Cell> cells;
    for (const Catalog* catalog : { &skin, &builtin }) {
        for (const Entry& e : *catalog) {
            if (e.kind != Entry::Kind::Picture)
                continue;
            const int factor = (e.image.width() <= 80 && e.image.height() <= 40) ? 2 : 1;
            cells.push_back({ Enlarge(e.image, factor),
                (catalog == &skin ? QStringLiteral("skin ") : QString()) + e.name
                    + (e.whiteClear ? QStringLiteral(" (wc)") : QString()) });
        }
    }
    // Simple shelf packing, 1200 pixels wide.
    const int width = 1200, pad = 8, labelHeight = 12;
    int x = pad, y = pad, shelf = 0;
    std::vector<QPoint> places;
    for (const Cell& c : cells) {
        // Narrow pictures still reserve 60 pixels, so that their labels have some room.
        const int w = std::max(c.image.width(), 60);
        if (x + w + pad > width) {
            x = pad;
            y += shelf + labelHeight + pad;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += w + pad;
        shelf = std::max(shelf, c.image.height());
    }
    // The loop leaves the last shelf open, so its height is added here. With no pictures the sheet
    // is 28 pixels high.
    const int height = y + shelf + labelHeight + pad;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x88, 0x90));
    QPainter p(&sheet);
    p.setFont(Paint::SmallFont(9, false));
    for (size_t i = 0; i < cells.size(); ++i) {
        p.drawImage(places[i], cells[i].image);
        p.setPen(Qt::black);
        p.drawText(places[i] + QPoint(0, cells[i].image.height() + 10), cells[i].label);
    }
    p.end();
    return sheet;
}
