#pragma once

#include "ParameterEdit.h"
#include "containers/UIContainer.h"
#include "periphery/sample/SampleView.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    The parameter control for a sample: a SampleView driven by eight
    parameters, in this order of roles: display direction, gain in dB, first,
    second and third cursor in percent, region mode, region switch and region
    slope in percent. Dragging a cursor writes its parameter back, as one undo
    step and one host gesture from the press on the cursor to its release. Listener
    callbacks (any thread) only store pending values; the editor's timer
    applies them in `refresh` on the message thread.
*/
class SampleViewContainer : public UIContainer,
                            public SampleControlViewDelegate,
                            public juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr size_t roleCount = 8;

    enum Role
    {
        direction,
        gain,
        firstCursor,
        secondCursor,
        thirdCursor,
        regionMode,
        regionSwitch,
        regionSlope
    };

    /** parameters: the eight roles in order; missing or null ones are left out
        (their parameter is neither followed nor written). */
    SampleViewContainer (ParameterBase* p, std::vector<Parameter*> parameters, std::string name);
    ~SampleViewContainer() override;

    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void refresh() override;

    /** Any thread: stores the converted value as pending for its role. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void firstCursorChanged (float position) override;
    void secondCursorChanged (float position) override;
    void thirdCursorChanged (float position) override;

    /** Shows the region when the switch is on and the mode is not 2; slope only in mode 0. */
    void updateRegion();

    struct PendingValue
    {
        int parameterIndex = -1;
        std::atomic<float> value { 0.0f };
        std::atomic<bool> pending { false };
    };

    std::unique_ptr<SampleView> view;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::array<Parameter*, roleCount> parameters {};
    std::array<juce::RangedAudioParameter*, 3> cursorParameters {};
    int regionModeValue = 0;
    int regionSwitchValue = 0;
    float regionSlopeValue = 0.0f;
    std::array<PendingValue, roleCount> pendingValues;

private:
    static float convert (size_t role, float plainValue);
    void apply (size_t role, float value);
    void writeCursor (size_t cursorIndex, float position);

    /** Watches the presses on the cursors: a press opens the cursor edit, the release closes it. */
    struct CursorPresses : public juce::MouseListener
    {
        explicit CursorPresses (SampleViewContainer& container) : owner (container) {}
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;

        SampleViewContainer& owner;
    };

    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterEdit cursorEdit;
    CursorPresses cursorPresses { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleViewContainer)
};
