#pragma once

#include <QByteArray>
#include <QColor>

// A PNG file's bytes: one plain colour, for skin and picture fixtures.
QByteArray PngBytes(int width, int height, const QColor& color = Qt::red);
