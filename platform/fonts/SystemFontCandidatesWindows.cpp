/*
 * Asks DirectWrite which installed typefaces can draw a text. findSystemFontsFor creates a shared
 * factory. Where IDWriteFactory2 exists, it walks the text through the system font fallback with
 * one MapCharacters call per run, with TextSource serving the text, and ranks the mapped fonts by
 * the length of the run each covered. When that yields nothing, it scans the system font
 * collection for families whose regular face has every character. candidateOf and nameOf turn each
 * font into family and style names, and ComReleaser releases each COM object when its scope ends.
 */
#include "SystemFontCandidates.h"

#if JUCE_WINDOWS

#include "WindowsHeaders.h"

#include <dwrite_2.h>

#include <algorithm>
#include <string>
#include <utility>

namespace
{
/** Releases a COM pointer at scope end. */
template <typename Interface>
struct ComReleaser
{
    // A pointer that was never filled stays null and is skipped.
    ~ComReleaser()
    {
        if (pointer != nullptr)
            pointer->Release();
    }

    Interface* pointer = nullptr;
};

/** The one paragraph of text MapCharacters asks about; lives on the caller's stack. */
class TextSource : public IDWriteTextAnalysisSource
{
public:
    // Keeps only a reference, so the wstring must outlive this source and every call made on it.
    explicit TextSource (const std::wstring& textToMap) : text (textToMap) {}

    HRESULT STDMETHODCALLTYPE QueryInterface (REFIID id, void** result) override
    {
        if (id == __uuidof(IUnknown) || id == __uuidof(IDWriteTextAnalysisSource))
        {
            *result = static_cast<IDWriteTextAnalysisSource*> (this);
            return S_OK;
        }

        *result = nullptr;
        return E_NOINTERFACE;
    }

    // Owned by the caller's stack frame, not by COM's count.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    // The counts are constant and nothing is deleted through Release, so the object must outlive
    // the fallback's use of it.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetTextAtPosition (UINT32 position, const WCHAR** textString, UINT32* textLength) override
    {
        // Hands back the rest of the text from position on; at or past the end, a null pointer and
        // length 0 say there is no more. Example: a 10-unit text at position 4 gives 6 units.
        const auto inside = position < (UINT32) text.size();
        *textString = inside ? text.data() + position : nullptr;
        *textLength = inside ? (UINT32) text.size() - position : 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTextBeforePosition (UINT32 position, const WCHAR** textString, UINT32* textLength) override
    {
        // Gives the text from its start up to position; position 0, or one past the end, has
        // nothing before it.
        const auto inside = position > 0 && position <= (UINT32) text.size();
        *textString = inside ? text.data() : nullptr;
        *textLength = inside ? position : 0;
        return S_OK;
    }

    // Every paragraph is taken as left to right, since only the characters' coverage is asked
    // about, not layout.
    DWRITE_READING_DIRECTION STDMETHODCALLTYPE GetParagraphReadingDirection() override { return DWRITE_READING_DIRECTION_LEFT_TO_RIGHT; }

    // One empty locale name covers the rest of the text.
    HRESULT STDMETHODCALLTYPE GetLocaleName (UINT32 position, UINT32* textLength, const WCHAR** localeName) override
    {
        *textLength = position < (UINT32) text.size() ? (UINT32) text.size() - position : 0;
        *localeName = L"";
        return S_OK;
    }

    // No number substitution applies for the rest of the text.
    HRESULT STDMETHODCALLTYPE GetNumberSubstitution (UINT32 position, UINT32* textLength, IDWriteNumberSubstitution** substitution) override
    {
        *textLength = position < (UINT32) text.size() ? (UINT32) text.size() - position : 0;
        *substitution = nullptr;
        return S_OK;
    }

private:
    const std::wstring& text;
};

/** A localised name in US English when the font has it, else its first one (as JUCE reads names). */
juce::String nameOf (IDWriteLocalizedStrings* names)
{
    // A null or empty string list gives an empty name.
    if (names == nullptr || names->GetCount() == 0)
        return {};

    UINT32 index = 0;
    BOOL exists = FALSE;
    // When the lookup fails or there is no US English name, index 0 is used.
    if (FAILED (names->FindLocaleName (L"en-us", &index, &exists)) || ! exists)
        index = 0;

    UINT32 length = 0;
    if (FAILED (names->GetStringLength (index, &length)))
        return {};

    // GetStringLength leaves out the terminator, so the buffer has one more place for it;
    // juce::String stops at that terminator.
    std::wstring name (length + 1, L'\0');
    if (FAILED (names->GetString (index, name.data(), length + 1)))
        return {};

    return juce::String (name.c_str());
}

SystemFontCandidate candidateOf (IDWriteFont* font)
{
    // Nothing here sets file or faceIndex, so they stay empty and 0. Either name stays empty when
    // its call fails.
    SystemFontCandidate candidate;

    ComReleaser<IDWriteFontFamily> family;
    ComReleaser<IDWriteLocalizedStrings> familyNames, faceNames;
    if (SUCCEEDED (font->GetFontFamily (&family.pointer)) && SUCCEEDED (family.pointer->GetFamilyNames (&familyNames.pointer)))
        candidate.family = nameOf (familyNames.pointer);
    if (SUCCEEDED (font->GetFaceNames (&faceNames.pointer)))
        candidate.style = nameOf (faceNames.pointer);

    return candidate;
}

/** The fonts the system font fallback (Windows 8.1 and later) maps the text to, the font of
    the longest run first. */
std::vector<SystemFontCandidate> mappedByTheSystemFallback (IDWriteFactory2& factory, const std::wstring& text)
{
    ComReleaser<IDWriteFontFallback> fallback;
    if (FAILED (factory.GetSystemFontFallback (&fallback.pointer)))
        return {};

    TextSource source (text);
    std::vector<std::pair<UINT32, SystemFontCandidate>> runs;

    // position and mappedLength count UTF-16 code units of the wstring.
    for (UINT32 position = 0; position < (UINT32) text.size();)
    {
        UINT32 mappedLength = 0;
        ComReleaser<IDWriteFont> mapped;
        FLOAT scale = 1.0f;

        // With no base collection or family name, the system collection and default family are
        // asked, and scale is not used. A failure or a zero length ends the walk, since position
        // would not move.
        if (FAILED (fallback.pointer->MapCharacters (&source, position, (UINT32) text.size() - position, nullptr, nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, &mappedLength, &mapped.pointer, &scale))
            || mappedLength == 0)
            break;

        // A null font means no installed font maps those characters: the run is skipped but still
        // stepped over.
        if (mapped.pointer != nullptr)
            runs.emplace_back (mappedLength, candidateOf (mapped.pointer));

        position += mappedLength;
    }

    // Longest run first, and the sort is stable, so equal lengths keep text order. Example: runs
    // of 3 (A), 5 (B) and 2 (A) sort to B, A, A, which gives B then A.
    std::stable_sort (runs.begin(), runs.end(), [] (const auto& a, const auto& b)
                      { return a.first > b.first; });

    std::vector<SystemFontCandidate> candidates;

    for (auto& run : runs)
    {
        // Each family and style is kept once, at its best rank, and fonts with no family name are
        // dropped.
        const auto known = std::any_of (candidates.begin(), candidates.end(), [&] (const auto& c)
                                        { return c.family == run.second.family && c.style == run.second.style; });
        if (! known && run.second.family.isNotEmpty())
            candidates.push_back (std::move (run.second));
    }

    return candidates;
}

/** Where the fallback maps nothing (Windows 7, Wine): the installed families whose regular
    face has every character of the text, in the system collection's order. */
std::vector<SystemFontCandidate> familiesWithEveryCharacter (IDWriteFactory& factory, const juce::String& text, size_t maxCandidates)
{
    ComReleaser<IDWriteFontCollection> collection;
    // FALSE takes the collection as it is, without checking for newly installed fonts.
    if (FAILED (factory.GetSystemFontCollection (&collection.pointer, FALSE)))
        return {};

    std::vector<SystemFontCandidate> candidates;

    // Stops once maxCandidates families are found.
    for (UINT32 i = 0; i < collection.pointer->GetFontFamilyCount() && candidates.size() < maxCandidates; ++i)
    {
        ComReleaser<IDWriteFontFamily> family;
        ComReleaser<IDWriteFont> font;
        // Families without a normal-weight match, and symbol fonts, are skipped.
        if (FAILED (collection.pointer->GetFontFamily (i, &family.pointer))
            || FAILED (family.pointer->GetFirstMatchingFont (DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL, DWRITE_FONT_STYLE_NORMAL, &font.pointer))
            || font.pointer->IsSymbolFont())
            continue;

        auto hasAll = true;
        // Checks each code point of the juce::String and stops at the first missing one, so an
        // empty text passes every family.
        for (auto p = text.getCharPointer(); hasAll && ! p.isEmpty(); ++p)
        {
            BOOL exists = FALSE;
            hasAll = SUCCEEDED (font.pointer->HasCharacter ((UINT32) *p, &exists)) && exists;
        }

        if (hasAll)
            candidates.push_back (candidateOf (font.pointer));
    }

    return candidates;
}
} // namespace

std::vector<SystemFontCandidate> findSystemFontsFor (const juce::String& text)
{
    ComReleaser<IDWriteFactory> factory;
    // If the shared factory cannot be created there is nothing to ask, so the result is empty.
    if (FAILED (DWriteCreateFactory (DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory), reinterpret_cast<IUnknown**> (&factory.pointer))))
        return {};

    std::vector<SystemFontCandidate> candidates;

    ComReleaser<IDWriteFactory2> factory2;
    // Without IDWriteFactory2 only the collection scan runs.
    if (SUCCEEDED (factory.pointer->QueryInterface (__uuidof(IDWriteFactory2), reinterpret_cast<void**> (&factory2.pointer))))
        candidates = mappedByTheSystemFallback (*factory2.pointer, std::wstring (text.toWideCharPointer()));

    // This scan also runs when the fallback maps no font with a family name. Only this path is
    // capped, at 6; the mapped list is not.
    if (candidates.empty())
        candidates = familiesWithEveryCharacter (*factory.pointer, text, 6);

    return candidates;
}

#endif
