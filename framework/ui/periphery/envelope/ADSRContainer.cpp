/*
 * Builds one SliderContainer per parameter. The first four have no caption and a value-change
 * callback that copies their positions into the ADSRShape. Attaching, refreshing and colouring are
 * passed on to every slider. Layout splits the width into equal columns with the shape over the
 * first four. A right click picks the parameter whose slice of the full width holds the pointer
 * and sends it to the delegate as a control editor entry.
 */
#include "periphery/envelope/ADSRContainer.h"

#include "Parameter.h"
#include "metrics/DesignMetrics.h"

namespace
{
// The number of sliders that feed the shape, in order attack, decay, sustain, release.
constexpr size_t shapedSliders = 4;
} // namespace

ADSRContainer::ADSRContainer (Parameter* firstParameter, std::vector<Parameter*> extraParameters, std::string name)
    : UIContainer (firstParameter, std::move (name)),
      shape (std::make_unique<ADSRShape>())
{
    captionVisible = false;
    caption->setVisible (false);

    parameters.push_back (firstParameter);
    parameters.insert (parameters.end(), extraParameters.begin(), extraParameters.end());

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        auto slider = std::make_unique<SliderContainer> (parameters[i], std::string(), std::vector<std::string>());
        slider->leftMargin = false;
        slider->resized();

        if (i < shapedSliders)
        {
            slider->setCaptionVisible (false);
            slider->slider->onValueChange = [this]
            { updateShape(); };
        }
        else if (parameters[i] != nullptr && parameters[i]->parameterID.find ("Velocity") != std::string::npos)
        {
            slider->setCaption ("VELOCITY");
        }

        addAndMakeVisible (*slider);
        sliders.push_back (std::move (slider));
    }

    addAndMakeVisible (*shape);
}

ADSRContainer::~ADSRContainer()
{
    sliders.clear();
    shape.reset();
}

void ADSRContainer::updateShape()
{
    // The order matches the first four sliders, so slider k sets the k-th value.
    float* const values[] { &shape->attack, &shape->decay, &shape->sustain, &shape->release };

    // With fewer than four sliders the missing values stay as they are.
    for (size_t k = 0; k < shapedSliders && k < sliders.size(); ++k)
    {
        auto& slider = *sliders[k]->slider;
        *values[k] = (float) slider.valueToProportionOfLength (slider.getValue());
    }

    shape->repaint();
}

void ADSRContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    // Polling is enabled only when the processor publishes live values for this parameter's index.
    if (parameter != nullptr && LiveValueLink (state.processor).getLiveValues (parameter->index) != nullptr)
        polled = true;

    for (auto& slider : sliders)
        slider->attach (state);
}

void ADSRContainer::refresh()
{
    for (auto& slider : sliders)
        slider->refresh();
}

void ADSRContainer::setAccentColour (juce::Colour c)
{
    for (auto& slider : sliders)
        slider->setAccentColour (c);
}

void ADSRContainer::resized()
{
    UIContainer::resized();

    const auto n = (float) sliders.size();

    // n is computed first but only divided by after this check, so an empty list never divides by
    // zero.
    if (sliders.empty())
        return;

    const auto width = (float) getWidth();
    const auto left = getLeftMargin();
    const auto marginTop = getTopMargin();
    const auto top = marginTop + layoutCaptionHeight();
    const auto w = width - (left + getRightMargin());
    const auto bottomEdge = (float) getHeight() - getBottomMargin();

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const auto shaped = i < shapedSliders;
        // Later sliders start at the top margin, above the caption row. With width 400 and 6
        // sliders, s = 0.15 * 400 / 6 = 10, so each later slider moves 5 right and is 5 narrower
        // than its column.
        const auto s = shaped ? 0.0f : 0.15f * width / n;
        const auto y = shaped ? top : marginTop;
        sliders[i]->setBounds ((int) ((float) i * w / n + left + s / 2.0f),
                               (int) y,
                               (int) (w / n - s / 2.0f),
                               (int) (bottomEdge - y));
        sliders[i]->resized();
    }

    const auto shapeTop = top + getStrokeWidth();
    // The shape spans four columns: with 5 sliders over w = 500 it is 400 wide. With fewer than
    // four sliders it reaches past the last one.
    shape->setBounds ((int) left, (int) shapeTop, (int) (4.0f * w / n), (int) (bottomEdge - shapeTop));
}

void ADSRContainer::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || delegate == nullptr || sliders.empty())
        return;

    const auto x = event.getEventRelativeTo (this).position.x;
    const auto width = (float) getWidth();
    const auto n = parameters.size();

    // With width 300 and 3 parameters, x = 120 fails 120 < 100 and passes 120 < 200, so the second
    // parameter is chosen. A click past the width, or on a null parameter, sends nothing.
    for (size_t i = 1; i <= n; ++i)
    {
        if (x < width * (float) i / (float) n)
        {
            if (auto* chosen = parameters[i - 1])
                sendControlEditorEntries ({ ControlEditorEntry (juce::String (chosen->parameterID), chosen) });

            return;
        }
    }
}
