/*
 * Decides matching and dimming from the rules' stored values alone, without reading the parameter
 * tree.
 */
#include "core/RuleEvaluation.h"

#include <algorithm>

bool ruleMatches (const VisibilityRule& rule, bool anyMode) noexcept
{
    const auto value = rule.currentValue.load (std::memory_order_relaxed);

    if (! rule.values.empty())
        return std::find (rule.values.begin(), rule.values.end(), value) != rule.values.end();

    // With no listed values, -1 fails in any mode but matches in all mode.
    return anyMode ? value > 0 : value != 0;
}

bool isGroupDimmed (const VisibilityRuleGroup& group) noexcept
{
    const auto matches = [&group] (const VisibilityRule& rule)
    { return ruleMatches (rule, group.anyMode); };

    if (group.anyMode)
        return std::none_of (group.rules.begin(), group.rules.end(), matches);

    return ! std::all_of (group.rules.begin(), group.rules.end(), matches);
}
