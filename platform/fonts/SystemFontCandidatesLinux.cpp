#include "SystemFontCandidates.h"

#if JUCE_LINUX || JUCE_BSD

#include <fontconfig/fontconfig.h>

#include <memory>
#include <set>

namespace
{
struct CharSetDeleter
{
    void operator() (FcCharSet* set) const noexcept { FcCharSetDestroy (set); }
};

struct PatternDeleter
{
    void operator() (FcPattern* pattern) const noexcept { FcPatternDestroy (pattern); }
};

struct FontSetDeleter
{
    void operator() (FcFontSet* set) const noexcept { FcFontSetDestroy (set); }
};

struct ConfigDeleter
{
    void operator() (FcConfig* config) const noexcept { FcConfigDestroy (config); }
};

/** The system's font configuration, loaded on the first call and destroyed with the library.
    A configuration of our own rather than fontconfig's default one: the default one, which
    fontconfig loads on first use, is never destroyed (only FcFini, which no plug-in may call
    while its host may use fontconfig, frees it), and it may be the host's, changed by the host.
    Null when the configuration cannot be loaded. Thread-safe: fontconfig counts its users. */
FcConfig* systemConfiguration()
{
    static const std::unique_ptr<FcConfig, ConfigDeleter> config (FcInitLoadConfigAndFonts());
    return config.get();
}

juce::String stringOf (FcPattern* font, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString (font, object, 0, &value) != FcResultMatch || value == nullptr)
        return {};
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (value));
}

bool isTrue (FcPattern* font, const char* object)
{
    FcBool value = FcFalse;
    return FcPatternGetBool (font, object, 0, &value) == FcResultMatch && value == FcTrue;
}

/** How many of the characters the font's character map has. */
size_t countCovered (FcPattern* font, const std::set<juce::juce_wchar>& characters)
{
    FcCharSet* charSet = nullptr;
    if (FcPatternGetCharSet (font, FC_CHARSET, 0, &charSet) != FcResultMatch || charSet == nullptr)
        return 0;

    size_t covered = 0;
    for (auto c : characters)
        covered += FcCharSetHasChar (charSet, (FcChar32) c) ? 1 : 0;
    return covered;
}
} // namespace

std::vector<SystemFontCandidate> findSystemFontsFor (const juce::String& text)
{
    // Enough to get past a face JUCE cannot load; fontconfig's order does the choosing.
    constexpr size_t maxCandidates = 6;

    std::set<juce::juce_wchar> characters;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        characters.insert (*p);

    auto* config = systemConfiguration();
    std::unique_ptr<FcCharSet, CharSetDeleter> wanted (FcCharSetCreate());
    std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate());
    if (config == nullptr || wanted == nullptr || pattern == nullptr)
        return {};

    for (auto c : characters)
        FcCharSetAddChar (wanted.get(), (FcChar32) c);

    // Like the app's own face: a plain sans-serif outline font.
    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> ("sans-serif"));
    FcPatternAddCharSet (pattern.get(), FC_CHARSET, wanted.get());
    FcPatternAddBool (pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute (config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted (FcFontSort (config, pattern.get(), FcFalse, nullptr, &result));
    if (sorted == nullptr)
        return {};

    std::vector<SystemFontCandidate> complete, partial;

    for (int i = 0; i < sorted->nfont && complete.size() < maxCandidates; ++i)
    {
        auto* font = sorted->fonts[i];

        // JUCE draws outlines only: bitmap and colour (emoji) faces are of no use.
        if (! isTrue (font, FC_SCALABLE) || isTrue (font, FC_COLOR))
            continue;

        const auto covered = countCovered (font, characters);
        if (covered == 0)
            continue;

        int index = 0;
        FcPatternGetInteger (font, FC_INDEX, 0, &index);
        SystemFontCandidate candidate { stringOf (font, FC_FAMILY), stringOf (font, FC_STYLE), juce::File (stringOf (font, FC_FILE)), index };

        if (covered == characters.size())
            complete.push_back (std::move (candidate));
        else if (partial.size() < maxCandidates)
            partial.push_back (std::move (candidate));
    }

    return complete.empty() ? partial : complete;
}

#endif
