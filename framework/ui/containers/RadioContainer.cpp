/*
 * Builds a stack of radio toggle buttons for one choice parameter. parameterChanged converts the
 * value to an index and stores it with a pending flag, and refresh turns that button on without
 * notification. clickButton turns a button's index back into a parameter value and writes it
 * through ParameterEdit.
 */
#include "containers/RadioContainer.h"

#include "Parameter.h"
#include "ParameterEdit.h"
#include "metrics/DesignMetrics.h"

#include <cmath>

namespace
{
// Every button shares this group id, so JUCE turns the others off when one turns on.
constexpr int radioGroup = 1;
}

RadioContainer::RadioContainer (Parameter* p, std::string name, std::vector<std::string> strings)
    : SwitchContainerBase (p, std::move (name))
{
    if (! strings.empty())
    {
        for (const auto& text : strings)
            addChoice (text);
    }
    else if (p != nullptr && p->textCallback != nullptr)
    {
        // Each integer from min to max inclusive becomes a choice, so a range of 0 to 3 yields
        // four buttons.
        for (auto i = (int) p->min; (float) i <= p->max; ++i)
            addChoice (p->textCallback (i));
    }
}

RadioContainer::~RadioContainer()
{
    detach();

    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);

    buttons.clear();
}

void RadioContainer::addChoice (const juce::String& text)
{
    auto button = std::make_unique<juce::ToggleButton>();
    addAndMakeVisible (*button);
    button->setLookAndFeel (&lookAndFeel);
    button->setButtonText (text);
    button->setRadioGroupId (radioGroup);
    // The index is the vector's size before the push, so the first button reports 0.
    button->onClick = [this, index = (int) buttons.size()]
    { clickButton (index); };
    buttons.push_back (std::move (button));
}

void RadioContainer::parameterChanged (const juce::String&, float newValue)
{
    if (! std::isfinite (newValue))
        return;

    const auto count = getNumChoices();
    // A normalised value is scaled and rounded, so 0.667 with four choices gives index 2. A plain
    // value is truncated.
    const auto index = normalised ? (int) std::round ((float) (count - 1) * newValue) : (int) newValue;
    pendingIndex.store (index, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

void RadioContainer::refresh()
{
    if (! pending.exchange (false, std::memory_order_acquire))
        return;

    const auto index = pendingIndex.load (std::memory_order_relaxed);

    // The radio group turns the other buttons off, also without notification.
    if (index >= 0 && index < getNumChoices())
        buttons[(size_t) index]->setToggleState (true, juce::dontSendNotification);
}

void RadioContainer::clickButton (int index)
{
    if (index < 0 || index >= getNumChoices())
        return;

    // A mouse click arrives while the button is hovered, so it always writes.
    if (buttons[(size_t) index]->getState() == juce::Button::buttonNormal)
        return;

    auto value = (float) index;

    // One choice leaves nothing to spread over the range: it is the range's start.
    if (normalised)
        value = getNumChoices() > 1 ? value / (float) (getNumChoices() - 1) : 0.0f;

    if (rangedParameter == nullptr)
        return;

    ParameterEdit::writeOnce (state, rangedParameter, value);
}

void RadioContainer::resized()
{
    UIContainer::resized();

    const auto count = getNumChoices();

    if (count == 0)
        return;

    const auto gap = 0.5f * getStrokeWidth();
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto top0 = layoutCaptionHeight();
    const auto w = (float) getWidth() - left - getRightMargin();
    // Each row gets an equal share of the height left after the caption, margins and the gaps
    // between rows. A height of 100 with a 10 caption, no margins, three rows and gap 1 gives rows
    // of about 29.3.
    const auto h = ((float) getHeight() - top0 - top - getBottomMargin() - (float) (count - 1) * gap) / (float) count;

    for (int i = 0; i < count; ++i)
        buttons[(size_t) i]->setBounds ((int) (((float) getWidth() - w) / 2.0f),
                                        (int) (top + top0 + (float) i * h + (float) i * gap),
                                        (int) w,
                                        (int) h);
}
