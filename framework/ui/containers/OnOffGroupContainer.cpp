/*
 * Lays out toggle containers as a grid and builds them either from several on/off parameters or
 * from the bits of one integer parameter. The base owns the members added through addMember,
 * forwards attach, colour, dimming and refresh to them in order, and places them in resized. The
 * two derived constructors only create the members.
 */
#include "containers/OnOffGroupContainer.h"

#include "Parameter.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
std::vector<std::string> textAt (const std::vector<std::string>& strings, size_t index)
{
    // Returns a one-element list so the member uses that text for both states, or an empty one so
    // it keeps its default texts.
    if (index < strings.size())
        return { strings[index] };

    return {};
}
} // namespace

OnOffGroupContainerBase::OnOffGroupContainerBase (Parameter* firstParameter, std::string name)
    : UIContainer (firstParameter, std::move (name))
{
    // Polled so the editor's ticks reach refresh, which passes them on to every member.
    polled = true;
}

OnOffGroupContainerBase::~OnOffGroupContainerBase()
{
    members.clear();
}

void OnOffGroupContainerBase::addMember (std::unique_ptr<UIContainer> member)
{
    addAndMakeVisible (*member);
    member->setCaptionVisible (false);
    // Margins are dropped because the group's cells already carry the gap, and resized applies the
    // change right away.
    member->leftMargin = member->rightMargin = member->topMargin = member->bottomMargin = false;
    member->resized();
    members.push_back (std::move (member));
}

void OnOffGroupContainerBase::attach (juce::AudioProcessorValueTreeState& state)
{
    for (auto& member : members)
        member->attach (state);
}

void OnOffGroupContainerBase::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);

    for (auto& member : members)
        member->setAccentColour (c);
}

void OnOffGroupContainerBase::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);

    for (auto& member : members)
        member->setDimmed (shouldBeDimmed);
}

void OnOffGroupContainerBase::refresh()
{
    for (auto& member : members)
        member->refresh();
}

void OnOffGroupContainerBase::resized()
{
    UIContainer::resized();

    const auto count = (int) members.size();

    if (count == 0)
        return;

    // Example: width 200 with zero margins, two columns, gap 4 and three members gives cells 100
    // wide. Member 1 sits at x 102 with width 96, and member 2, the last, starts a new row with
    // width 196.
    const auto cols = std::max (1, std::min (columns, count));
    const auto rows = (count + cols - 1) / cols;
    const auto gap = getMargin();
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto top0 = layoutCaptionHeight();
    const auto cellWidth = ((float) getWidth() - left - getRightMargin()) / (float) cols;
    const auto rowHeight = ((float) getHeight() - top - getBottomMargin() - top0) / (float) rows;
    const auto x0 = gap / 2.0f + left;
    const auto y0 = top + top0 + gap / 2.0f;

    for (int i = 0; i < count; ++i)
    {
        const auto column = i % cols;
        const auto row = i / cols;
        const auto isLast = i == count - 1;
        const auto width = isLast ? (float) (count % cols + 1) * cellWidth - gap : cellWidth - gap;
        auto& member = *members[(size_t) i];
        member.setBounds ((int) ((float) column * cellWidth + x0),
                          (int) ((float) row * rowHeight + y0),
                          (int) width,
                          (int) (rowHeight - gap));
        member.setVisible (true);
    }
}

OnOffGroupContainer::OnOffGroupContainer (std::vector<Parameter*> parameters, std::string name, std::vector<std::string> strings)
    : OnOffGroupContainerBase (parameters.empty() ? nullptr : parameters.front(), std::move (name))
{
    for (size_t i = 0; i < parameters.size(); ++i)
        addMember (std::make_unique<OnOffContainer> (parameters[i], std::string(), textAt (strings, i)));
}

int BitFlagsGroupContainer::countBits (float maximum)
{
    // Below 1 there is no bit to switch (and log2 of a value <= 0 has no integer part).
    if (! (maximum >= 1.0f))
        return 0;

    // Adding 1 before log2 counts the bits of max. A maximum of 7 gives 3, 255 gives 8 and 6 gives
    // 2, and the result never exceeds 24.
    return std::min (24, (int) std::log2 ((double) maximum + 1.0));
}

BitFlagsGroupContainer::BitFlagsGroupContainer (Parameter* p, std::string name, std::vector<std::string> strings)
    : OnOffGroupContainerBase (p, std::move (name))
{
    const auto bits = p != nullptr ? countBits (p->max) : 0;

    for (int i = 0; i < bits; ++i)
        addMember (std::make_unique<BitFlagsContainer> (p, std::string(), textAt (strings, (size_t) i), 1 << i));
}
