/*
 * Implements the shared container behaviour: the upper-cased caption label, a deferred caption
 * colour, margin and caption arithmetic for the content area, the right-click route to the
 * delegate and the separator ticks. A listener registered on all children forwards their clicks
 * into mouseDown. resized stores the caption height that the content-area methods read, so until
 * the first layout they use the field's default.
 */
#include "containers/UIContainer.h"

#include "Parameter.h"
#include "containers/CaptionText.h"
#include "metrics/AppTypeface.h"
#include "metrics/DesignMetrics.h"

UIContainer::UIContainer (std::string name)
    : caption (std::make_unique<juce::Label>())
{
    captionText = upperCaseCaption (name);
    caption->setText (captionText, juce::dontSendNotification);
    caption->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*caption);
    // Clicks on any child widget also reach mouseDown, so a right click anywhere opens the control editor.
    addMouseListener (&childMouseForwarder, true);
}

UIContainer::UIContainer (ParameterBase* p, std::string name)
    : UIContainer (std::move (name))
{
    parameter = p;
}

UIContainer::~UIContainer()
{
    // Unregistered here because the forwarder member is destroyed before the Component base, which
    // would otherwise keep a pointer to it.
    removeMouseListener (&childMouseForwarder);
}

void UIContainer::setParameter (ParameterBase* p) { parameter = p; }

void UIContainer::setAccentColour (juce::Colour c) { accentColour = c; }

void UIContainer::setDimmed (bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    // Only marks the colour, so several calls before the next tick lead to a single update.
    captionColourPending = true;
}

void UIContainer::refresh() { repaint(); }

void UIContainer::setCaption (const std::string& name)
{
    captionText = upperCaseCaption (name);
    caption->setText (captionText, juce::dontSendNotification);
}

void UIContainer::setCaptionVisible (bool shouldBeVisible)
{
    captionVisible = shouldBeVisible;
    caption->setVisible (shouldBeVisible);

    if (! shouldBeVisible)
        captionHeight = 0.0f;

    // Called directly so that a subclass override also lays out its children for the changed
    // caption row.
    resized();
}

void UIContainer::applyPendingCaptionColour()
{
    if (! captionColourPending)
        return;

    caption->setColour (juce::Label::textColourId, dimmed ? juce::Colour (0x66ffffff) : juce::Colour (0xffffffff));
    repaint();
    captionColourPending = false;
}

float UIContainer::getLeftMargin() const { return leftMargin ? getMargin() : 0.0f; }
float UIContainer::getRightMargin() const { return rightMargin ? getMargin() : 0.0f; }
// When enabled, the top and bottom margins are twice the side margins.
float UIContainer::getTopMargin() const { return topMargin ? 2.0f * getMargin() : 0.0f; }
float UIContainer::getBottomMargin() const { return bottomMargin ? 2.0f * getMargin() : 0.0f; }

float UIContainer::getCaptionHeight() const
{
    return captionVisible ? 1.2f * getAppFont().getHeight() : 0.0f;
}

juce::Rectangle<int> UIContainer::getContentBounds() const
{
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    // Uses the height stored by the last resized rather than getCaptionHeight. Example: 100x80
    // with getMargin() 4 and caption 24 gives (4, 32, 92, 40).
    const auto top0 = layoutCaptionHeight();
    return { (int) left,
             (int) (top + top0),
             (int) ((float) getWidth() - left - getRightMargin()),
             (int) ((float) getHeight() - top0 - top - getBottomMargin()) };
}

void UIContainer::sendControlEditorEntries (std::vector<ControlEditorEntry> entries)
{
    if (delegate != nullptr)
        delegate->showControlEditor (std::move (entries));
}

void UIContainer::mouseDown (const juce::MouseEvent& event)
{
    // Only right clicks open the editor, and only when both a delegate and a parameter are set.
    if (! event.mods.isRightButtonDown() || delegate == nullptr || parameter == nullptr)
        return;

    auto entryCaption = captionText.empty() ? captionFromIdentifier (parameter->parameterID) : captionText;
    // dynamic_cast yields null when the parameter is a ParameterBase but not a Parameter, and the
    // entry is still sent.
    sendControlEditorEntries ({ ControlEditorEntry (juce::String (entryCaption), dynamic_cast<Parameter*> (parameter)) });
}

void UIContainer::paint (juce::Graphics& g)
{
    if (separators.size() < 2 || (! separators[0] && ! separators[1]))
        return;

    auto height = (float) getHeight();
    auto top = getCaptionHeight();
    // Centred in the space below the caption. For example, height 80 with caption 24 puts the
    // ticks at y 52.
    auto y = top + (height - top) * 0.5f;
    auto tickLength = 0.8f * getMargin();
    auto width = (float) getWidth();

    juce::Path ticks;

    if (separators[0])
    {
        ticks.startNewSubPath (0.0f, y);
        ticks.lineTo (tickLength, y);
    }

    if (separators[1])
    {
        ticks.startNewSubPath (width, y);
        ticks.lineTo (width - tickLength, y);
    }

    g.setColour (accentColour);
    g.strokePath (ticks, juce::PathStrokeType (1.5f * getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void UIContainer::resized()
{
    if (! captionVisible)
        return;

    captionHeight = getCaptionHeight();
    caption->setBounds (0, 0, getWidth(), (int) captionHeight);
    caption->setFont (getAppTypeface().withHeight (0.8f * captionHeight));
}
