#pragma once

#include "containers/UIContainerDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class ParameterBase;

/**
    A parameter-bound control of the editor: an upper-case caption on top, an
    accent colour, the parameter it stands for, two optional separator ticks,
    four margin switches and a link to the editor for the right-click control
    editor. Concrete containers add their widget or view below the caption.

    A container follows its parameter in one of three ways: a slider
    attachment of the parameter state, a state listener that stores a pending
    value for `refresh`, or the kernel's live values polled by the editor's
    timer. Everything here runs on the message thread except the listener
    callbacks of the subclasses, which touch only atomics.
*/
class UIContainer : public juce::Component
{
public:
    explicit UIContainer (std::string name);
    UIContainer (ParameterBase* parameter, std::string name);
    ~UIContainer() override;

    virtual void setParameter (ParameterBase* p);
    /** Binds the container to the plug-in's parameter state; called once, after the delegate is set. */
    virtual void attach (juce::AudioProcessorValueTreeState& state) = 0;
    virtual void setAccentColour (juce::Colour c);
    /** Stores the flag and marks the caption colour for the editor's next tick; does not repaint. */
    virtual void setDimmed (bool shouldBeDimmed);
    /** Called by the editor's timer while `polled` is set; the base repaints. */
    virtual void refresh();

    /** Replaces the caption text (upper-cased) without notification. */
    void setCaption (const std::string& name);
    /** Shows or hides the caption row; a hidden caption has height 0 and keeps its old bounds. */
    void setCaptionVisible (bool shouldBeVisible);

    /** Applies a pending caption colour (white, faded when dimmed) and repaints; the editor's tick calls it. */
    void applyPendingCaptionColour();

    float getLeftMargin() const;
    float getRightMargin() const;
    float getTopMargin() const;
    float getBottomMargin() const;
    float getCaptionHeight() const;
    /** The area below the caption row and inside the margins, each edge truncated to whole pixels. */
    juce::Rectangle<int> getContentBounds() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    UIContainerDelegate* delegate = nullptr;
    /** [0] left tick, [1] right tick. */
    std::vector<bool> separators { false, false };
    bool polled = false;
    ParameterBase* parameter = nullptr;
    bool dimmed = false;
    /** Slider-type containers copy live values only while it is set. */
    bool active = true;
    juce::Colour accentColour { 0xff00b8f8 };
    float captionHeight = 24.0f;
    bool captionVisible = true;
    std::unique_ptr<juce::Label> caption;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    std::string captionText;
    bool leftMargin = true;
    bool rightMargin = true;
    bool topMargin = true;
    bool bottomMargin = true;
    bool captionColourPending = false;

protected:
    /** Height of the caption row as the last layout found it; 0 while the caption is hidden. */
    float layoutCaptionHeight() const noexcept { return captionVisible ? captionHeight : 0.0f; }
    /** The area below the caption row and inside the margins, unrounded, for layouts
        that place further children at fractions of it. */
    juce::Rectangle<float> getContentArea() const
    {
        const auto left = getLeftMargin();
        return { left,
                 getTopMargin() + layoutCaptionHeight(),
                 (float) getWidth() - (left + getRightMargin()),
                 (float) getHeight() - layoutCaptionHeight() - (getTopMargin() + getBottomMargin()) };
    }

    /** Sends one entry per parameter to the delegate on a right click (skipped without a delegate). */
    void sendControlEditorEntries (std::vector<ControlEditorEntry> entries);

private:
    /** Hands the children's mouse events to the container's own handlers, so a
      right click anywhere on the control reaches mouseDown. Events of the
      container itself are skipped: Component delivers those already, and
      passing them on too would run every handler twice. The wheel is not
      handed on: a child passes it up to its parent by itself. */
    struct ChildMouseForwarder : public juce::MouseListener
    {
        explicit ChildMouseForwarder (UIContainer& c) : owner (c) {}

        void mouseMove (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseMove); }
        void mouseEnter (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseEnter); }
        void mouseExit (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseExit); }
        void mouseDown (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseDown); }
        void mouseDrag (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseDrag); }
        void mouseUp (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseUp); }
        void mouseDoubleClick (const juce::MouseEvent& e) override { forward (e, &juce::Component::mouseDoubleClick); }

        /** Calls the container's own (virtual) handler for an event of a child. */
        void forward (const juce::MouseEvent& e, void (juce::Component::*handler) (const juce::MouseEvent&))
        {
            if (e.eventComponent != &owner)
                (owner.*handler) (e);
        }

        UIContainer& owner;
    };

    ChildMouseForwarder childMouseForwarder { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIContainer)
};
