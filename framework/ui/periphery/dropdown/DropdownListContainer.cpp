/*
 * Shows a choice parameter as a label between two arrow buttons, with an invisible combo box over
 * the body that opens the popup. Items come from the parameter's text callback across its integer
 * range, or else from the given strings with spaces added. Popup item i has ID i + 1, since the
 * combo box uses 0 for no selection. Parameter changes only store the index and set pending;
 * refresh then updates label and box without notification, while picks and arrow steps write
 * through ParameterEdit::writeOnce.
 */
#include "periphery/dropdown/DropdownListContainer.h"

#include "Parameter.h"
#include "ParameterEdit.h"
#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"
#include "periphery/dropdown/DesignValueColour.h"

#include <algorithm>
#include <cmath>

DropdownListContainer::DropdownListContainer (ParameterBase* p, std::string name, std::vector<std::string> strings, std::vector<float> values)
    : UIContainer (p, std::move (name)),
      boundParameter (dynamic_cast<Parameter*> (p)),
      itemColoursGiven (! values.empty()),
      itemLabel (std::make_unique<juce::Label>()),
      comboBox (std::make_unique<juce::ComboBox>()),
      previousButton (std::make_unique<CustomArrowButton> ("previous", 0.5f, accentColour)),
      nextButton (std::make_unique<CustomArrowButton> ("next", 0.0f, accentColour))
{
    // Marks the container for polling, so refresh can pick up pending changes.
    polled = true;
    itemLabel->setJustificationType (juce::Justification::centred);

    if (boundParameter != nullptr && boundParameter->textCallback != nullptr)
    {
        // A range of 0 to 3 gives four items, the texts of 0, 1, 2 and 3; min is truncated to an
        // int and each step is compared against max as a float.
        for (auto i = (int) boundParameter->min; (float) i <= boundParameter->max; ++i)
            items.add (boundParameter->textCallback (i));
    }
    else
    {
        for (const auto& s : strings)
            items.add (spaceBeforeCapitals (s));
    }

    // There may be fewer colours than items; addItems gives the rest the accent colour.
    for (auto v : values)
        itemColours.push_back (colourFromDesignValue (v));

    addItems (accentColour);

    itemLabel->setInterceptsMouseClicks (false, false);
    itemLabel->setColour (juce::Label::textColourId, accentColour);
    lookAndFeel.menuColour = accentColour;
    comboBox->setLookAndFeel (&lookAndFeel);

    // The invisible combo box lies over the label and takes the clicks that open the popup.
    addAndMakeVisible (*itemLabel);
    addAndMakeVisible (*comboBox);
    addAndMakeVisible (*previousButton);
    addAndMakeVisible (*nextButton);

    previousButton->onClick = [this]
    { selectPrevious(); };
    nextButton->onClick = [this]
    { selectNext(); };
    comboBox->onChange = [this]
    { comboBoxChanged(); };
}

DropdownListContainer::~DropdownListContainer()
{
    // First: parameterChanged may arrive from another thread until the listener is gone.
    if (state != nullptr && parameter != nullptr)
        state->removeParameterListener (parameter->parameterID, this);

    comboBox->clear (juce::dontSendNotification);
    // The combo box stops referring to lookAndFeel before either of them is destroyed.
    comboBox->setLookAndFeel (nullptr);
    nextButton.reset();
    previousButton.reset();
    comboBox.reset();
    itemLabel.reset();
}

// "LowPassFilter" becomes "Low Pass Filter" and "ABC" becomes "A B C"; a leading capital gets no
// blank, and only ASCII A to Z count.
juce::String DropdownListContainer::spaceBeforeCapitals (const std::string& text)
{
    std::string spaced;

    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i > 0 && text[i] >= 'A' && text[i] <= 'Z')
            spaced += ' ';

        spaced += text[i];
    }

    return juce::String::fromUTF8 (spaced.c_str());
}

void DropdownListContainer::addItems (juce::Colour c)
{
    auto* menu = comboBox->getRootMenu();

    for (int i = 0; i < items.size(); ++i)
    {
        // Items past the end of itemColours take c.
        const auto own = (size_t) i < itemColours.size();
        menu->addColouredItem (i + 1, items[i], own ? itemColours[(size_t) i] : c);
    }
}

void DropdownListContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    // With no parameter there is nothing to listen to; pending makes refresh show the index held,
    // 0 at first.
    if (parameter == nullptr)
    {
        pending = true;
        return;
    }

    // On a second attach the listener leaves the old state first, so no stale listener stays
    // behind.
    if (state != nullptr)
        state->removeParameterListener (parameter->parameterID, this);

    stateToUse.addParameterListener (parameter->parameterID, this);
    target = stateToUse.getParameter (parameter->parameterID);

    // The display is seeded through the same path a host change takes.
    if (target != nullptr)
        parameterChanged (parameter->parameterID, readPlainValue (target));
    else
        pending = true;

    state = &stateToUse;
}

void DropdownListContainer::parameterChanged (const juce::String&, float newValue)
{
    // A value with no nearest integer selects nothing new.
    if (! std::isfinite (newValue) || std::abs (newValue) > 1.0e9f)
        return;

    // The 1.0e9 bound above keeps the rounded value inside int; a value of 2.6 selects index 3.
    // The relaxed index store comes before the release store of pending, which pairs with the
    // acquire in refresh, so refresh sees this index.
    selectedIndex.store ((int) std::lround (newValue), std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

void DropdownListContainer::refresh()
{
    // The exchange clears the flag; a change that arrives after it sets the flag again and shows
    // on the next refresh.
    if (! pending.exchange (false, std::memory_order_acquire))
        return;

    const auto index = selectedIndex.load (std::memory_order_relaxed);
    // An index outside the items shows an empty label.
    itemLabel->setText (juce::isPositiveAndBelow (index, items.size()) ? items[index] : juce::String(), juce::dontSendNotification);
    comboBox->setSelectedId (index + 1, juce::dontSendNotification);
}

void DropdownListContainer::comboBoxChanged()
{
    const auto picked = comboBox->getSelectedId() - 1;

    // The box reports 0 when nothing is selected: there is no choice to write.
    if (picked < 0)
        return;

    selectedIndex = picked;

    // A pick that matches the parameter's current value writes nothing. With no target the index
    // still changes but no write happens.
    if (target != nullptr && readPlainValue (target) != (float) picked)
        ParameterEdit::writeOnce (state, target, (float) picked);
}

void DropdownListContainer::writeIndex (int index)
{
    // Pending lets the next refresh show the new index without waiting for the listener.
    selectedIndex = index;
    pending = true;
    ParameterEdit::writeOnce (state, target, (float) index);
}

void DropdownListContainer::selectNext()
{
    const auto count = items.size();

    if (count == 0)
        return;

    const auto next = selectedIndex.load() + 1;
    // With 3 items, index 2 steps to 3, which wraps to 0. A negative index, as from a negative
    // parameter value, also restarts at 0.
    writeIndex (next >= count || next < 0 ? 0 : next);
}

void DropdownListContainer::selectPrevious()
{
    const auto count = items.size();

    if (count == 0)
        return;

    const auto previous = selectedIndex.load() - 1;
    // With 3 items, index 0 steps to -1, which wraps to 2; an index past the end also goes to the
    // last item.
    writeIndex (previous < 0 || previous >= count ? count - 1 : previous);
}

void DropdownListContainer::setAccentColour (juce::Colour c)
{
    // The popup is rebuilt only when some items use the accent colour and that colour changes. The
    // rebuild clears the selection, so the current index is selected again. The test runs before
    // the base class takes the new colour, so accentColour still holds the old one.
    if (itemColours.size() < (size_t) items.size() && c != accentColour)
    {
        comboBox->clear (juce::dontSendNotification);
        addItems (c);
        comboBox->setSelectedId (selectedIndex.load() + 1, juce::dontSendNotification);
    }

    UIContainer::setAccentColour (c);
    // The items keep the undimmed colour; the label, the arrows and the menu take the dimmed one.
    const auto shown = ColourRules::dimmedIf (c, dimmed);

    lookAndFeel.menuColour = shown;
    itemLabel->setColour (juce::Label::textColourId, shown);
    previousButton->colour = shown;
    nextButton->colour = shown;
    previousButton->repaint();
    nextButton->repaint();
}

void DropdownListContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    // The stored accent is applied again so that everything shown picks up the new dim state. The
    // colour is unchanged, so the items are not rebuilt.
    setAccentColour (accentColour);
}

void DropdownListContainer::resized()
{
    UIContainer::resized();

    const auto w = (float) getWidth();
    const auto c = layoutCaptionHeight();
    const auto body = (float) getHeight() - c;
    const auto gap = 2.0f * getStrokeWidth();
    // With width 200, body 40 and stroke width 1, arrow = min(18, 32, 50) = 18 and gap = 2. The
    // previous arrow sits at x 2, the next at x 182, and the label runs from x 20 with width 200 -
    // 36 - 4 = 160.
    const auto arrow = std::min ({ 18.0f * getStrokeWidth(), 0.8f * body, 0.25f * w });

    previousButton->setBounds ((int) gap, (int) c, (int) arrow, (int) body);
    nextButton->setBounds ((int) (w - arrow), (int) c, (int) arrow, (int) body);
    itemLabel->setBounds ((int) (arrow + gap), (int) c, (int) (w - 2.0f * arrow - 2.0f * gap), (int) (body - gap));
    // The combo box spans the arrows too, but the buttons were added after it and so lie above it
    // and take their own clicks.
    comboBox->setBounds (0, (int) c, (int) w, (int) body);
    itemLabel->setFont (getAppFont());
}
