#pragma once

#include "Parameter.h"
#include "containers/CaptionText.h"
#include "containers/UIContainer.h"
#include "views/FilterView.h"
#include "views/XYControlView.h"

#include <memory>
#include <string>

/**
    A container for a two-parameter pad view V (an XYControlView). It listens
    to both parameters (any thread: the view stores the position and marks
    itself dirty) and is polled, so `refresh` repaints on the message thread
    only when something changed. A right click offers both parameters to the
    control editor, X first.
*/
template <typename V>
class XYControlContainer : public UIContainer,
                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    XYControlContainer (Parameter* xParameter, Parameter* yParameter, std::string name)
        : UIContainer (xParameter, std::move (name)),
          view (std::make_unique<V> (xParameter, yParameter))
    {
        addAndMakeVisible (*view);
        polled = true;
    }

    ~XYControlContainer() override
    {
        // Listeners first: parameterChanged may arrive from another thread until they are removed.
        detach();
        view.reset();
    }

    void attach (juce::AudioProcessorValueTreeState& stateToUse) override
    {
        state = &stateToUse;
        view->attachToState (stateToUse);

        for (auto* p : { view->xParameter, view->yParameter })
            if (p != nullptr)
                state->addParameterListener (p->parameterID, this);
    }

    void parameterChanged (const juce::String& parameterID, float newValue) override
    {
        view->updateFromParameter (parameterID, newValue);
        view->dirty = true;
    }

    void refresh() override { view->refresh(); }

    void setAccentColour (juce::Colour c) override
    {
        UIContainer::setAccentColour (c);
        view->viewColour = c;
    }

    void setDimmed (bool shouldBeDimmed) override
    {
        UIContainer::setDimmed (shouldBeDimmed);
        view->dimmed = shouldBeDimmed;
    }

    void resized() override
    {
        UIContainer::resized();
        view->setBounds (getContentBounds());
    }

    void mouseDown (const juce::MouseEvent& event) override
    {
        if (! event.mods.isRightButtonDown() || delegate == nullptr)
            return;

        std::vector<ControlEditorEntry> entries;

        for (auto* p : { view->xParameter, view->yParameter })
            if (p != nullptr)
                entries.emplace_back (juce::String (captionFromIdentifier (p->parameterID)), p);

        sendControlEditorEntries (std::move (entries));
    }

    std::unique_ptr<V> view;

protected:
    /** Removes the pad's listeners; when it returns, no parameterChanged call is running. Subclass
        destructors call it first, since the tree may call into them until then. */
    void detach()
    {
        if (state != nullptr)
            for (auto* p : { view->xParameter, view->yParameter })
                if (p != nullptr)
                    state->removeParameterListener (p->parameterID, this);

        state = nullptr;
    }

private:
    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYControlContainer)
};

/** The filter pad: frequency on X, gain on Y, with the response curve. */
using FilterContainer = XYControlContainer<FilterView>;
