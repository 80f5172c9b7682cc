#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

/** The app typeface (Oswald Light, embedded) at JUCE's default height. Made on
    the first call and kept until the process ends. Never change it: copy it and
    set the height on the copy. Message thread only. */
const juce::Font& getAppTypeface();

/** Oswald Bold, embedded, made and kept the same way; used by the about box. */
const juce::Font& getAppBoldTypeface();

/** A font at JUCE's default height that holds a typeface made from TrueType
    bytes. Allocates; call once and keep the result. */
juce::Font makeFontFromTrueTypeData (const void* data, std::size_t numBytes);
