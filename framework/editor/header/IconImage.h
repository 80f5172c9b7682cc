#pragma once

#include <juce_graphics/juce_graphics.h>

/** A transparent square ARGB image of trunc(size) pixels with the path stroked
    in white at size / 30 × strokeFactor (mitred joints, butt ends); nothing
    is drawn for an empty path. Allocates; message thread. */
juce::Image renderIconImage (const juce::Path& path, float size, float strokeFactor);
