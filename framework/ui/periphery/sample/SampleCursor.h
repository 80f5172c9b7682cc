#pragma once

#include "views/UIView.h"

/** Told when the user drags a sample cursor. Message thread. */
class SampleCursorDelegate
{
public:
    virtual ~SampleCursorDelegate() = default;
    /** position: 0..1 of the strip's width. */
    virtual void cursorMoved (int cursorIndex, float position) = 0;
};

/**
    A bracket-shaped cursor of the sample strip. Kind 0 opens to the right of
    its position, kind 1 to the left. A left drag moves it within its parent
    (clamped to 0..1) and reports the position to its delegate; the strip
    then lays it out again. Message thread only.
*/
class SampleCursor : public UIView
{
public:
    SampleCursor (int cursorKind, int cursorIndex, juce::Colour colour, SampleCursorDelegate* cursorDelegate);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    int kind;
    float position = 0.0f;
    int index;
    bool dragging = false;
    SampleCursorDelegate* delegate;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleCursor)
};
