#include "core/KeyboardFocusPolicy.h"

namespace KeyboardFocusPolicy
{
void keepFocusAway (juce::Component& root)
{
    if (dynamic_cast<juce::TextEditor*> (&root) != nullptr)
        return;

    root.setWantsKeyboardFocus (false);
    root.setMouseClickGrabsKeyboardFocus (false);

    for (auto* child : root.getChildren())
        keepFocusAway (*child);
}

FocusReleaser::FocusReleaser (juce::Component& rootToWatch)
    : root (rootToWatch)
{
    root.addMouseListener (this, true);
}

FocusReleaser::~FocusReleaser() { root.removeMouseListener (this); }

/** The innermost shown component around the pressed one (itself included) that wants the
    keys and is no text field: only overlays and dialogs do, and only while shown. */
static juce::Component* panelAround (juce::Component* pressed, const juce::Component& root)
{
    for (auto* c = pressed; c != nullptr && c != &root; c = c->getParentComponent())
        if (c->getWantsKeyboardFocus() && c->isShowing() && dynamic_cast<juce::TextEditor*> (c) == nullptr)
            return c;

    return nullptr;
}

/** Whether the focused component lies in something shown over the pressed point that the press
    did not land in. Listeners hear a press after the pressed component has handled it, so that
    is a panel (or its field) that this very press opened: a later press there lands in it. */
static bool openedByThisPress (const juce::Component& focused, const juce::MouseEvent& event)
{
    const auto point = event.getScreenPosition().roundToInt();

    for (auto* c = &focused; c != nullptr; c = c->getParentComponent())
    {
        if (c == event.originalComponent || c->isParentOf (event.originalComponent))
            return false;

        if (c->isShowing() && c->getScreenBounds().contains (point))
            return true;
    }

    return false;
}

void FocusReleaser::mouseDown (const juce::MouseEvent& event)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused != nullptr && openedByThisPress (*focused, event))
        return;

    if (focused != nullptr && ! (focused == &root || root.isParentOf (focused)))
        return;

    auto* pressed = event.originalComponent;
    const auto pressedTheField = dynamic_cast<juce::TextEditor*> (focused) != nullptr
                                 && (pressed == focused || focused->isParentOf (pressed));

    if (pressedTheField)
        return;

    auto* panel = panelAround (pressed, root);

    if (focused == panel)
        return;

    if (focused != nullptr)
        focused->giveAwayKeyboardFocus();

    if (panel != nullptr)
        panel->grabKeyboardFocus();
}
} // namespace KeyboardFocusPolicy
