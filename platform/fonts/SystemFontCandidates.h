#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** A typeface installed on the system, as the system's font matching names it. */
struct SystemFontCandidate
{
    juce::String family;
    juce::String style;
    /** The font file and the face's index in it; empty where the system does not say (Windows). */
    juce::File file;
    int faceIndex = 0;
};

/** The system's own choice of typefaces for drawing `text`, best first: on Linux the
    fonts fontconfig sorts first for the text's characters that have every one of them
    (or, when none has them all, the best few it has); on Windows the fonts DirectWrite's
    system font fallback maps the text to or, where it maps none (before Windows 8.1, under
    Wine), the installed families that have every character. Empty where neither is available.

    Reads the system's font configuration (files on the first call): call it seldom and
    keep what it finds, never from the audio thread. Thread-safe. */
std::vector<SystemFontCandidate> findSystemFontsFor (const juce::String& text);
