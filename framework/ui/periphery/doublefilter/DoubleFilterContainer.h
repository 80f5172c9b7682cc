#pragma once

#include "containers/UIContainer.h"
#include "periphery/doublefilter/DoubleFilterView.h"

#include <memory>
#include <string>

/**
    Two filters (A a low-pass, B a high-pass) edited on one frequency axis.
    It listens to every parameter of both filters (any thread: the view's
    atomics only), follows the kernel's live values of their frequency,
    level and third parameters, and is polled, so `refresh` redraws the view
    on the message thread only after a change. The "LP" and "HP" switches
    exist only for filters with a switch parameter. A right click offers both
    frequencies to the control editor, filter B first.
*/
class DoubleFilterContainer : public UIContainer,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    DoubleFilterContainer (const DoubleFilterRecord& recordA, const DoubleFilterRecord& recordB, std::string name);
    ~DoubleFilterContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    /** The view takes c; filter A the colour lightened, filter B darkened (handles and switches). */
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    /** Any thread: forwarded to the view. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    /** Shade factor of the two filters' colours. */
    static constexpr float shadeFactor = 0.8333333f;

    std::unique_ptr<DoubleFilterView> view;

private:
    /** Calls f (bounds) for every present parameter slot of both filters. */
    template <typename Function>
    void forEachSlot (Function&& f) const
    {
        for (const auto* slots : { &view->boundsA, &view->boundsB })
            for (const auto& bounds : *slots)
                if (bounds != nullptr && ! bounds->parameterID.empty())
                    f (*bounds);
    }

    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleFilterContainer)
};
