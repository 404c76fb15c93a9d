/*
 * Holds the single shared set of texts, built on first use.
 */
#include "display/FullScreenTexts.h"

FullScreenTexts& FullScreenTexts::Shared()
{
    static FullScreenTexts texts;
    return texts;
}
