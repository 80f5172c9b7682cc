#pragma once

#include "controleditor/ControlEditorParameter.h"
#include "overlays/Overlay.h"

#include <memory>
#include <vector>

/**
    The panel in which the user types exact values for a control: one row
    per parameter of the control, at most two. It is created hidden with its
    two rows; `showEntries` fills it from a container's right click.
    A press outside the panel, or a finished edit, hides it.
    Message thread only.
*/
class ControlEditorOverlay : public Overlay,
                             public ControlEditorParameterDelegate
{
public:
    ControlEditorOverlay();
    ~ControlEditorOverlay() override;

    /** Keeps the entries whose parameter the state knows (by ID), fills a row
      for each of the first two, and shows the overlay in front with the
      keyboard focus. Nothing happens when no entry is left.
      @returns whether the overlay was shown */
    bool showEntries (const std::vector<ControlEditorEntry>& entries, juce::AudioProcessorValueTreeState& state);

    /** Hides the overlay. */
    void editFinished() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::vector<std::unique_ptr<ControlEditorParameter>> rows;
    std::vector<ControlEditorTarget> entries;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorOverlay)
};
