/*
 * Wraps a SimpleCurveView for an amount parameter, with an optional radio selector for a mode
 * parameter in the lower right corner. The state listener only sets the view's dirty and bipolar
 * flags. The polled refresh reads live values for the input dots and for the amount, marks any
 * change dirty, and repaints once per poll. attach gives the view its state, amount parameter,
 * default amount and live-value pointers; before it runs, refresh only repaints when the view is
 * already dirty.
 */
#include "periphery/envelope/SimpleCurveContainer.h"

#include "Parameter.h"
#include "ParameterUI.h"
#include "containers/LiveValueSource.h"

#include <cmath>

SimpleCurveContainer::SimpleCurveContainer (Parameter* amount, std::string name, ParameterUI* input, Parameter* mode)
    : UIContainer (amount, name),
      view (std::make_unique<SimpleCurveView>()),
      inputParameter (input)
{
    addAndMakeVisible (*view);

    if (mode != nullptr)
    {
        modeSelector = std::make_unique<RadioContainer> (mode, name, std::vector<std::string>());
        modeSelector->lookAndFeel.maxTextLength = 3;
        modeSelector->setCaptionVisible (false);
        addAndMakeVisible (*modeSelector);
    }

    polled = true;
}

SimpleCurveContainer::~SimpleCurveContainer()
{
    if (state != nullptr)
    {
        if (parameter != nullptr)
            state->removeParameterListener (parameter->parameterID, this);

        // The mode listener exists only with a selector, and both listeners are removed before the
        // view is destroyed.
        if (modeSelector != nullptr)
            state->removeParameterListener (modeSelector->parameter->parameterID, this);
    }

    modeSelector.reset();
    view.reset();
}

void SimpleCurveContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    state = &stateToUse;
    view->valueTreeState = state;

    if (parameter != nullptr)
    {
        state->addParameterListener (parameter->parameterID, this);
        view->amountParameter = state->getParameter (parameter->parameterID);
    }

    if (auto* amount = view->amountParameter)
    {
        const auto& range = amount->getNormalisableRange();
        // The default is normalised; it is clamped to 0..1, mapped into the range and snapped, so
        // with a 0..10 range and step 1 a default of 0.42 gives 4.2, then 4.
        view->defaultAmount = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, amount->getDefaultValue())));
    }

    const LiveValueLink live (state->processor);

    if (parameter != nullptr)
        view->liveAmount = live.getLiveValues (parameter->index);

    if (inputParameter != nullptr)
    {
        view->liveDots = live.getLiveValues (inputParameter->index);
        // At least one dot is shown even when the input reports no values, and never more than
        // dotLevels has slots.
        view->dotCount = juce::jlimit (1, (int) view->dotLevels.size(), inputParameter->outputValueCount);
    }

    if (modeSelector != nullptr)
    {
        modeSelector->attach (*state);
        const auto& modeID = modeSelector->parameter->parameterID;
        state->addParameterListener (modeID, this);

        if (auto* mode = state->getParameter (modeID))
            view->bipolar = std::lround (mode->getValue()) != 0;

        // Forces the first refresh to draw the curve with the mode just read.
        view->dirty = true;
    }
}

void SimpleCurveContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameter != nullptr && parameterID == juce::String (parameter->parameterID))
    {
        // An amount change only marks the view for a repaint.
        view->dirty = true;
    }
    else if (modeSelector != nullptr && parameterID == juce::String (modeSelector->parameter->parameterID))
    {
        view->bipolar = std::lround (newValue) != 0;
        view->dirty = true;
    }
}

void SimpleCurveContainer::refresh()
{
    if (view->liveDots != nullptr)
    {
        // Each dot's live level is compared with its cached copy, and any change marks the view
        // dirty.
        for (int i = 0; i < view->dotCount; ++i)
        {
            const auto level = loadLiveValue (view->liveDots + i);
            auto& cached = view->dotLevels[(size_t) i];

            // NaN never equals itself, so a NaN level keeps the view redrawing.
            if (! (level == cached))
            {
                cached = level;
                view->dirty = true;
            }
        }
    }

    if (view->liveAmount != nullptr)
    {
        const auto live = loadLiveValue (view->liveAmount);

        // The cache holds the raw live value, so an unchanged value is not converted again on each
        // poll. Without an amount parameter the cache is not updated and the value is tried again
        // on the next poll.
        if (! (live == view->liveAmountCache) && view->amountParameter != nullptr)
        {
            view->liveAmountCache = live;
            const auto& range = view->amountParameter->getNormalisableRange();
            // Like the default amount, the live value is clamped to 0..1, then mapped into the
            // range and snapped.
            view->referenceAmount = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, live)));
            view->dirty = true;
        }
    }

    // The exchange clears the flag, so many changes between polls give one repaint; a change set
    // after it shows on the next poll.
    if (view->dirty.exchange (false))
        view->repaint();

    // The selector is refreshed on every poll, whether or not the curve changed.
    if (modeSelector != nullptr)
        modeSelector->refresh();
}

void SimpleCurveContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    view->viewColour = c;

    if (modeSelector != nullptr)
        modeSelector->setAccentColour (c);
}

void SimpleCurveContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    view->dimmed = shouldBeDimmed;

    if (modeSelector != nullptr)
        modeSelector->setDimmed (shouldBeDimmed);
}

void SimpleCurveContainer::resized()
{
    UIContainer::resized();

    const auto area = getContentArea();
    const auto left = area.getX(), top = area.getY(), w = area.getWidth(), h = area.getHeight();

    view->setBounds ((int) left, (int) top, (int) w, (int) h);

    if (modeSelector != nullptr)
    {
        const auto n = (float) modeSelector->getNumChoices();
        // Each choice takes a quarter of the content height. With content 200 × 100 and 2 choices,
        // the selector is 40 wide and 50 high at left + 160, top + 50, in the lower right corner.
        modeSelector->setBounds ((int) (w + left - 0.2f * w), (int) (h + top - n * 0.25f * h), (int) (0.2f * w), (int) (n * 0.25f * h));
    }
}
