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

void FocusReleaser::mouseDown (const juce::MouseEvent& event)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == nullptr || ! (focused == &root || root.isParentOf (focused)))
        return;

    const auto* pressed = event.originalComponent;
    const auto pressedTheField = dynamic_cast<juce::TextEditor*> (focused) != nullptr
                                 && (pressed == focused || focused->isParentOf (pressed));

    if (! pressedTheField)
        focused->giveAwayKeyboardFocus();
}
} // namespace KeyboardFocusPolicy
