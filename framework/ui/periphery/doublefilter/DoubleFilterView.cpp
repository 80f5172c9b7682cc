/*
 * Draws and edits a pair of filters on a shared frequency-by-level plane. Parameter changes reach
 * updateFromParameter from any thread, which stores normalised positions, handle pixels and switch
 * states in atomics and raises dirty. refresh runs on the message thread and also watches the
 * kernel's live values; when anything changed it clears the response path and repaints. paint
 * calls computeResponse only while the response path is empty, so clearing that path is how each
 * change invalidates the drawing. Mouse handling picks a switched-on handle and writes its
 * frequency and level through one ParameterEdit between begin and end.
 */
#include "periphery/doublefilter/DoubleFilterView.h"

#include "Parameter.h"
#include "containers/LiveValueSource.h"
#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/AppTypeface.h"
#include "metrics/DesignMetrics.h"
#include "periphery/doubleslider/DoubleSliderView.h"
#include "views/NoteScale.h"

#include <cstdio>

namespace
{
// Readouts ignore the mouse, so clicks over them reach the view itself and can start a drag.
std::unique_ptr<juce::Label> makeReadout (juce::Justification justification)
{
    auto label = std::make_unique<juce::Label>();
    label->setJustificationType (justification);
    label->setInterceptsMouseClicks (false, false);
    return label;
}

// Takes the four descriptions in slot order (frequency, level, third, switch). A null description
// leaves its bounds slot null, so matches never hits it and setParameterValue skips it.
void fillSlots (const DoubleFilterRecord& record, std::array<std::unique_ptr<ParameterBounds>, 4>& bounds, std::array<Parameter*, 4>& descriptions)
{
    descriptions = { record.frequency, record.level, record.third, record.switchParameter };

    for (size_t i = 0; i < descriptions.size(); ++i)
        if (descriptions[i] != nullptr)
            bounds[i] = std::make_unique<ParameterBounds> (ParameterBounds::from (descriptions[i]));
}

bool matches (const std::unique_ptr<ParameterBounds>& bounds, const juce::String& parameterID)
{
    // A slot without bounds never matches, so an ID is compared only against parameters the record
    // supplied.
    return bounds != nullptr && parameterID == juce::StringRef (bounds->parameterID.c_str());
}

juce::Rectangle<int> truncated (float x, float y, float w, float h)
{
    // Each value is truncated toward zero, so 12.9 becomes 12, keeping the layout on whole pixels.
    return { (int) x, (int) y, (int) w, (int) h };
}
} // namespace

DoubleFilterView::DoubleFilterView (const DoubleFilterRecord& recordA, const DoubleFilterRecord& recordB)
    : readoutA (makeReadout (juce::Justification::right)),
      readoutB (makeReadout (juce::Justification::left))
{
    fillSlots (recordA, boundsA, descriptionsA);
    fillSlots (recordB, boundsB, descriptionsB);

    // A switch is made only for a filter whose record has a switch parameter; resized lays out the
    // readout differently without one.
    if (recordA.switchParameter != nullptr)
        switchA = makeSwitch (recordA.switchParameter, "LP");

    addAndMakeVisible (*readoutA);

    if (recordB.switchParameter != nullptr)
        switchB = makeSwitch (recordB.switchParameter, "HP");

    addAndMakeVisible (*readoutB);
}

DoubleFilterView::~DoubleFilterView() = default;

std::unique_ptr<OnOffContainer> DoubleFilterView::makeSwitch (Parameter* switchParameter, const char* text)
{
    // Both labels of the toggle carry the same text, so it reads the same whether on or off.
    auto button = std::make_unique<OnOffContainer> (switchParameter, std::string(), std::vector<std::string> { text, text });
    addAndMakeVisible (*button);

    // The toggle fills the whole button: no margins, no caption, no square fitting.
    button->leftMargin = button->rightMargin = button->topMargin = button->bottomMargin = false;
    button->setCaptionVisible (false);
    button->caption->setVisible (false);
    // Lays the button out again at once so the cleared margins and hidden caption apply.
    button->resized();
    button->lookAndFeel.fitSquare = false;
    return button;
}

void DoubleFilterView::normaliseValue (float value, std::atomic<float>& out, const ParameterBounds& bounds)
{
    const auto span = bounds.maximum - bounds.minimum;
    // Example: bounds −24..24 and value 6 give (6 + 24) / 48 = 0.625. Relaxed order suffices
    // because only this value is shared.
    out.store (span != 0.0f ? (value - bounds.minimum) / span : 0.0f, std::memory_order_relaxed);
}

void DoubleFilterView::setParameterValue (float normalised, juce::RangedAudioParameter* parameter, const ParameterBounds* bounds)
{
    if (parameter == nullptr || bounds == nullptr)
        return;

    // Only the two frequency parameters go through the note scale. Any other is linear: bounds
    // −24..24 and 0.75 give −24 + 48 × 0.75 = 12.
    const auto isFrequency = parameter == parametersA[frequencySlot] || parameter == parametersB[frequencySlot];
    edit.write (parameter,
                isFrequency ? DoubleSliderView::frequencyAtPosition (normalised, *bounds)
                            : bounds->minimum + (bounds->maximum - bounds->minimum) * normalised);
}

void DoubleFilterView::updateFromParameter (const juce::String& parameterID, float value)
{
    // Uses the size stored by the last layout, because getWidth and getHeight are not read off the
    // message thread.
    const auto w = (float) layoutWidth.load (std::memory_order_relaxed);
    const auto h = (float) layoutHeight.load (std::memory_order_relaxed);

    // Both filters are checked instead of stopping at the first match, so the ID is tested against
    // every slot of A and of B.
    for (const auto isA : { true, false })
    {
        auto& bounds = isA ? boundsA : boundsB;
        auto& position = isA ? normalisedA : normalisedB;
        auto& handle = isA ? handleA : handleB;

        if (matches (bounds[frequencySlot], parameterID))
        {
            normaliseValue (value, position.x, *bounds[frequencySlot]);
            handle.x.store ((int) frequencyToAxisX (value, w), std::memory_order_relaxed);
        }

        if (matches (bounds[levelSlot], parameterID))
        {
            normaliseValue (value, position.y, *bounds[levelSlot]);
            handle.y.store ((int) levelToAxisY (value, h), std::memory_order_relaxed);
        }

        if (matches (bounds[switchSlot], parameterID))
            position.switchedOn.store (value != 0.0f, std::memory_order_relaxed);
    }

    // Release pairs with the acquire exchange in refresh, so the message thread sees the positions
    // stored above once it sees dirty.
    dirty.store (true, std::memory_order_release);
}

void DoubleFilterView::refresh()
{
    for (size_t i = 0; i < liveSources.size(); ++i)
    {
        if (liveSources[i] == nullptr)
            continue;

        // Compared to the value cached at the last change. A changed live value invalidates both
        // the response and live paths, and a value that stays NaN invalidates them on every call.
        const auto value = loadLiveValue (liveSources[i]);

        if (! (value == liveCache[i])) // a NaN counts as a change
        {
            dirty = true;
            responsePath.clear();
            livePath.clear();
            liveCache[i] = value;
        }
    }

    // Clearing the response path makes the next paint call computeResponse; a raised dirty flag
    // alone would only redraw the cached paths.
    if (dirty.exchange (false, std::memory_order_acquire))
    {
        responsePath.clear();
        repaint();
    }
}

void DoubleFilterView::updateReadouts (bool isA, float frequency, float level)
{
    // A readout is white only while its filter is switched on and the view is not dimmed, grey
    // otherwise.
    const auto readoutColour = [this] (const NormalisedPosition& position)
    { return position.switchedOn.load() && ! dimmed ? juce::Colour (0xffffffff) : juce::Colour (0xff808080); };

    readoutA->setColour (juce::Label::textColourId, readoutColour (normalisedA));
    readoutB->setColour (juce::Label::textColourId, readoutColour (normalisedB));

    // Fixed notation: juce::String (value, n) would fall back to its shortest form.
    char text[96];
    // Example: 999.6 Hz and −3.26 dB give "1000 Hz" over "-3.3 dB".
    std::snprintf (text, sizeof (text), "%.0f Hz\n%.1f dB", (double) frequency, (double) level);
    (isA ? readoutA : readoutB)->setText (text, juce::dontSendNotification);
}

void DoubleFilterView::resized()
{
    responsePath.clear();
    // Stored for updateFromParameter, which turns values into handle pixels off the message
    // thread.
    layoutWidth = getWidth();
    layoutHeight = getHeight();

    const auto fh = getAppFont().getHeight();
    const auto m = getDoubleMargin();
    const auto w = (float) getWidth();

    // B sits at the left edge and A at the right. Each switch is on top, with a readout 5 font
    // heights wide and two lines high below it. Without a switch, the readout takes the switch's
    // place and size.
    if (switchB != nullptr)
    {
        switchB->setBounds (truncated (m, m, 2.5f * fh, fh));
        readoutB->setBounds (truncated (m, m + fh, 5.0f * fh, 2.0f * fh));
    }
    else
    {
        readoutB->setBounds (truncated (m, m, 2.5f * fh, fh));
    }

    if (switchA != nullptr)
    {
        switchA->setBounds (truncated (w - 2.5f * fh - m, m, 2.5f * fh, fh));
        readoutA->setBounds (truncated (w - 5.0f * fh - m, m + fh, 5.0f * fh, 2.0f * fh));
    }
    else
    {
        readoutA->setBounds (truncated (w - 2.5f * fh - m, m, 2.5f * fh, fh));
    }

    const auto h = (float) getHeight();

    // Handle pixels are recomputed from the current parameter values, so mouse hit tests match the
    // new size.
    for (const auto isA : { true, false })
    {
        const auto& parameters = isA ? parametersA : parametersB;
        (isA ? handleA : handleB).set ({ (int) frequencyToAxisX (readPlainValue (parameters[frequencySlot]), w), (int) levelToAxisY (readPlainValue (parameters[levelSlot]), h) });
    }

    // Readout text is 80% of the app font height, kept within 0.1..10000 so a zero font height
    // still gives a positive height.
    const auto readoutFont = getAppTypeface().withHeight (juce::jlimit (0.1f, 10000.0f, 0.8f * fh));
    readoutA->setFont (readoutFont);
    readoutB->setFont (readoutFont);
}

DrawnFilter DoubleFilterView::drawnFilter (bool isA) const
{
    const auto& parameters = isA ? parametersA : parametersB;
    DrawnFilter filter;
    // Values are limited to the axis, so a parameter outside the drawable range draws at the edge
    // of the plane.
    filter.frequency = limitToAxisFrequency (readPlainValue (parameters[frequencySlot]));
    filter.level = limitToAxisLevel (readPlainValue (parameters[levelSlot]));
    // A filter without a third parameter draws 0 for it.
    filter.third = parameters[thirdSlot] != nullptr ? limitToAxisLevel (readPlainValue (parameters[thirdSlot])) : 0.0f;
    filter.type = isA ? typeA : typeB;
    filter.on = (isA ? normalisedA : normalisedB).switchedOn.load();
    return filter;
}

DrawnFilter DoubleFilterView::liveFilter (bool isA) const
{
    auto filter = drawnFilter (isA);
    // Live slots 0..2 belong to A and 3..5 to B, each in frequency, level, third order.
    const auto first = isA ? 0 : 3;

    // The kernel reports frequencies as notes; a filter without live values keeps its parameter values.
    if (liveSources[(size_t) first] != nullptr)
        filter.frequency = limitToAxisFrequency (NoteScale::noteToFrequency (liveCache[(size_t) first]));

    if (liveSources[(size_t) first + 1] != nullptr)
        filter.level = limitToAxisLevel (liveCache[(size_t) first + 1]);

    if (liveSources[(size_t) first + 2] != nullptr)
        filter.third = limitToAxisLevel (liveCache[(size_t) first + 2]);

    return filter;
}

void DoubleFilterView::computeResponse()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto a = drawnFilter (true);
    const auto b = drawnFilter (false);

    // Readouts are refreshed here, so they change only when the paths are rebuilt.
    updateReadouts (true, a.frequency, a.level);
    updateReadouts (false, b.frequency, b.level);
    responsePath = makeDoubleFilterResponsePath (a, b, w, h);

    // While hovering, the nearer switched-on handle grows.
    const auto enlargedIsA = a.on && b.on ? nearerIsA : a.on;
    const auto d = 6.0f * getStrokeWidth();

    const auto makeHandle = [&] (juce::Path& path, const DrawnFilter& filter, bool isA)
    {
        path.clear();

        if (! filter.on)
            return;

        // A peak filter with a third parameter places its handle at the third's value instead of
        // the level, matching what dragStep writes vertically.
        const auto usesThird = filter.type == biquadPeak && (isA ? descriptionsA : descriptionsB)[thirdSlot] != nullptr;
        const auto size = hovering && enlargedIsA == isA ? 1.15f * d : d;
        const juce::Point<float> centre (frequencyToAxisX (filter.frequency, (float) w), levelToAxisY (usesThird ? filter.third : filter.level, (float) h));
        path.addEllipse (juce::Rectangle<float> (size, size).withCentre (centre));
    };

    makeHandle (handlePathA, a, true);
    makeHandle (handlePathB, b, false);

    livePath.clear();

    // The live curve is built only when the first live slot is fed; paint applies the same test
    // before drawing it.
    if (! dimmed && liveSources[0] != nullptr)
        livePath = makeDoubleFilterResponsePath (liveFilter (true), liveFilter (false), w, h);
}

void DoubleFilterView::paint (juce::Graphics& g)
{
    // Paths are rebuilt lazily: anything that clears responsePath forces computeResponse here.
    if (responsePath.isEmpty())
        computeResponse();

    const auto h = (float) getHeight();
    const auto stroke = getStrokeWidth();
    const auto showLive = ! dimmed && liveSources[0] != nullptr;
    const auto anyOn = normalisedA.switchedOn.load() || normalisedB.switchedOn.load();
    const auto white = ColourRules::dimmedIf (juce::Colour (0xffffffff), dimmed);

    // Drawn back to front: live fill, response fill, live outline, response outline, handles, then
    // the border, so the handles sit above both curves.
    if (showLive)
    {
        g.setColour (ColourRules::halveChannels (viewColour).withAlpha ((juce::uint8) 0x66));
        g.fillPath (livePath);
    }

    // When dimmed or with nothing switched on, the gradient fades from 0x66 to 0x1a instead of
    // 0xff to 0x66. It runs from mid-height to the bottom.
    const auto faint = dimmed || ! anyOn;
    g.setGradientFill (juce::ColourGradient (viewColour.withAlpha ((juce::uint8) (faint ? 0x66 : 0xff)),
                                             0.0f,
                                             h / 2.0f,
                                             viewColour.withAlpha ((juce::uint8) (faint ? 0x1a : 0x66)),
                                             0.0f,
                                             h,
                                             false));
    g.fillPath (responsePath);

    if (showLive)
    {
        g.setColour (juce::Colour (0x80ffffff));
        g.strokePath (livePath, juce::PathStrokeType (stroke));
    }

    g.setColour (white);
    g.strokePath (responsePath, juce::PathStrokeType (stroke));

    g.setColour (colourA);
    g.fillPath (handlePathA);
    g.setColour (colourB);
    g.fillPath (handlePathB);
    g.setColour (white);
    g.strokePath (handlePathA, juce::PathStrokeType (stroke));
    g.strokePath (handlePathB, juce::PathStrokeType (stroke));

    g.drawRect (getLocalBounds().toFloat(), getHalfStrokeWidth());
}

void DoubleFilterView::mouseMove (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    mousePosition = event.getPosition();
    const auto toA = handleA.get().getDistanceSquaredFrom (mousePosition);
    const auto toB = handleB.get().getDistanceSquaredFrom (mousePosition);

    // The flag flips only when the nearer handle changes, so plain moves do not rebuild paths. A
    // tie counts as B.
    if (nearerIsA && toA >= toB)
    {
        nearerIsA = false;
        // Sets dirty instead of repainting: the next refresh clears the response path and
        // repaints.
        dirty = true;
    }
    else if (! nearerIsA && toA < toB)
    {
        nearerIsA = true;
        dirty = true;
    }
}

void DoubleFilterView::mouseEnter (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    hovering = true;
    mousePosition = event.getPosition();
    dirty = true;
}

void DoubleFilterView::mouseExit (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    hovering = false;
    dirty = true;
}

void DoubleFilterView::mouseDown (const juce::MouseEvent& event)
{
    // Clicks on the switches and readouts are theirs.
    if (event.mods.isRightButtonDown() || event.originalComponent != this)
        return;

    // The edit begins before it is known whether a handle is grabbed; mouseUp ends it either way.
    edit.begin (valueTreeState);
    dragging = true;

    const auto onA = normalisedA.switchedOn.load();
    const auto onB = normalisedB.switchedOn.load();
    const auto mouse = event.getPosition();

    // With both on, A is grabbed only when strictly nearer, so a tie goes to B. With one on, that
    // one is grabbed; with none on, no drag starts.
    if (onA && onB)
        grabbedA = handleB.get().getDistanceSquaredFrom (mouse) > handleA.get().getDistanceSquaredFrom (mouse);
    else if (onA || onB)
        grabbedA = onA;
    else
    {
        dragging = false;
        return;
    }

    (grabbedA ? handleA : handleB).set (mouse);
    // The handle jumps to the click and the first step writes the parameters at once, so a click
    // without movement still moves the filter.
    dragStep (event);
}

void DoubleFilterView::mouseDrag (const juce::MouseEvent& event)
{
    // dragging stays false after a press with no filter on, so such a press never writes
    // parameters.
    if (event.mods.isRightButtonDown() || ! dragging)
        return;

    dragStep (event);
}

void DoubleFilterView::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    // Ends the edit begun in mouseDown, also when no drag started.
    edit.end();
}

void DoubleFilterView::dragStep (const juce::MouseEvent& event)
{
    // Guards the divisions below against an empty component.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // Example: width 200 and x 50 give 0.25; height 100 and y 25 give 0.75, since the top of the
    // plane is 1.
    const auto x01 = juce::jlimit (0.0f, 1.0f, (float) event.x / (float) getWidth());
    const auto y01 = juce::jlimit (0.0f, 1.0f, 1.0f - (float) event.y / (float) getHeight());

    auto& position = grabbedA ? normalisedA : normalisedB;
    const auto& parameters = grabbedA ? parametersA : parametersB;
    const auto& bounds = grabbedA ? boundsA : boundsB;
    const auto type = grabbedA ? typeA : typeB;

    // The normalised position is stored at once instead of waiting for the listener to report the
    // written value.
    position.x = x01;
    position.y = y01;
    setParameterValue (x01, parameters[frequencySlot], bounds[frequencySlot].get());

    // A peak filter with a third parameter moves that one vertically, within the level's bounds.
    const auto usesThird = parameters[thirdSlot] != nullptr && type == biquadPeak;
    setParameterValue (y01, usesThird ? parameters[thirdSlot] : parameters[levelSlot], bounds[levelSlot].get());

    (grabbedA ? handleA : handleB).set (event.getPosition());
    // Cleared and repainted directly, so the drag does not wait for refresh.
    responsePath.clear();
    repaint();
}
