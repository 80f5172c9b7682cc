#pragma once

#include "design/DesignRules.h"

/** Whether a rule's current value matches: one of its values, or, with no
    values, any positive value in an any-mode group and any non-zero value
    in an all-mode group. Any thread; allocation-free. */
bool ruleMatches (const VisibilityRule& rule, bool anyMode) noexcept;

/** Whether a group dims its targets: in any mode when no rule matches, in all
    mode when some rule does not (so a group without rules is dimmed in any
    mode only). Any thread; allocation-free. */
bool isGroupDimmed (const VisibilityRuleGroup& group) noexcept;
