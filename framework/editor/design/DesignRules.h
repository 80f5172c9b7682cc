#pragma once

#include <atomic>
#include <vector>

/**
    Rules a design attaches to its controls. The editor's parameter listener
    writes `currentValue` and `dirty` on whichever thread changed the
    parameter (the audio thread included) and its timer reads them on the
    message thread, so both are relaxed atomics. Everything else is set up
    when the design is built and read-only afterwards. Copying reads the
    atomics once; copy only while no listener runs.
*/
struct VisibilityRule
{
    VisibilityRule() = default;
    VisibilityRule (int index, std::vector<int> matchingValues)
        : parameterIndex (index), values (std::move (matchingValues))
    {
    }
    VisibilityRule (const VisibilityRule& other)
        : parameterIndex (other.parameterIndex),
          values (other.values),
          currentValue (other.currentValue.load (std::memory_order_relaxed))
    {
    }
    VisibilityRule& operator= (const VisibilityRule& other)
    {
        parameterIndex = other.parameterIndex;
        values = other.values;
        currentValue.store (other.currentValue.load (std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }

    int parameterIndex = -1;
    /** Values that match; empty means any non-zero value (any mode: any positive value). */
    std::vector<int> values;
    /** The parameter's value as last seen. */
    std::atomic<int> currentValue { 0 };
};

/** Dims its target controls while its condition fails. */
struct VisibilityRuleGroup
{
    VisibilityRuleGroup() = default;
    VisibilityRuleGroup (std::vector<VisibilityRule> groupRules, std::vector<int> targets, bool matchAny)
        : rules (std::move (groupRules)), targetParameters (std::move (targets)), anyMode (matchAny)
    {
    }

    std::vector<VisibilityRule> rules;
    /** Parameter indices whose containers the group dims. */
    std::vector<int> targetParameters;
    /** true: the condition holds when any rule matches; false: when every rule matches. */
    bool anyMode = false;
    /** Set when a rule's value changed; cleared after evaluation. */
    std::atomic<bool> dirty { false };
};

/** Shows one group of controls at a time, chosen by a parameter's value. */
struct SwitchRule
{
    SwitchRule() = default;
    SwitchRule (int index, std::vector<std::vector<int>> controlGroups)
        : parameterIndex (index), groups (std::move (controlGroups))
    {
    }

    int parameterIndex = -1;
    /** Lists of parameter indices; the one at position `currentValue` is shown. */
    std::vector<std::vector<int>> groups;
    std::atomic<bool> dirty { false };
    std::atomic<int> currentValue { 0 };
};
