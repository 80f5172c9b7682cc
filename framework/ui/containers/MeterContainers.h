#pragma once

#include "ParameterBase.h"
#include "containers/LiveValueSource.h"
#include "containers/UIContainer.h"
#include "views/LEDView.h"
#include "views/PeakMeterView.h"

#include <memory>
#include <string>

class ParameterUI;

/**
    A container for a meter view that follows a display-only parameter's
    kernel live value. Polled from construction; `refresh` (message thread)
    repaints only when the value changed. It writes nothing, and a right
    click opens nothing (the parameter is display-only).
*/
template <typename View>
class MeterContainer : public UIContainer
{
public:
    MeterContainer (ParameterBase* p, std::string name)
        : UIContainer (p, std::move (name)),
          view (std::make_unique<View>())
    {
        addAndMakeVisible (*view);
        polled = true;
    }

    void attach (juce::AudioProcessorValueTreeState& state) override
    {
        if (parameter == nullptr)
            return;

        view->source = LiveValueLink (state.processor).getLiveValues (parameter->index);
    }

    void setAccentColour (juce::Colour c) override
    {
        UIContainer::setAccentColour (c);
        view->viewColour = c;
    }

    void resized() override
    {
        UIContainer::resized();
        view->setBounds (getContentBounds());
    }

    std::unique_ptr<View> view;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterContainer)
};

/** A level bar for a display-only parameter (the ducker's meter). */
class PeakMeterContainer : public MeterContainer<PeakMeterView>
{
public:
    using MeterContainer::MeterContainer;
    void refresh() override;
};

/** A round lamp whose brightness follows a display-only parameter. */
class LEDContainer : public MeterContainer<LEDView>
{
public:
    using MeterContainer::MeterContainer;
    void refresh() override;
};
