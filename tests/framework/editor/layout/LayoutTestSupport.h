#pragma once

#include "containers/UIContainer.h"

#include <string>

/** A container without a binding, for checking where a section puts it. */
struct StubContainer : public UIContainer
{
    explicit StubContainer (std::string name = "Stub") : UIContainer (std::move (name)) {}
    void attach (juce::AudioProcessorValueTreeState&) override {}
};
