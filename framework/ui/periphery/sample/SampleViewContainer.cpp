/*
 * Binds a SampleView to eight parameters by role and keeps the two in step both ways. attach
 * registers the listeners and applies the current values. parameterChanged, on any thread,
 * converts a value and marks it pending. refresh, on the message thread, applies what is pending,
 * resets the zoom on request and carries out the repaints and visibility changes that other code
 * only flagged. Cursor drags come back as percent writes inside an edit that a cursor press opens.
 */
#include "periphery/sample/SampleViewContainer.h"

#include "Parameter.h"
#include "containers/ParameterWriter.h"

#include <cmath>

SampleViewContainer::SampleViewContainer (ParameterBase* p, std::vector<Parameter*> roles, std::string name)
    : UIContainer (p, std::move (name)),
      view (std::make_unique<SampleView> (this))
{
    fileChooser = std::make_unique<juce::FileChooser> ("Open audio file...",
                                                       juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                                                       view->getWildcardForAllFormats());
    polled = true;
    addAndMakeVisible (*view);
    // Listening to nested children lets the container see presses on the cursors themselves, while
    // the cursors handle the drag.
    view->window->controlView->addMouseListener (&cursorPresses, true);

    // Extra entries are ignored, and a short list leaves the remaining roles null and unfollowed.
    for (size_t i = 0; i < roleCount && i < roles.size(); ++i)
        parameters[i] = roles[i];
}

SampleViewContainer::~SampleViewContainer()
{
    // First: parameterChanged may arrive from another thread until the listeners are gone.
    if (state != nullptr)
        for (auto* p : parameters)
            if (p != nullptr)
                state->removeParameterListener (p->parameterID, this);

    // The mouse listener is removed before the view, and the strip with it, is destroyed.
    view->window->controlView->removeMouseListener (&cursorPresses);
    view.reset();
}

void SampleViewContainer::resized()
{
    UIContainer::resized();
    const auto left = getLeftMargin(), top = getTopMargin();
    view->setBounds ((int) left,
                     (int) top,
                     (int) ((float) getWidth() - left - getRightMargin()),
                     (int) ((float) getHeight() - top - getBottomMargin()));
}

float SampleViewContainer::convert (size_t role, float plainValue)
{
    switch (role)
    {
        case direction:
        case regionMode:
        case regionSwitch:
            // Roles that act like switches become whole numbers, so 1.4 becomes 1.
            return std::round (plainValue);
        case gain:
            // Turns decibels into linear gain: -6 dB gives about 0.50 and 0 dB gives 1.
            return std::pow (10.0f, plainValue * 0.05f);
        default:
            // The remaining roles are percentages, so a cursor at 25 becomes 0.25.
            return plainValue / 100.0f;
    }
}

void SampleViewContainer::apply (size_t role, float value)
{
    switch (role)
    {
        case direction:
            view->setWaveformMode (value != 0.0f);
            break;
        case gain:
            // The gain scales the outline, so the outline is rebuilt with it.
            for (auto& waveform : view->window->waveforms)
            {
                waveform->gain = value;
                waveform->pathDirty = true;
                waveform->needsRepaint = true;
            }
            break;
        case firstCursor:
            view->setFirstCursor (value);
            break;
        case secondCursor:
            view->setSecondCursor (value);
            break;
        case thirdCursor:
            view->setThirdCursor (value);
            break;
        case regionMode:
            regionModeValue = (int) value;
            updateRegion();
            break;
        case regionSwitch:
            regionSwitchValue = (int) value;
            updateRegion();
            break;
        case regionSlope:
            regionSlopeValue = value;
            updateRegion();
            break;
        default:
            break;
    }
}

void SampleViewContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    for (size_t role = 0; role < roleCount; ++role)
    {
        auto* p = parameters[role];
        pendingValues[role].parameterIndex = p != nullptr ? p->index : -1;

        if (p != nullptr)
            stateToUse.addParameterListener (p->parameterID, this);
    }

    state = &stateToUse;

    for (size_t i = 0; i < cursorParameters.size(); ++i)
    {
        auto* p = parameters[firstCursor + i];
        // The cursor parameters are cached so writeCursor needs no lookup during a drag.
        cursorParameters[i] = p != nullptr ? stateToUse.getParameter (p->parameterID) : nullptr;
    }

    for (size_t role = 0; role < roleCount; ++role)
        if (auto* p = parameters[role])
            if (auto* ranged = stateToUse.getParameter (p->parameterID))
                apply (role, convert (role, readPlainValue (ranged)));

    // One layout and repaint cover all the initial cursor values at once.
    view->window->controlView->resized();
    view->window->controlView->repaint();
}

void SampleViewContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    for (size_t role = 0; role < roleCount; ++role)
    {
        if (parameters[role] == nullptr || parameterID != juce::StringRef (parameters[role]->parameterID.c_str()))
            continue;

        // The value is stored before the flag, and the flag uses release order, so refresh's
        // acquiring exchange sees the value. A newer value replaces one not yet applied, and an ID
        // shared by two roles updates both.
        pendingValues[role].value.store (convert (role, newValue), std::memory_order_relaxed);
        pendingValues[role].pending.store (true, std::memory_order_release);
    }
}

void SampleViewContainer::refresh()
{
    for (size_t role = 0; role < roleCount; ++role)
        if (pendingValues[role].pending.exchange (false, std::memory_order_acquire))
            apply (role, pendingValues[role].value.load (std::memory_order_relaxed));

    if (view->resetPending)
    {
        view->panOffset = 0.0f;
        view->verticalOffset = 0.0f;
        view->widthFactor = 1.0f;
        view->heightFactor = 1.0f;
        view->updateLayout();
        view->resetPending = false;
    }

    auto& window = *view->window;

    // Waveform repaints are batched here instead of being issued where the flags are set.
    for (auto& waveform : window.waveforms)
    {
        if (waveform->needsRepaint)
        {
            waveform->repaint();
            waveform->needsRepaint = false;
        }
    }

    if (window.shownCountChanged)
    {
        for (size_t i = 0; i < window.waveforms.size(); ++i)
            window.waveforms[i]->setVisible ((int) i < window.shownCount);

        window.resized();
        window.shownCountChanged = false;
    }
}

void SampleViewContainer::updateRegion()
{
    auto& strip = *view->window->controlView;
    // Mode 2 hides the region whatever the switch says, and the third cursor shows only together
    // with the region.
    const auto shown = regionSwitchValue != 0 && regionModeValue != 2;
    strip.showRegion = shown;
    strip.cursors[thirdCursor - firstCursor]->setVisible (shown);
    // Only mode 0 slopes the region; the other modes draw it as a rectangle.
    strip.regionSlope = regionModeValue == 0 ? regionSlopeValue : 0.0f;
    strip.repaint();
}

void SampleViewContainer::writeCursor (size_t cursorIndex, float position)
{
    // Positions go back to percent, so 0.25 becomes 25.
    cursorEdit.write (cursorParameters[cursorIndex], position * 100.0f);
}

void SampleViewContainer::CursorPresses::mouseDown (const juce::MouseEvent& event)
{
    // Only a left press opens the edit, but any release closes it.
    if (event.mods.isLeftButtonDown())
        owner.cursorEdit.begin (owner.state);
}

void SampleViewContainer::CursorPresses::mouseUp (const juce::MouseEvent&)
{
    owner.cursorEdit.end();
}

void SampleViewContainer::firstCursorChanged (float position) { writeCursor (0, position); }
void SampleViewContainer::secondCursorChanged (float position) { writeCursor (1, position); }
void SampleViewContainer::thirdCursorChanged (float position) { writeCursor (2, position); }
