/*
 * Derives every UI size from one reference editor height. setReference fixes the units in 360ths
 * of that height, setCurrentHeight follows resizes, and the free helpers scale the units to the
 * current height through atCurrentSize. All state lives in the one static instance returned by
 * get, so sizes read before setReference come from the all-1.0 defaults.
 */
#include "DesignMetrics.h"

#include "AppTypeface.h"
#include "MessageThreadCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

DesignMetrics& DesignMetrics::get() noexcept
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    static DesignMetrics metrics;
    return metrics;
}

float DesignMetrics::setReference (float designWidth,
                                   float designHeight,
                                   int numberOfPages,
                                   bool usesMidi,
                                   std::optional<float> mainDisplayUserAreaWidth)
{
    auto width = designWidth;
    if (mainDisplayUserAreaWidth.has_value())
        width = std::min (designWidth, 0.8f * *mainDisplayUserAreaWidth);

    // Keeps the design's aspect ratio: design 1200 × 720 at width 1024 gives height 614.4.
    const auto height = width * designHeight / designWidth;
    // One unit is a 360th of the reference height, so at height 720 the font unit is 40 px.
    const auto unit = height / 360.0f;

    referenceHeight = height;
    strokeUnit = 1.5f * unit;
    fontUnit = 20.0f * unit;
    marginUnit = 2.2f * unit;
    headerHeight = 35.0f * unit;
    pageSelectorHeight = numberOfPages > 1 ? 25.0f * unit : 0.0f;
    bottomBarHeight = usesMidi ? 50.0f * unit : 0.0f;
    // The share of the height left after the header, page selector and bottom bar; atCurrentSize
    // multiplies by it so sizes follow the page area, not the whole editor.
    contentFraction = (height - headerHeight - pageSelectorHeight - bottomBarHeight) / height;
    return width;
}

float DesignMetrics::getLayoutScale() const noexcept
{
    return (currentHeight / referenceHeight) * contentFraction;
}

float DesignMetrics::atCurrentSize (float unit) const noexcept
{
    return (currentHeight / referenceHeight) * (contentFraction * unit);
}

std::optional<float> getMainDisplayUserAreaWidth()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return (float) display->userArea.getWidth();

    return std::nullopt;
}

juce::Font getAppFont()
{
    auto font = getAppTypeface();
    font.setHeight (DesignMetrics::get().atCurrentSize (DesignMetrics::get().fontUnit));
    return font;
}

float getStrokeWidth() noexcept
{
    const auto& metrics = DesignMetrics::get();
    // Clamped to one pixel so lines never vanish at small sizes.
    return (float) std::max (1.0, (double) metrics.atCurrentSize (metrics.strokeUnit));
}

float getHalfStrokeWidth() noexcept
{
    return 0.5f * getStrokeWidth();
}

float getMargin() noexcept
{
    const auto& metrics = DesignMetrics::get();
    return (float) std::max (1.0, (double) metrics.atCurrentSize (metrics.marginUnit));
}

float getDoubleMargin() noexcept
{
    return 2.0f * getMargin();
}
