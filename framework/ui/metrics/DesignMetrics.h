#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/**
    Process-wide sizing values from which every control, view and panel derives
    its strokes, margins and text, so the whole UI scales linearly with the
    editor while keeping the design's proportions.

    The editor sets the reference once per construction (setReference) and the
    current height on every resize (setCurrentHeight); everything else only
    reads. Message thread only: the values are plain floats without locking,
    shared by every editor of the module.
*/
struct DesignMetrics
{
    float referenceHeight = 1.0f; // editor height at the first construction, pixels
    float currentHeight = 1.0f; // editor height now, pixels
    float contentFraction = 1.0f; // share of the editor height left to the pages
    float strokeUnit = 1.0f; // line width at reference size
    float fontUnit = 1.0f; // standard text height at reference size
    float marginUnit = 1.0f; // margin at reference size
    float headerHeight = 1.0f; // header height at reference size
    float pageSelectorHeight = 1.0f; // page-selector row at reference size (0 for one page)
    float bottomBarHeight = 1.0f; // bottom bar at reference size (0 without MIDI)

    /** The one instance of the process. */
    static DesignMetrics& get() noexcept;

    /** Fixes the reference values from the design.
        @param mainDisplayUserAreaWidth  width of the main display's user area, or
                                         nullopt when the desktop has no main display
        @returns the editor width L that goes with referenceHeight (the editor is
                 then given the size L × referenceHeight). */
    float setReference (float designWidth,
                        float designHeight,
                        int numberOfPages,
                        bool usesMidi,
                        std::optional<float> mainDisplayUserAreaWidth);

    void setCurrentHeight (float height) noexcept { currentHeight = height; }

    /** (currentHeight / referenceHeight) × contentFraction. */
    float getLayoutScale() const noexcept;

    /** A unit of the reference size taken at the current size:
        (currentHeight / referenceHeight) × (contentFraction × unit). */
    float atCurrentSize (float unit) const noexcept;

    /** Back to the values the module starts with (all 1.0). */
    void reset() noexcept { *this = DesignMetrics(); }
};

/** Width of the main display's user area (without the task bar), or nullopt
    when the desktop has no main display. Message thread only. */
std::optional<float> getMainDisplayUserAreaWidth();

/** The standard text height of the UI: the app typeface at fontUnit taken at
    the current size (JUCE clamps heights to 0.1..10000). Copies a
    reference-counted font; no typeface lookup after the first call. */
juce::Font getAppFont();

/** max (1, strokeUnit at the current size). Allocation-free. */
float getStrokeWidth() noexcept;
/** 0.5 × getStrokeWidth(), so at least 0.5. */
float getHalfStrokeWidth() noexcept;
/** max (1, margin at the current size). */
float getMargin() noexcept;
/** 2 × getMargin(), so at least 2. */
float getDoubleMargin() noexcept;
