#pragma once

#include "containers/KnobContainer.h"
#include "containers/OnOffContainer.h"
#include "containers/RadioContainer.h"
#include "containers/SliderContainer.h"
#include "containers/UIContainer.h"
#include "periphery/mutable/MutableRow.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A container whose face the owning product configures: it owns ready-made
    controls for up to three parameters (three sliders, three knobs, a
    "Chrom"/"Major"/"Minor" selector and an on/off switch), all hidden, and
    shows the rows the product lists, top to bottom, each with a relative
    height. The descriptors of the current page key label the rows' values,
    dim linked rows while a parameter is 0 and give the right-click entry of
    the row under the mouse.

    parameterChanged may run on any thread: it stores the latest value of
    the parameter in a fixed slot (the latest value wins) and marks it
    pending, without locking or allocating. `refresh` (message thread) takes
    the pending values in parameter order. The constructor leaves the polled
    flag off: the owning product sets it when it fills the rows.
*/
class MutableContainer : public UIContainer,
                         public juce::AudioProcessorValueTreeState::Listener
{
public:
    using DescriptorMap = std::map<std::string, std::vector<MutableRowDescriptor*>>;

    /** parameters: the controls' parameters in order; missing entries (fewer than three) stay unbound. */
    MutableContainer (std::vector<Parameter*> parameters, std::string name);
    ~MutableContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void refresh() override;

    /** Any thread: keeps the value of a listed parameter for the next refresh. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void mouseDown (const juce::MouseEvent& event) override;
    /** Lays the rows out (every repaint follows the current row list); draws nothing. */
    void paint (juce::Graphics& g) override;
    void resized() override {}

    /** The row index under y (the number of rows when below the last row or without rows). */
    size_t rowIndexAt (float y) const;
    /** The display text of a row's value: one decimal place and the unit text. */
    static juce::String formatDisplayValue (const MutableValueDisplay& display, float normalisedValue);

    /** Set by the owning product; not owned. */
    const DescriptorMap* descriptorMap = nullptr;
    juce::AudioProcessorValueTreeState* treeState = nullptr;
    std::string pageKey { "Volume" };
    std::unique_ptr<SliderContainer> slider1, slider2, slider3;
    std::unique_ptr<KnobContainer> knob1, knob2, knob3;
    std::unique_ptr<RadioContainer> scaleSelector;
    std::unique_ptr<OnOffContainer> onOff;
    /** The controls a row may show (slider3 is not one of them). */
    std::vector<UIContainer*> children;
    std::vector<std::unique_ptr<MutableRow>> rows;
    std::vector<Parameter*> parameters;
    std::vector<juce::RangedAudioParameter*> treeParameters;

private:
    /** The descriptor at index under the page key, or null. */
    const MutableRowDescriptor* descriptorAt (size_t index) const;
    void applyPendingValue (size_t index, float value);

    struct PendingSlot
    {
        std::atomic<float> value { 0.0f };
        std::atomic<bool> pending { false };
    };

    /** One slot per parameter, made by the constructor. */
    std::unique_ptr<PendingSlot[]> pendingSlots;
    std::vector<std::string> listenedIDs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MutableContainer)
};
