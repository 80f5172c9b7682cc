#include "controleditor/ControlEditorOverlay.h"

#include "Parameter.h"
#include "overlays/PanelColours.h"

#include <algorithm>

namespace
{
constexpr size_t numberOfRows = 2;
}

ControlEditorOverlay::ControlEditorOverlay()
{
    for (size_t i = 0; i < numberOfRows; ++i)
    {
        auto row = std::make_unique<ControlEditorParameter>();
        addAndMakeVisible (*row);
        row->setVisible (false);
        row->delegate = this;
        rows.push_back (std::move (row));
    }
}

ControlEditorOverlay::~ControlEditorOverlay() = default;

bool ControlEditorOverlay::showEntries (const std::vector<ControlEditorEntry>& requested, juce::AudioProcessorValueTreeState& state)
{
    std::vector<ControlEditorTarget> targets;

    // Display-only parameters have no host parameter and no kernel Parameter: they are dropped.
    for (const auto& entry : requested)
        if (entry.parameter != nullptr)
            if (auto* hostParameter = state.getParameter (juce::String (entry.parameter->parameterID)))
                targets.push_back ({ hostParameter, entry });

    if (targets.empty())
        return false;

    entries = std::move (targets);

    // Filled from the last row to the first, so the first row's text field is
    // the last to take the focus.
    const auto shown = std::min (entries.size(), rows.size());
    for (auto j = shown; j-- > 0;)
    {
        rows[j]->setParameter (entries[j], &state);
        rows[j]->setVisible (true);
    }

    for (auto j = shown; j < rows.size(); ++j)
        rows[j]->setVisible (false);

    resized();
    setVisible (true);
    toFront (false);

    // Only now, shown, can the first row's field take the keys (with its text selected).
    if (isShowing())
        rows.front()->valueEditor.grabKeyboardFocus();
    return true;
}

void ControlEditorOverlay::editFinished()
{
    setVisible (false);
}

void ControlEditorOverlay::paint (juce::Graphics& g)
{
    g.setColour (PanelColours::darkAccent());
    g.fillRoundedRectangle (contentBounds.toFloat(), 0.015f * (float) contentBounds.getHeight());
}

void ControlEditorOverlay::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (entries.empty())
    {
        contentBounds = {};
        return;
    }

    // Only the shown rows share the panel: entries beyond the rows get none.
    const auto count = (int) std::min (entries.size(), rows.size());
    const auto dx = (int) (0.4f * (float) width / (float) entries.size());
    const auto dy = (int) (0.35f * (float) height);

    contentBounds = { dx, dy, std::max (0, width - 2 * dx), std::max (0, height - 2 * dy) };

    const auto rowWidth = contentBounds.getWidth() / (int) entries.size();
    for (int i = 0; i < count; ++i)
        rows[(size_t) i]->setBounds (contentBounds.getX() + i * contentBounds.getWidth() / (int) entries.size(), contentBounds.getY(), rowWidth, contentBounds.getHeight());
}
