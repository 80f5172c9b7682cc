#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Keeps the keyboard with the host: in a plug-in, keys the user means for the
    host (space to play, say) must not land in a control that took the focus
    from a click, and a Return after a click must not press that button again.
    Only text fields take the focus, and only while the user types in them.
    Message thread only.
*/
namespace KeyboardFocusPolicy
{
/** Stops the component and everything in it, text fields apart, from taking the
    keyboard focus, also from a click (JUCE's buttons, lists and combo boxes would). */
void keepFocusAway (juce::Component& root);

/** Attached to the editor for all its children's presses: a press anywhere but
    in the focused text field takes the focus away from whatever holds it, so a
    field stops taking keys once the user clicks elsewhere, and a control that
    JUCE made take the focus gives it up. A press inside a shown panel that wants
    the keys (an overlay or a dialog, which take them while shown so that Escape
    closes them) gives the focus to that panel instead, and the focus that the press
    itself gave to a panel it opened over the pressed point stays there. */
class FocusReleaser : public juce::MouseListener
{
public:
    /** Listens to every press in root (not owned; it must outlive this). */
    explicit FocusReleaser (juce::Component& root);
    ~FocusReleaser() override;

    void mouseDown (const juce::MouseEvent& event) override;

private:
    juce::Component& root;

    JUCE_DECLARE_NON_COPYABLE (FocusReleaser)
};
} // namespace KeyboardFocusPolicy
