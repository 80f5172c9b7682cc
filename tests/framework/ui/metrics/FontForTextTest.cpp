#include "metrics/FontForText.h"
#include "../lookandfeel/PaintTestSupport.h"
#include "OffMessageThread.h"
#include "metrics/AppTypeface.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace
{
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

juce::Font appFontAt (float height) { return getAppTypeface().withHeight (height); }

/** One character drawn large on its own, as the UI's text drawing draws it. */
juce::Image drawn (const juce::Font& font, juce::juce_wchar character)
{
    juce::Image image (juce::Image::SingleChannel, 80, 80, true);
    juce::Graphics g (image);
    g.setFont (font.withHeight (48.0f));
    g.drawSingleLineText (juce::String::charToString (character), 10, 58);
    return image;
}

/** The face draws its missing-glyph shape for the character: what it draws for a code point no font maps. */
bool drawsMissingGlyph (const juce::Font& font, juce::juce_wchar character)
{
    return PaintTestSupport::sameImage (drawn (font, character), drawn (font, 0x10ffff));
}

juce::String charactersDrawnAsMissing (const juce::Font& font, const juce::String& text)
{
    juce::String missing;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (drawsMissingGlyph (font, *p))
            missing << juce::String::charToString (*p);
    return missing;
}

/** Whether fontconfig lists an installed font that has every character of the text. A
    configuration of its own, destroyed after: fontconfig's default one is never freed. */
bool systemHasFontFor (const juce::String& text)
{
    auto* config = FcInitLoadConfigAndFonts();
    auto* characters = FcCharSetCreate();
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        FcCharSetAddChar (characters, (FcChar32) *p);

    auto* pattern = FcPatternCreate();
    FcPatternAddCharSet (pattern, FC_CHARSET, characters);
    FcPatternAddBool (pattern, FC_SCALABLE, FcTrue);
    auto* objects = FcObjectSetBuild (FC_FAMILY, nullptr);
    auto* fonts = config != nullptr ? FcFontList (config, pattern, objects) : nullptr;
    const auto found = fonts != nullptr && fonts->nfont > 0;

    if (fonts != nullptr)
        FcFontSetDestroy (fonts);
    FcObjectSetDestroy (objects);
    FcPatternDestroy (pattern);
    FcCharSetDestroy (characters);

    if (config != nullptr)
        FcConfigDestroy (config);

    return found;
}

struct NameCase
{
    const char* name;
    bool appTypefaceHasIt;
};

/** Checks that every character of each name is drawn with a glyph, and by the app typeface
    when it has them all. */
void checkNames (std::initializer_list<NameCase> cases)
{
    const auto app = appFontAt (19.5f);

    for (const auto& c : cases)
    {
        const auto name = utf8 (c.name);
        const auto font = fontForText (app, name);
        SCOPED_TRACE (c.name);

        EXPECT_EQ (font.getHeight(), app.getHeight());
        EXPECT_EQ (charactersDrawnAsMissing (font, name), juce::String()) << "drawn with " << font.getTypefaceName();

        if (c.appTypefaceHasIt)
        {
            EXPECT_TRUE (font == app);
            EXPECT_EQ (font.getTypefacePtr().get(), app.getTypefacePtr().get());
        }
        else
        {
            // The fault this guards against: the app typeface draws boxes for the name.
            EXPECT_NE (charactersDrawnAsMissing (app, name), juce::String());
            EXPECT_NE (font.getTypefacePtr().get(), app.getTypefacePtr().get());
        }
    }
}
} // namespace

TEST (FontForText, NamesInEveryScriptAreDrawnWithGlyphsTheAppTypefaceWhereItHasThem)
{
    checkNames ({
        { "HALL", true },
        { "MY ROOM 2 (LONG) - *", true },
        { "ŁÓDŹ ÆØÅ ĞŞİ ÇÑ", true },
        { "VIỆT NAM", true },
        { "ЗАЛ", true },
        { "Просторный зал", true },
        { "σοφός", false },
        { "Ωμέγα", false },
        { "ΣΟΦΌΣ", false },
        { "ΩΜΈΓΑ", false },
        { "HALL Ω 2", false },
        { "ЗАЛ ΣΟΦΌΣ", false },
    });
}

TEST (FontForText, CjkNamesAreDrawnWithGlyphsWhereAFontIsInstalled)
{
    for (const auto* name : { "大厅", "ホール", "홀", "HALL 大厅 2" })
        if (! systemHasFontFor (utf8 (name)))
            GTEST_SKIP() << "no installed font has every character of " << name;

    checkNames ({ { "大厅", false }, { "ホール", false }, { "홀", false }, { "HALL 大厅 2", false } });
}

TEST (FontForText, OneScriptKeepsOneTypefaceAndATextNoFontHasKeepsTheAppFont)
{
    const auto app = appFontAt (20.0f);
    const auto sophos = fontForText (app, utf8 ("ΣΟΦΌΣ"));
    ASSERT_NE (sophos.getTypefacePtr().get(), app.getTypefacePtr().get());

    // The same choice for another name of the script, and for the first again: names in a
    // list look alike.
    EXPECT_EQ (fontForText (app, utf8 ("ΩΜΈΓΑ")).getTypefacePtr().get(), sophos.getTypefacePtr().get());
    EXPECT_EQ (fontForText (app.withHeight (30.0f), utf8 ("ΣΟΦΌΣ")).getTypefacePtr().get(), sophos.getTypefacePtr().get());
    EXPECT_EQ (fontForText (app.withHeight (30.0f), utf8 ("ΣΟΦΌΣ")).getHeight(), 30.0f);

    // U+0378 is unassigned: no face has it, so nothing does better than the app's own.
    const auto unassigned = juce::String ("HALL ") + juce::String::charToString (0x378);
    EXPECT_TRUE (fontForText (app, unassigned) == app);
    EXPECT_TRUE (fontForText (app, {}) == app);
}

// The choices are kept without a lock, for the message thread.
TEST (FontForText, ACallFromAnotherThreadIsReported)
{
    const auto app = appFontAt (20.0f);
    EXPECT_EQ (OffMessageThread::countFailedChecks ([&app]
                                                    { juce::ignoreUnused (fontForText (app, "HALL")); }),
               1);
    EXPECT_EQ (OffMessageThread::countFailedChecks ([&app]
                                                    { juce::ignoreUnused (fontForText (app, "HALL")); },
                                                    true),
               0);
}
