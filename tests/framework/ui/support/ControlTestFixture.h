#pragma once

#include "Parameter.h"
#include "ParameterUI.h"
#include "containers/LiveValueSource.h"
#include "containers/UIContainer.h"
#include "metrics/DesignMetrics.h"

#include "StubAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

/** A processor that publishes live values and modulation flags by parameter
    index, as the plug-in's kernel does. */
class LiveValueProcessor : public StubAudioProcessor,
                           public LiveValueSource
{
public:
    static constexpr int numSlots = 24;

    LiveValueProcessor() : StubAudioProcessor (BusesProperties()) {}

    float* getLiveValues (int index) override { return hasLive[(size_t) index] ? live[(size_t) index].data() : nullptr; }
    bool* getModulationFlag (int index) override { return &modulation[(size_t) index]; }

    std::array<std::array<float, 4>, numSlots> live {};
    std::array<bool, numSlots> hasLive {};
    std::array<bool, numSlots> modulation {};
};

/** Parameter descriptions and their host parameters, typed as the plug-in
    types them: switches are bools, integers ints, the rest floats. */
struct ParameterDescriptions
{
    ParameterDescriptions();

    Parameter* add (int index, const std::string& id, float min, float max, int unit, float defaultValue, TextCallback text = nullptr);
    juce::AudioProcessorValueTreeState::ParameterLayout makeLayout() const;

    std::map<int, std::unique_ptr<ParameterBase>> byIndex;
    Parameter* inputGain;
    Parameter* filterType;
    Parameter* filterGain;
    Parameter* filterFrequency;
    Parameter* roomSize;
    Parameter* freeze;
    Parameter* shifterFrequency;
    Parameter* shifterMix;
    ParameterUI* duckerMeter;
    Parameter* flags;
    Parameter* mode;
    ParameterUI* event;
};

/** A parameter state with its undo manager over a live-value processor, and
    the reverb's design metrics; both are reset when the test ends. */
class ControlTest : public ::testing::Test
{
protected:
    ControlTest();
    ~ControlTest() override;

    /** Writes the parameters' values into the tree (recording undo steps), as the state's timer does. */
    void flushToTree() { state.copyState(); }
    /** Runs the message loop briefly, for asynchronous widget updates. */
    static void pumpMessages (int milliseconds = 30);

    float plainValue (const Parameter* p) const;
    void setPlainValue (const Parameter* p, float value);

    /** Paints the component (and its children) into an ARGB image. */
    static juce::Image render (juce::Component& component);
    /** Whether two colours agree within a rounding step per channel (premultiplied images). */
    static bool nearColour (juce::Colour actual, juce::Colour expected, int tolerance = 4);
    /** A mouse event on the main mouse source at a position of the component. */
    static juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, bool rightButton = false);

    ParameterDescriptions parameters;
    LiveValueProcessor processor;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;
};

/** Records the control-editor requests of a container. */
struct RecordingDelegate : public UIContainerDelegate
{
    void showControlEditor (std::vector<ControlEditorEntry> entries) override { requests.push_back (std::move (entries)); }
    std::vector<std::vector<ControlEditorEntry>> requests;
};
