#pragma once

#include "ParameterEdit.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/**
    Shared drawing and mouse handling of the windows that show shaping tables
    or wavetables: the current table interpolated at the live position in
    white and, in stacked mode, a stack of tables one above the other.

    The tables and their flags belong to the DSP of the product that uses the
    window; it connects the pointers before the first refresh. Every step
    whose source is not connected is skipped. The audio thread may write the
    tables; the window only reads them on the message thread.

    A left click or drag sets the vertical parameter to (1 − y / h) × 100 and
    the horizontal one to x × 200 / w − 100, from the absolute position.
    A press opens one undo transaction and one host gesture for the drag.
    Paths are cached and rebuilt only after a refresh found a change or the
    size changed. Message thread only; no timer of its own.
*/
class TableWindow : public juce::Component
{
public:
    TableWindow (std::uint64_t maxShownTables, bool startStacked);
    ~TableWindow() override;

    /** Takes a change of the table set, the live position or the second live
      value into the cached paths and repaints when any of them changed. */
    void refreshTables();

    /** Samples of the current tables interpolated at position s (0..1), placed
      into a path across the window's width. Empty without tables. */
    juce::Path drawTable (float s) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    bool dimmed = false;
    /** Colour of the stacked tables. */
    juce::Colour colour { 0xff00b8f8 };
    juce::RangedAudioParameter* verticalParameter = nullptr;
    juce::RangedAudioParameter* horizontalParameter = nullptr;
    /** Live values of the two parameters (read atomically). */
    float* livePosition = nullptr;
    float* liveSecond = nullptr;
    /** tableCount tables of tableLength samples, one after the other. */
    const float* tables = nullptr;
    /** The number of tables, as a float. */
    const float* tableCountSource = nullptr;
    /** Set by the table owner when the tables change; cleared by refreshTables. */
    bool* tablesChanged = nullptr;

    std::uint64_t tableLength = 400;
    std::uint64_t maxShown;
    std::uint64_t tableCount = 2;
    std::uint64_t shownCount = 2;
    juce::Path stackPath, currentPath;
    /** Cached live position 0..1 across the tables, and the second live value. */
    float position = 0.0f;
    float second = 0.0f;
    /** Show the stack of tables instead of the background. */
    bool stacked;

protected:
    /** Drawn under the current table while not stacked; nothing here. */
    virtual void paintUnstackedBackground (juce::Graphics&) {}
    /** A further reason to rebuild both paths, taken (and cleared) by refreshTables. */
    virtual bool takeRedrawRequest() { return false; }

private:
    void writeFromMouse (const juce::MouseEvent& event);

    ParameterEdit edit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableWindow)
};
