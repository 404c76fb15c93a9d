#pragma once

#include <QString>

class Graphics;

// The name line's text rules: which texts are bold, and the chain of shortenings that fits a
// text into the line's width in the graphics' current font, size and boldness.
namespace NameLineText {

constexpr int kWidest = 194;

bool IsBold(const QString& text);
// The text without its trailing white space, shortened until it fits (see the .cpp).
QString Fit(const QString& text, const Graphics& g);

} // namespace NameLineText
