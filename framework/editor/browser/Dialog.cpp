/*
 * Base for the browser's overlay dialogs. It paints a dimmed backdrop with a highlighted frame
 * around the panel that subclasses set in their layout. It also handles Escape, hands focus back
 * on close, and places two buttons side by side.
 */
#include "Dialog.h"

#include "TruncatedBounds.h"
#include "overlays/PanelColours.h"

#include <algorithm>

void Dialog::paint (juce::Graphics& g)
{
    const auto cornerSize = 0.015f * (float) getHeight();
    g.setColour (PanelColours::base.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);

    // The frame grows the panel by 10 % on each side: a panel at (150, 120, 200, 60) gives (130,
    // 114, 240, 72).
    const juce::Rectangle<float> highlight (panel.getX() - 0.1f * panel.getWidth(),
                                            panel.getY() - 0.1f * panel.getHeight(),
                                            std::max (0.0f, panel.getWidth() + 0.2f * panel.getWidth()),
                                            std::max (0.0f, panel.getHeight() + 0.2f * panel.getHeight()));
    g.setColour (PanelColours::darkAccent());
    g.fillRoundedRectangle (highlight, cornerSize);
}

void Dialog::close()
{
    // The keys go back to the panel the dialog sits on when it takes them (the browser
    // does while shown, so Escape closes it next), never on to another control.
    if (hasKeyboardFocus (true))
    {
        auto* parent = getParentComponent();

        if (parent != nullptr && parent->getWantsKeyboardFocus() && parent->isShowing())
            parent->grabKeyboardFocus();
        else
            giveAwayKeyboardFocus();
    }

    setVisible (false);
}

bool Dialog::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false, so they reach the parent.
    if (key != juce::KeyPress::escapeKey)
        return false;

    close();
    return true;
}

void Dialog::takeFrontAndKeys()
{
    toFront (false);
    setWantsKeyboardFocus (true);
    grabKeyboardFocus();
}

void Dialog::placeButtonPair (juce::Button& left, juce::Button& right, float y, float gap, float height)
{
    const auto halfWidth = 0.5f * panel.getWidth();
    left.setBounds (truncatedBounds (panel.getX(), y, halfWidth - gap, height));
    // The two buttons stand 2 · gap apart, and each is half the panel width less the gap.
    right.setBounds (truncatedBounds (panel.getX() + halfWidth + gap, y, halfWidth - gap, height));
}
