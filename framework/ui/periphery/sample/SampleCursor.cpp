/*
 * Draws one bracket cursor and turns a left-button drag into a 0..1 position along its parent. The
 * cursor never sets its own bounds. It stores the position and reports it to its delegate with its
 * index, and placing it is left to whatever lays it out.
 */
#include "periphery/sample/SampleCursor.h"

#include "metrics/DesignMetrics.h"

SampleCursor::SampleCursor (int cursorKind, int cursorIndex, juce::Colour colour, SampleCursorDelegate* cursorDelegate)
    : kind (cursorKind), index (cursorIndex), delegate (cursorDelegate)
{
    viewColour = colour;
}

void SampleCursor::paint (juce::Graphics& g)
{
    const auto colour = dragging ? juce::Colour (0xffeee2df) : viewColour;
    const auto w = (float) getWidth(), h = (float) getHeight();

    juce::Path bracket;

    // Kind 0 draws its spine on the left with arms reaching right; kind 1 is the mirror image.
    if (kind == 0)
    {
        bracket.startNewSubPath (w, 0.0f);
        bracket.lineTo (0.0f, 0.0f);
        bracket.lineTo (0.0f, h);
        bracket.lineTo (w, h);
    }
    else
    {
        bracket.startNewSubPath (0.0f, 0.0f);
        bracket.lineTo (w, 0.0f);
        bracket.lineTo (w, h);
        bracket.lineTo (0.0f, h);
    }

    g.setColour (colour);
    g.strokePath (bracket, juce::PathStrokeType (2.0f * getStrokeWidth()));

    const auto spine = kind == 0 ? 0.0f : w;
    const auto open = kind == 0 ? w : 0.0f;
    // The fill fades from opaque at the spine to transparent at the open side.
    g.setGradientFill (juce::ColourGradient (colour, spine, 0.0f, colour.withAlpha (0.0f), open, 0.0f, false));
    g.fillRect (getLocalBounds());
}

void SampleCursor::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    dragging = true;
    repaint();
}

void SampleCursor::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    dragging = false;
    repaint();
}

void SampleCursor::mouseDrag (const juce::MouseEvent& event)
{
    auto* parent = getParentComponent();

    if (! event.mods.isLeftButtonDown() || parent == nullptr || parent->getWidth() <= 0)
        return;

    const auto x = event.getEventRelativeTo (parent).position.x;
    // The pointer x is taken in parent coordinates, so on a parent 400 wide, x 100 gives 0.25 and
    // x 500 clamps to 1.
    position = juce::jlimit (0.0f, 1.0f, x / (float) parent->getWidth());

    if (delegate != nullptr)
        delegate->cursorMoved (index, position);
}
