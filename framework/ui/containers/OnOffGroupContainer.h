#pragma once

#include "containers/OnOffContainer.h"
#include "containers/SimpleButtonContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A grid of toggle containers under one caption, filled row by row in
    `columns` columns; with an odd count the last member spans the rest of
    its row. The group owns its members and forwards attach, refresh,
    colour and dimming to each. Message thread only.
*/
class OnOffGroupContainerBase : public UIContainer
{
public:
    OnOffGroupContainerBase (Parameter* firstParameter, std::string name);
    ~OnOffGroupContainerBase() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;
    void resized() override;

    std::vector<std::unique_ptr<UIContainer>> members;
    int columns = 2;

protected:
    /** Adds a member without caption or margins and lays it out once. */
    void addMember (std::unique_ptr<UIContainer> member);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnOffGroupContainerBase)
};

/** One OnOffContainer per parameter, texted strings[i] when given. */
class OnOffGroupContainer : public OnOffGroupContainerBase
{
public:
    OnOffGroupContainer (std::vector<Parameter*> parameters, std::string name, std::vector<std::string> strings);
};

/** One BitFlagsContainer per bit of an integer parameter (bits = integer
    part of log2 (max + 1)); a parameter whose maximum is below 1 gets none. */
class BitFlagsGroupContainer : public OnOffGroupContainerBase,
                               public SimpleButtonContainerDelegate
{
public:
    BitFlagsGroupContainer (Parameter* parameter, std::string name, std::vector<std::string> strings);

    /** No simple button reports to a group; presses are ignored. */
    void buttonPressed (SimpleButtonContainer*) override {}

    /** The number of bit switches a parameter with this maximum gets (0 to 24). */
    static int countBits (float maximum);
};
