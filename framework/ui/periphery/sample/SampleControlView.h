#pragma once

#include "periphery/sample/SampleCursor.h"
#include "views/UIView.h"

#include <memory>
#include <vector>

/** Told when the user drags one of the three sample cursors; positions 0..1. Message thread. */
class SampleControlViewDelegate
{
public:
    virtual ~SampleControlViewDelegate() = default;
    virtual void firstCursorChanged (float position) = 0;
    virtual void secondCursorChanged (float position) = 0;
    virtual void thirdCursorChanged (float position) = 0;
};

/**
    The transparent strip over the waveforms: three draggable cursors (the
    first on top), a shaded region from the third cursor to the second that
    narrows towards the top by the region slope, and the anchor line that
    marks the zoom point during a drag. Clicks outside the cursors pass
    through. Message thread only.
*/
class SampleControlView : public UIView,
                          public SampleCursorDelegate
{
public:
    explicit SampleControlView (SampleControlViewDelegate* viewDelegate);

    void resized() override;
    void paint (juce::Graphics& g) override;
    void cursorMoved (int cursorIndex, float position) override;

    SampleControlViewDelegate* delegate;
    float anchorPosition = 0.0f;
    bool showAnchor = false;
    int cursorCount = 3;
    std::vector<std::unique_ptr<SampleCursor>> cursors;
    float cursorWidthFactor = 7.0f;
    bool showRegion = false;
    float regionSlope = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleControlView)
};
