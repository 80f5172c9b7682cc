#include "core/KeyboardFocusPolicy.h"

#include <utility>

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

void FocusReleaser::keepFocusThroughCurrentPress()
{
    const auto& mouse = juce::Desktop::getInstance().getMainMouseSource();

    if (mouse.isDragging())
        keptPress = mouse.getLastMouseDownTime();
}

void FocusReleaser::mouseDown (const juce::MouseEvent& event)
{
    if (std::exchange (keptPress, std::nullopt) == event.mouseDownTime)
        return;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();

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
