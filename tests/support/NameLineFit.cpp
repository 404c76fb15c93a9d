/*
 * A small picture lends the Graphics needed to measure in this font, and the text passes when Fit
 * returns it unchanged.
 */
#include "support/NameLineFit.h"

#include "display/NameLineText.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

bool NameLineShowsWhole(const QString& text)
{
    const auto picture = NewPicture(10, 10);
    Graphics& g = picture->Graphics();
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(10);
    g.SetBold(NameLineText::IsBold(text));
    return NameLineText::Fit(text, g) == text;
}
