/*
 * Runs the editor's periodic work and the design's dim and switch rules. parameterChanged, on any
 * thread, only records a rule parameter's new value and marks its group or switch rule dirty;
 * timerCallback, on the message thread, applies just the dirty ones to the containers, so no
 * component is touched off the message thread. initialiseVisibilityRules seeds every rule from the
 * tree's current values and marks all of them dirty, so the first apply covers each group and
 * switch rule. The timer also keeps the preset list, the header's texts and the undo buttons in
 * step.
 */
#include "core/Editor.h"

#include "ParameterBase.h"
#include "PluginProcessor.h"
#include "PresetManager.h"
#include "core/RuleEvaluation.h"
#include "design/PluginDesign.h"
#include "header/PluginHeader.h"

#include <cmath>

void Editor::timerCallback()
{
    if (presetManager->listChanged.load())
    {
        refreshPresetList();
        presetManager->listChanged = false;
    }

    // The header's texts are assigned only when they differ from what it already holds.
    const auto latestVersion = pluginProcessor.getLatestVersionText();
    if (latestVersion != header->latestVersion)
        header->latestVersion = latestVersion;

    const auto helpAddress = pluginProcessor.getHelpPageAddress();
    if (helpAddress != header->helpAddress)
        header->helpAddress = helpAddress;

    header->refresh();
    header->undoButton->setEnabled (pluginProcessor.undoManager.canUndo());
    header->redoButton->setEnabled (pluginProcessor.undoManager.canRedo());

    // Every container applies a pending caption colour; only polled ones also read their value
    // again.
    for (auto& [index, container] : containers)
    {
        container->applyPendingCaptionColour();
        if (container->polled)
            container->refresh();
    }

    applyVisibilityRules();
}

void Editor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Any thread: compares IDs and stores atomics only.
    const auto isRuleParameter = [this, &parameterID] (int index)
    {
        const auto* entry = getParameterEntry (index);
        return entry != nullptr && parameterID == entry->parameterID.c_str();
    };

    for (auto* group : ruleGroups)
    {
        for (auto& rule : group->rules)
        {
            if (isRuleParameter (rule.parameterIndex))
            {
                // The cast truncates toward zero, so 2.7 stores 2, whereas
                // initialiseVisibilityRules rounds it to 3.
                rule.currentValue.store ((int) newValue, std::memory_order_relaxed);
                group->dirty.store (true, std::memory_order_relaxed);
                // Stops at the group's first rule on this parameter; the remaining groups are
                // still checked.
                break;
            }
        }
    }

    for (auto* rule : switchRules)
    {
        if (isRuleParameter (rule->parameterIndex))
        {
            rule->currentValue.store ((int) newValue, std::memory_order_relaxed);
            rule->dirty.store (true, std::memory_order_relaxed);
            break;
        }
    }
}

void Editor::initialiseVisibilityRules()
{
    // The plain value, halves away from zero; 0 for an entry the tree does not list.
    const auto valueOf = [this] (int index)
    {
        const auto* entry = getParameterEntry (index);
        const auto* value = entry != nullptr ? pluginProcessor.parameters.getRawParameterValue (entry->parameterID) : nullptr;
        return value != nullptr ? (int) std::round (value->load()) : 0;
    };

    for (auto* group : ruleGroups)
    {
        for (auto& rule : group->rules)
            rule.currentValue.store (valueOf (rule.parameterIndex), std::memory_order_relaxed);
        // Marked dirty even when no value changed, so the apply below sets each target's dimming
        // once.
        group->dirty.store (true, std::memory_order_relaxed);
    }

    for (auto* rule : switchRules)
    {
        rule->currentValue.store (valueOf (rule->parameterIndex), std::memory_order_relaxed);
        rule->dirty.store (true, std::memory_order_relaxed);
    }

    applyVisibilityRules();
}

void Editor::applyVisibilityRules()
{
    for (auto* group : ruleGroups)
        applyVisibilityRuleGroup (*group);

    for (auto* rule : switchRules)
        applySwitchRule (*rule);
}

void Editor::applyVisibilityRuleGroup (VisibilityRuleGroup& group)
{
    if (! group.dirty.load (std::memory_order_relaxed))
        return;

    // One evaluation per group; every target container of the group gets the same dimmed state.
    const auto dimmed = isGroupDimmed (group);
    for (auto index : group.targetParameters)
        if (auto* container = getContainer (index))
            container->setDimmed (dimmed);

    group.dirty.store (false, std::memory_order_relaxed);
}

void Editor::applySwitchRule (SwitchRule& rule)
{
    if (! rule.dirty.load (std::memory_order_relaxed))
        return;

    // Every group is hidden first, so a control listed in several groups ends visible only when
    // the chosen group lists it.
    for (const auto& group : rule.groups)
        for (auto index : group)
            if (auto* container = getContainer (index))
                container->setVisible (false);

    const auto shown = rule.currentValue.load (std::memory_order_relaxed);
    // Example: with three groups, a value of 1 shows groups[1], while 3 or -1 leaves every group
    // hidden.
    if (juce::isPositiveAndBelow (shown, (int) rule.groups.size()))
        for (auto index : rule.groups[(size_t) shown])
            if (auto* container = getContainer (index))
                container->setVisible (true);

    rule.dirty.store (false, std::memory_order_relaxed);
}
