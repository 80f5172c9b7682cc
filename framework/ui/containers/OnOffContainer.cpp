/*
 * Binds a toggle button to a parameter, with a bit-flag variant that controls one bit of an
 * integer parameter. Listener callbacks only record the new state and raise pending, and refresh
 * applies it on the message thread. A click goes through toggle, which flips isOn at once and
 * writes through ParameterEdit.
 */
#include "containers/OnOffContainer.h"

#include "Parameter.h"
#include "ParameterEdit.h"
#include "containers/ParameterWriter.h"

#include <cmath>

OnOffContainer::OnOffContainer (Parameter* p, std::string name, std::vector<std::string> strings)
    : SwitchContainerBase (p, std::move (name)),
      button (std::make_unique<juce::ToggleButton>())
{
    const auto defaultOn = p != nullptr && p->defaultValue != 0.0f;
    button->setState (defaultOn ? juce::Button::buttonDown : juce::Button::buttonNormal);
    addAndMakeVisible (*button);

    // Two strings are the on and off texts, and one string serves both states. Any other count
    // leaves the look-and-feel's own texts.
    if (strings.size() == 2)
    {
        lookAndFeel.onText = strings[0];
        lookAndFeel.offText = strings[1];
    }
    else if (strings.size() == 1)
    {
        lookAndFeel.onText = strings[0];
        lookAndFeel.offText = strings[0];
    }

    button->setLookAndFeel (&lookAndFeel);
    button->onClick = [this]
    { toggle(); };
}

OnOffContainer::~OnOffContainer()
{
    detach();
    // Cleared before the button is freed so the button holds no pointer to the look-and-feel while
    // the container is torn down.
    button->setLookAndFeel (nullptr);
    button.reset();
}

void OnOffContainer::parameterChanged (const juce::String&, float newValue)
{
    if (! std::isfinite (newValue))
        return;

    // The value is rounded, so 0.4 counts as off and 0.6 as on. isOn is stored before pending is
    // released so that refresh sees it.
    isOn.store (std::round (newValue) != 0.0f, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

void OnOffContainer::refresh()
{
    if (pending.exchange (false, std::memory_order_acquire))
        button->setToggleState (isOn.load (std::memory_order_relaxed), juce::dontSendNotification);
}

void OnOffContainer::toggle()
{
    const auto nowOn = ! isOn.load (std::memory_order_relaxed);
    // isOn changes at once, so a second click before the listener's echo flips from the new state
    // rather than the old one.
    isOn.store (nowOn, std::memory_order_relaxed);
    ParameterEdit::writeOnce (state, rangedParameter, nowOn ? 1.0f : 0.0f);
}

void OnOffContainer::resized()
{
    UIContainer::resized();
    button->setBounds (getContentBounds());
}

BitFlagsContainer::BitFlagsContainer (Parameter* p, std::string name, std::vector<std::string> strings, int bitValueToUse)
    : OnOffContainer (p, std::move (name), std::move (strings)),
      bitValue (bitValueToUse)
{
}

BitFlagsContainer::~BitFlagsContainer()
{
    detach();
}

void BitFlagsContainer::parameterChanged (const juce::String&, float newValue)
{
    if (! std::isfinite (newValue))
        return;

    isOn.store ((((int) std::round (newValue)) & bitValue) != 0, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
}

void BitFlagsContainer::toggle()
{
    const auto wasOn = isOn.load (std::memory_order_relaxed);
    isOn.store (! wasOn, std::memory_order_relaxed);

    // The current plain value is read so the other bits survive. With bits 5 and bitValue 2 off,
    // the write is 7.
    auto bits = (int) std::round (readPlainValue (rangedParameter));
    bits = wasOn ? (bits & ~bitValue) : (bits | bitValue);
    ParameterEdit::writeOnce (state, rangedParameter, (float) bits);
}
