/*
 * Lays out and paints the transparent cursor strip. The cursors are created once and stacked,
 * resized places each one from its 0..1 position, and paint draws the optional region and anchor
 * line beneath them. A drag arrives through cursorMoved, which tells the delegate by index and
 * then lays the cursors out again; that relayout is what moves them on screen.
 */
#include "periphery/sample/SampleControlView.h"

#include "metrics/DesignMetrics.h"

SampleControlView::SampleControlView (SampleControlViewDelegate* viewDelegate)
    : delegate (viewDelegate)
{
    // Only the cursors take clicks; the rest reaches the zoomable view below.
    setInterceptsMouseClicks (false, true);

    const int kinds[] = { 0, 1, 0 };
    const juce::uint32 colours[] = { 0xffff6759, 0xffffcc00, 0xffffa600 };

    for (int i = 0; i < cursorCount; ++i)
        cursors.push_back (std::make_unique<SampleCursor> (kinds[i], i, juce::Colour (colours[i]), this));

    // Adding in reverse order adds the first cursor last, which puts it on top.
    for (auto it = cursors.rbegin(); it != cursors.rend(); ++it)
        addAndMakeVisible (**it);
}

void SampleControlView::resized()
{
    const auto cursorWidth = getStrokeWidth() * cursorWidthFactor;
    const auto w = (float) getWidth();

    for (auto& bracket : cursors)
    {
        // A kind 0 box starts at its position and a kind 1 box ends there: width 400, position 0.5
        // and cursor width 14 give x 200 or 186.
        const auto x = bracket->kind == 0 ? w * bracket->position : w * bracket->position - cursorWidth;
        bracket->setBounds ((int) x, 0, (int) cursorWidth, getHeight());
    }
}

void SampleControlView::cursorMoved (int cursorIndex, float position)
{
    if (delegate != nullptr)
    {
        if (cursorIndex == 0)
            delegate->firstCursorChanged (position);
        else if (cursorIndex == 1)
            delegate->secondCursorChanged (position);
        else if (cursorIndex == 2)
            delegate->thirdCursorChanged (position);
    }

    resized();
    repaint();
}

void SampleControlView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    if (showRegion && cursors.size() >= 3)
    {
        const auto s = cursors[2]->position;
        const auto e = cursors[1]->position;
        // The slope narrows the top: width 400, positions 0.25 and 0.75 and slope 0.5 give a
        // bottom of 100..300 and a top of 150..250.
        const auto f = (e - s) * w * 0.5f * regionSlope;

        juce::Path region;
        region.startNewSubPath (w * s, h);
        region.lineTo (w * e, h);
        region.lineTo (w * e - f, 0.0f);
        region.lineTo (w * s + f, 0.0f);
        region.closeSubPath();

        g.setColour (juce::Colour (0xff00b8f8).withAlpha ((juce::uint8) 0x33));
        g.fillPath (region);
    }

    if (showAnchor)
    {
        g.setColour (juce::Colour (0xffffa600));
        g.drawLine (w * anchorPosition, 0.0f, w * anchorPosition, h, getStrokeWidth());
    }
}
