#pragma once

#include "ParameterEdit.h"
#include "views/ParameterBounds.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class Parameter;

/**
    A pad that edits two parameters with one gesture: the horizontal position
    sets X, the vertical Y (y = 1 at the top). Drawn as a tint (or crosshair)
    with a handle during a drag, and an outline. Without `hold`, releasing the
    mouse returns both parameters to the rest position.

    Threads: updateFromParameter may run on any thread and writes only x, y
    and dirty (atomics). Everything else, painting, mouse handling and
    parameter writes included, runs on the message thread. A drag is one undo
    transaction and one host gesture per parameter.
*/
class XYControlView : public UIView
{
public:
    XYControlView (Parameter* xParameter, Parameter* yParameter);
    ~XYControlView() override;

    /** Message thread: repaints when dirty. */
    virtual void refresh();
    /** Writes the plain value for the normalised position n to the target (message thread). */
    virtual void setParameterValue (float normalised, juce::RangedAudioParameter* target, const ParameterBounds& bounds);
    /** Stores (v - minimum) / (maximum - minimum) in the field; an empty range gives 0. Any thread. */
    virtual void normaliseValue (float plainValue, std::atomic<float>* field, const ParameterBounds& bounds);

    /** Binds the view to the state's targets and the kernel's live values and
        reads the initial position through each target's own range. */
    void attachToState (juce::AudioProcessorValueTreeState& state);
    /** Any thread: a parameter change moves the position linearly between the bounds. */
    void updateFromParameter (const juce::String& parameterID, float plainValue);
    /** Turning hold off moves to the rest position and writes both parameters. */
    void setHold (bool shouldHold);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::unique_ptr<ParameterBounds> xBounds, yBounds;
    juce::RangedAudioParameter* xTarget = nullptr;
    juce::RangedAudioParameter* yTarget = nullptr;
    Parameter* xParameter = nullptr;
    Parameter* yParameter = nullptr;
    juce::AudioProcessorValueTreeState* state = nullptr;
    float* xLive = nullptr;
    float* yLive = nullptr;
    std::atomic<bool> dirty { false };
    std::atomic<float> x { 0.0f }, y { 0.0f };
    float restX = 0.0f, restY = 0.0f;
    bool dragging = false;
    bool showHandle = true;
    bool drawOnlyWhileDragging = true;
    bool tintMode = true;
    bool hold = false;
    float lastLiveX = 0.0f, lastLiveY = 0.0f;
    bool hovering = false;

protected:
    /** Writes both parameters for the current position, inside the drag's edit or as one of its own. */
    void writePosition();

    /** The edit of the current drag. */
    ParameterEdit edit;

private:
    void dragStep (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYControlView)
};
