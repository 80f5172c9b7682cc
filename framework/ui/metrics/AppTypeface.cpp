/*
 * Turns embedded TrueType bytes into fonts and hands out two process-wide fonts, a light face and
 * a bold face. Each is built on its first call and kept until exit, so callers copy one before
 * changing its height.
 */
#include "AppTypeface.h"

#include <TavrixFonts.h>

juce::Font makeFontFromTrueTypeData (const void* data, std::size_t numBytes)
{
    // The font takes its own reference; the temporary one goes at scope end.
    const auto typeface = juce::Typeface::createSystemTypefaceFor (data, numBytes);
    return juce::Font (typeface);
}

const juce::Font& getAppTypeface()
{
    // A function-local static, so the bytes are parsed only on the first call.
    static const juce::Font font = makeFontFromTrueTypeData (TavrixFonts::OswaldLight_ttf,
                                                             (std::size_t) TavrixFonts::OswaldLight_ttfSize);
    return font;
}

const juce::Font& getAppBoldTypeface()
{
    static const juce::Font font = makeFontFromTrueTypeData (TavrixFonts::OswaldBold_ttf,
                                                             (std::size_t) TavrixFonts::OswaldBold_ttfSize);
    return font;
}
