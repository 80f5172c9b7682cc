#include "containers/OnOffContainer.h"

#include "Parameter.h"
#include "containers/ParameterWriter.h"

#include <cmath>

OnOffContainer::OnOffContainer (Parameter* p, std::string name, std::vector<std::string> strings)
    : UIContainer (p, std::move (name)),
      button (std::make_unique<juce::ToggleButton>())
{
  const auto defaultOn = p != nullptr && p->defaultValue != 0.0f;
  button->setState (defaultOn ? juce::Button::buttonDown : juce::Button::buttonNormal);
  addAndMakeVisible (*button);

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

  lookAndFeel.accentColour = accentColour;
  lookAndFeel.dimmed = dimmed;
  button->setLookAndFeel (&lookAndFeel);
  polled = true;
  button->onClick = [this]
  { toggle(); };
}

OnOffContainer::~OnOffContainer()
{
  // Listener first: parameterChanged may arrive from another thread until it is removed.
  if (state != nullptr && parameter != nullptr)
    state->removeParameterListener (parameter->parameterID, this);

  button->setLookAndFeel (nullptr);
  button.reset();
}

void OnOffContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
  if (parameter == nullptr)
    return;

  state = &stateToUse;
  state->addParameterListener (parameter->parameterID, this);
  rangedParameter = state->getParameter (parameter->parameterID);

  if (rangedParameter != nullptr)
    parameterChanged (parameter->parameterID, readPlainValue (rangedParameter));
}

void OnOffContainer::parameterChanged (const juce::String&, float newValue)
{
  if (! std::isfinite (newValue))
    return;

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
  isOn.store (nowOn, std::memory_order_relaxed);
  writeUserEdit (state, rangedParameter, nowOn ? 1.0f : 0.0f);
}

void OnOffContainer::setAccentColour (juce::Colour c)
{
  UIContainer::setAccentColour (c);
  lookAndFeel.accentColour = c;
}

void OnOffContainer::setDimmed (bool shouldBeDimmed)
{
  UIContainer::setDimmed (shouldBeDimmed);
  lookAndFeel.dimmed = shouldBeDimmed;
  repaint();
}

void OnOffContainer::resized()
{
  UIContainer::resized();

  const auto left = getLeftMargin();
  const auto top = getTopMargin();
  const auto top0 = layoutCaptionHeight();
  button->setBounds ((int) left,
                     (int) (top + top0),
                     (int) ((float) getWidth() - left - getRightMargin()),
                     (int) ((float) getHeight() - top0 - top - getBottomMargin()));
}

BitFlagsContainer::BitFlagsContainer (Parameter* p, std::string name, std::vector<std::string> strings, int bitValueToUse)
    : OnOffContainer (p, std::move (name), std::move (strings)),
      bitValue (bitValueToUse)
{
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

  auto bits = (int) std::round (readPlainValue (rangedParameter));
  bits = wasOn ? (bits & ~bitValue) : (bits | bitValue);
  writeUserEdit (state, rangedParameter, (float) bits);
}
