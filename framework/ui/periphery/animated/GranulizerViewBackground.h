#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A perspective floor grid under the grains: seventeen depth lines and
    seven cross lines. The path is built at the first paint after a resize.
    Message thread only. */
class GranulizerViewBackground : public juce::Component
{
public:
    GranulizerViewBackground() = default;

    void paint (juce::Graphics& g) override;
    void resized() override { gridPath.clear(); }

    juce::Path gridPath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GranulizerViewBackground)
};
