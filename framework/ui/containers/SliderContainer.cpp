/*
 * Connects a slider to a parameter through the state's slider attachment and overlays the kernel's
 * live value. attach sets up the attachment, the drag-end recording and the live-value link, and
 * turns polling on only when a live value exists. Each refresh then copies a changed live value
 * and modulation flag into the look-and-feel and repaints.
 */
#include "containers/SliderContainer.h"

#include "Parameter.h"
#include "ParameterEdit.h"
#include "containers/LiveValueSource.h"

SliderContainer::SliderContainer (Parameter* p, std::string name, std::vector<std::string> strings)
    : UIContainer (p, std::move (name)),
      slider (std::make_unique<CustomSlider>())
{
    slider->setSliderStyle (juce::Slider::LinearVertical);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 78, 30);
    lookAndFeel.accentColour = accentColour;
    slider->setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (*slider);
    lookAndFeel.choiceTexts = std::move (strings);
    lookAndFeel.parameter = p;
}

SliderContainer::~SliderContainer()
{
    slider->setLookAndFeel (nullptr);
    // The attachment is reset before the slider because it refers to the slider it is attached to.
    sliderAttachment.reset();
    slider.reset();
}

void SliderContainer::setParameter (ParameterBase* p)
{
    UIContainer::setParameter (p);
    lookAndFeel.parameter = dynamic_cast<Parameter*> (p);
}

void SliderContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    if (parameter == nullptr)
        return;

    if (state.getParameter (parameter->parameterID) != nullptr)
    {
        // The attachment opens the drag's undo transaction and gesture; its values
        // are recorded when it ends, so they cannot land in a later edit's step.
        sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameter->parameterID, *slider);
        // state is captured by reference, so it must outlive the slider.
        slider->onDragEnd = [&state]
        { ParameterEdit::recordPendingValues (&state); };
    }

    processor = LiveValueLink (state.processor);

    if (! processor)
        return;

    liveValue = processor.getLiveValues (parameter->index);
    modulationFlag = processor.getModulationFlag (parameter->index);

    // Polling is switched on only here, when the parameter has a live value to follow.
    if (liveValue != nullptr)
        polled = true;
}

void SliderContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    lookAndFeel.accentColour = c;
    repaint();
}

void SliderContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    lookAndFeel.dimmed = shouldBeDimmed;
    repaint();
}

void SliderContainer::refresh() { refreshLiveValue(); }

void SliderContainer::refreshLiveValue()
{
    // Inactive containers, unlinked processors and missing parameters are skipped without touching
    // the cached pointers.
    if (! active || ! processor || parameter == nullptr)
        return;

    // Fetched again on every tick: the kernel may have rebuilt its vectors.
    liveValue = processor.getLiveValues (parameter->index);
    modulationFlag = processor.getModulationFlag (parameter->index);

    // Both pointers are required, so a parameter with a live value but no modulation flag gets no
    // marker updates.
    if (liveValue == nullptr || modulationFlag == nullptr)
        return;

    auto value = loadLiveValue (liveValue);

    if (value == lastLiveValue) // a NaN never compares equal, so it redraws every tick
        return;

    lastLiveValue = value;
    lookAndFeel.showLiveValue = loadModulationFlag (modulationFlag);
    lookAndFeel.liveValue = value;
    // Cached paths are dropped so the next paint draws the marker at the new value.
    lookAndFeel.clearCachedPaths();
    repaint();
}

void SliderContainer::resized()
{
    UIContainer::resized();

    const auto rotary = slider->isRotary();
    // A rotary slider ignores the margins and fills the width. For example, a height of 120 with a
    // 20 caption gives a slider at y 20 that is 100 high.
    const auto left = rotary ? 0.0f : getLeftMargin();
    const auto right = rotary ? 0.0f : getRightMargin();
    const auto top = rotary ? 0.0f : getTopMargin();
    const auto bottom = rotary ? 0.0f : getBottomMargin();
    const auto top0 = layoutCaptionHeight();

    const auto w = (int) ((float) getWidth() - left - right);
    const auto h = (int) ((float) (int) ((float) getHeight() - top - bottom) - top0);
    slider->setBounds ((getWidth() - w) / 2, (int) (top0 + top), w, h);
}
