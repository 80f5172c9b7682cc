/*
 * Shows a product-chosen list of ready-made controls as weighted rows and keeps their value labels
 * in step with parameter changes. The constructor builds controls bound to the first three
 * parameters and hides them all. attach binds the controls to the tree, resolves each parameter's
 * tree object in the same order and registers as listener once per ID. parameterChanged, on any
 * thread, only fills the per-parameter slot; refresh, on the message thread, drains the slots
 * through applyPendingValue. applyPendingValue looks up the row's descriptor under the current
 * page key to relabel sliders and dim linked rows. paint doubles as the layout pass, and a
 * right-click turns the row under the mouse into a control editor entry.
 */
#include "periphery/mutable/MutableContainer.h"

#include "Parameter.h"
#include "containers/ParameterWriter.h"

#include <algorithm>

namespace
{
// Out-of-range indices give null, so with fewer than three parameters the spare controls are built
// unbound.
Parameter* parameterAt (const std::vector<Parameter*>& list, size_t i) { return i < list.size() ? list[i] : nullptr; }
} // namespace

MutableContainer::MutableContainer (std::vector<Parameter*> parameterList, std::string name)
    : UIContainer (parameterAt (parameterList, 0), std::move (name)),
      parameters (std::move (parameterList)),
      pendingSlots (std::make_unique<PendingSlot[]> (parameters.size()))
{
    const auto p0 = parameterAt (parameters, 0);
    const auto p1 = parameterAt (parameters, 1);
    const auto p2 = parameterAt (parameters, 2);

    slider1 = std::make_unique<SliderContainer> (p0, "1", std::vector<std::string>());
    slider2 = std::make_unique<SliderContainer> (p1, "2", std::vector<std::string>());
    slider3 = std::make_unique<SliderContainer> (p2, "3", std::vector<std::string>());
    knob1 = std::make_unique<KnobContainer> (p0, "1", std::vector<std::string>());
    knob2 = std::make_unique<KnobContainer> (p1, "2", std::vector<std::string>());
    knob3 = std::make_unique<KnobContainer> (p2, "3", std::vector<std::string>());
    scaleSelector = std::make_unique<RadioContainer> (p1, "", std::vector<std::string> { "Chrom", "Major", "Minor" });
    onOff = std::make_unique<OnOffContainer> (p1, "", std::vector<std::string> { "ON", "OFF" });
    scaleSelector->normalised = true;

    setCaptionVisible (false);
    children = { slider1.get(), slider2.get(), knob1.get(), knob2.get(), knob3.get(), scaleSelector.get(), onOff.get() };

    for (auto* child : children)
    {
        addAndMakeVisible (*child);
        // Every control is a child component from the start but stays hidden; nothing in this file
        // shows one.
        child->setVisible (false);
        child->setAccentColour (accentColour);
    }
}

MutableContainer::~MutableContainer()
{
    // First: parameterChanged may arrive from another thread until the listeners are gone.
    if (treeState != nullptr)
        for (const auto& id : listenedIDs)
            treeState->removeParameterListener (id, this);

    // Rows hold raw pointers to the controls, so they are cleared before the controls they point
    // to.
    rows.clear();
    onOff.reset();
    scaleSelector.reset();
    knob3.reset();
    knob2.reset();
    knob1.reset();
    slider3.reset();
    slider2.reset();
    slider1.reset();
}

void MutableContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    treeState = &state;

    for (auto* control : std::initializer_list<UIContainer*> { slider1.get(), slider2.get(), slider3.get(), knob1.get(), knob2.get(), knob3.get(), onOff.get(), scaleSelector.get() })
        control->attach (state);

    // Rebuilt on every attach so that each index matches parameters, with null for a null entry or
    // for an ID the tree lacks.
    treeParameters.clear();

    for (auto* p : parameters)
    {
        treeParameters.push_back (p != nullptr ? state.getParameter (p->parameterID) : nullptr);

        // listenedIDs stops a second attach, or an ID listed twice, from registering a second
        // listener; the destructor removes exactly these.
        if (p == nullptr || std::find (listenedIDs.begin(), listenedIDs.end(), p->parameterID) != listenedIDs.end())
            continue;

        state.addParameterListener (p->parameterID, this);
        listenedIDs.push_back (p->parameterID);
    }
}

void MutableContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);

    for (auto* child : children)
        child->setAccentColour (c);
}

void MutableContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        // The first index with this ID takes the value; IDs not in the list are ignored.
        if (parameters[i] != nullptr && parameterID == juce::StringRef (parameters[i]->parameterID.c_str()))
        {
            pendingSlots[i].value.store (newValue, std::memory_order_relaxed);
            // The release store pairs with the acquire exchange in refresh, so a slot seen as
            // pending also shows its value. A newer value arriving before refresh overwrites the
            // older one.
            pendingSlots[i].pending.store (true, std::memory_order_release);
            return;
        }
    }
}

const MutableRowDescriptor* MutableContainer::descriptorAt (size_t index) const
{
    if (descriptorMap == nullptr)
        return nullptr;

    // The descriptor is looked up on every call, so a change of pageKey takes effect at the next
    // call.
    const auto found = descriptorMap->find (pageKey);

    if (found == descriptorMap->end() || index >= found->second.size())
        return nullptr;

    return found->second[index];
}

juce::String MutableContainer::formatDisplayValue (const MutableValueDisplay& display, float value)
{
    // The callback converts the value in place from normalised to the display range.
    if (display.fromNormalised != nullptr)
        display.fromNormalised (display.rangeStart, display.rangeEnd, &value, 1);
    else
        value = display.rangeStart + (display.rangeEnd - display.rangeStart) * value;

    return juce::String (value, 1) + display.unitText;
}

void MutableContainer::applyPendingValue (size_t index, float value)
{
    const auto* descriptor = descriptorAt (index);

    if (index >= rows.size() || descriptor == nullptr || descriptor->display == nullptr)
        return;

    // The listener reports plain values; the display maps from the normalised one.
    auto* tree = index < treeParameters.size() ? treeParameters[index] : nullptr;
    // Example: a parameter ranging 0..200 that reports 50 gives 0.25; without a tree parameter the
    // value is used as it is.
    const auto normalised = tree != nullptr ? tree->convertTo0to1 (value) : value;

    const auto& display = *descriptor->display;
    const auto linked = display.linkedRow;

    if (linked >= 0 && (size_t) linked < rows.size() && rows[(size_t) linked]->component != nullptr)
        rows[(size_t) linked]->component->setDimmed (tree != nullptr && readPlainValue (tree) == 0.0f);

    // Only slider containers show the text; selector and switch rows get only the dimming.
    if (auto* slider = dynamic_cast<SliderContainer*> (rows[index]->component))
    {
        // Knobs are slider containers too.
        slider->lookAndFeel.textOverride = formatDisplayValue (display, normalised);
        slider->repaint();
    }
}

void MutableContainer::refresh()
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (pendingSlots[i].pending.exchange (false, std::memory_order_acquire))
            applyPendingValue (i, pendingSlots[i].value.load (std::memory_order_relaxed));

    for (auto& row : rows)
        if (row->component != nullptr)
            row->component->refresh();
}

void MutableContainer::paint (juce::Graphics&)
{
    float total = 0.0f;

    for (const auto& row : rows)
        total += (float) row->weight;

    // With no rows or no positive total weight there is nothing to divide, so the existing bounds
    // stay.
    if (rows.empty() || total <= 0.0f)
        return;

    const auto height = getHeight();
    const auto width = std::max (getWidth(), 0);
    float above = 0.0f;

    for (const auto& row : rows)
    {
        // Example: weights 1, 2 and 1 at height 200 give rows at y 0, 50 and 150, with heights 50,
        // 100 and 50.
        if (row->component != nullptr)
            row->component->setBounds (0,
                                       (int) ((float) height * above / total),
                                       width,
                                       std::max ((int) ((float) (height * row->weight) / total), 0));

        above += (float) row->weight;
    }
}

size_t MutableContainer::rowIndexAt (float y) const
{
    float total = 0.0f;

    for (const auto& row : rows)
        total += (float) row->weight;

    if (total <= 0.0f)
        return rows.size();

    float sum = 0.0f;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        sum += (float) rows[i]->weight;

        // Example: with the weights above, y = 120 is not below the first boundary at 50 but is
        // below the second at 150, so row 1 is returned.
        if ((float) getHeight() * sum / total > y)
            return i;
    }

    return rows.size();
}

void MutableContainer::mouseDown (const juce::MouseEvent& event)
{
    // Without rows nothing is shown, so there is nothing to edit.
    if (! event.mods.isRightButtonDown() || delegate == nullptr || rows.empty())
        return;

    // getEventRelativeTo keeps y in this container's coordinates, whichever component the event
    // was reported for.
    const auto index = rowIndexAt (event.getEventRelativeTo (this).position.y);
    const auto* descriptor = descriptorAt (index);

    if (descriptor == nullptr || descriptor->display == nullptr)
        return;

    const auto& d = *descriptor->display;
    // One entry carries the descriptor's name, the parameter at the same index (null past the
    // parameter list), and the display's default, range and conversions.
    sendControlEditorEntries ({ ControlEditorEntry (juce::String (descriptor->name),
                                                    parameterAt (parameters, index),
                                                    d.defaultValue,
                                                    d.unitText,
                                                    d.rangeStart,
                                                    d.rangeEnd,
                                                    d.toNormalised,
                                                    d.fromNormalised) });
}
