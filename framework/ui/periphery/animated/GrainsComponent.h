#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <cstdint>
#include <vector>

/** One grain as its feeder writes it into a GrainsComponent. */
struct GrainRecord
{
    /** Start depth z0 = depthSeed / 10000 + 0.1. */
    float depthSeed = 0.0f;
    /** Depth travelled = speed / 10000 × progress; also shortens the fades. */
    float speed = 0.0f;
    /** World x = 0.1 × x. */
    float x = 0.0f;
    /** Index into the component's colour list. */
    std::int32_t colourIndex = 0;
    /** World y = (y − 0.5) × 0.2 + 0.01. */
    float y = 0.0f;
    /** Line-width factor. */
    float size = 0.0f;
    /** 0..1 through the grain's life. */
    float progress = 0.0f;
    /** Depth decreases when set, increases otherwise. */
    bool towards = false;
    float fade = 0.0f;
    /** Not read by the view. */
    float spare = 0.0f;
};

/**
    Grains flying through depth as short luminous streaks over the floor
    grid, redrawn by the animation timer (its update does nothing, so each
    frame only repaints). The product's grain feeder fills `grains` on the
    message thread; nothing else writes it. Message thread only.
*/
class GrainsComponent : public juce::AnimatedAppComponent
{
public:
    GrainsComponent() = default;

    void update() override {}
    void paint (juce::Graphics& g) override;

    /** Strokes one grain; a grain whose colour index lies outside the list is skipped. */
    void paintGrain (juce::Graphics& g, const GrainRecord& grain) const;

    std::vector<GrainRecord> grains;
    std::vector<juce::Colour> colours { juce::Colour (0xffff6759), juce::Colour (0xff54bd61), juce::Colour (0xffffcc00), juce::Colour (0xff00b8f8) };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrainsComponent)
};
