/*
 * Checks PluginDesign through a subclass whose getPages and getControlDesigns answer differently
 * on the first call and on later ones, so a second build can be told apart from the first. The
 * tests cover the theme colour lookup, the defaults the base constructor leaves, the replacement
 * of pages, control designs and header when build runs again, and how visibility and switch rules
 * copy their values.
 */
#include "design/PluginDesign.h"
#include "header/PluginHeader.h"
#include "layout/Page.h"

#include <gtest/gtest.h>

namespace
{
/** A design whose pages and control designs change on every call. */
struct CountingDesign : public PluginDesign
{
    // The four arguments become designWidth, designHeight, minimumScale and maximumScale, as
    // FrameworkDefaults checks.
    CountingDesign() : PluginDesign (400, 200, 0.5f, 2.0f) {}

    std::vector<Page*> getPages() override
    {
        // getControlDesigns reads this counter without bumping it, so it only sees the new value
        // if build calls getPages first; BuildingAgain depends on that order.
        ++calls;
        return calls == 1 ? std::vector<Page*> { &first } : std::vector<Page*> { &second, &first };
    }

    std::map<int, ControlDesign> getControlDesigns() override
    {
        if (calls == 1)
            return { { 0, ControlDesign ("Gain", 0, {}, {}, { false, false }, {}) } };
        return { { 5, ControlDesign ("Size", 2, {}, {}, { true, false }, { 1.0f }) } };
    }

    int calls = 0;
    Page first { {}, "ONE" };
    Page second { {}, "TWO" };
};
} // namespace

TEST (PluginDesignTest, ThemeColourIsDarkOnlyForTheExactNameNone)
{
    CountingDesign design;
    // Only the exact, case-sensitive name gives the dark colour; lower case, upper case, empty and
    // unknown names all get the same light colour.
    const std::vector<std::pair<std::string, juce::uint32>> table {
        { "None", 0xff1d1d1d },
        { "none", 0xffeee2df },
        { "NONE", 0xffeee2df },
        { "", 0xffeee2df },
        { "Ocean", 0xffeee2df },
    };
    for (const auto& [name, argb] : table)
        EXPECT_EQ (design.getThemeColour (name), juce::Colour (argb)) << '"' << name << '"';
}

TEST (PluginDesignTest, FrameworkDefaults)
{
    CountingDesign design;
    EXPECT_EQ (design.designWidth, 400);
    EXPECT_EQ (design.designHeight, 200);
    EXPECT_FLOAT_EQ (design.minimumScale, 0.5f);
    EXPECT_FLOAT_EQ (design.maximumScale, 2.0f);
    EXPECT_EQ (design.getRefreshRate(), 60);
    EXPECT_TRUE (design.getVisibilityRules().empty());
    EXPECT_TRUE (design.getSwitchRules().empty());
    EXPECT_FALSE (design.getHeaderImage().isValid());
    EXPECT_FALSE (design.getAboutImage().isValid());
    EXPECT_EQ (design.getAppIcon(), nullptr);
    EXPECT_TRUE (design.getPresetCategories().empty());
    EXPECT_FALSE (design.showsPresetPackInfo());
    EXPECT_EQ (design.header, nullptr);

    // A default ControlDesign has no kind (-1), two unset separators and no custom container.
    const ControlDesign none;
    EXPECT_EQ (none.controlKind, -1);
    EXPECT_EQ (none.separators, (std::vector<bool> { false, false }));
    EXPECT_EQ (none.colour, 0xff000000u);
    EXPECT_EQ (none.customContainer, nullptr);
}

TEST (PluginDesignTest, BuildingAgainReplacesPagesControlsAndTheHeader)
{
    CountingDesign design;
    design.build ("Product");
    ASSERT_NE (design.header, nullptr);
    EXPECT_EQ (design.pages, (std::vector<Page*> { &design.first }));
    ASSERT_EQ (design.controlDesigns.size(), 1u);
    EXPECT_EQ (design.controlDesigns.at (0).label, "Gain");

    // SafePointer becomes null once its component is deleted, which shows that the second build
    // destroys the first header rather than reusing it.
    juce::Component::SafePointer<PluginHeader> firstHeader (design.header.get());
    design.build ("Product");

    EXPECT_EQ (firstHeader.getComponent(), nullptr);
    ASSERT_NE (design.header, nullptr);
    EXPECT_EQ (design.pages, (std::vector<Page*> { &design.second, &design.first }));
    ASSERT_EQ (design.controlDesigns.size(), 1u);
    // The map is replaced, not merged: key 0 from the first build is gone.
    EXPECT_EQ (design.controlDesigns.count (0), 0u);
    EXPECT_EQ (design.controlDesigns.at (5).separators, (std::vector<bool> { true, false }));
}

TEST (DesignRulesTest, RulesCopyTheirValuesAndStartClean)
{
    VisibilityRule rule (3, { 1, 2 });
    rule.currentValue = 2;
    // The rule is copied into the vector and again into the group, and each copy keeps
    // currentValue 2, read through its atomic.
    std::vector<VisibilityRule> rules { rule, VisibilityRule (4, {}) };
    VisibilityRuleGroup group (rules, { 7, 8 }, true);

    EXPECT_EQ (group.rules[0].currentValue.load(), 2);
    EXPECT_EQ (group.rules[1].parameterIndex, 4);
    EXPECT_FALSE (group.dirty.load());
    EXPECT_TRUE (group.anyMode);

    SwitchRule switchRule (1, { { 2, 3 }, { 4 } });
    EXPECT_EQ (switchRule.currentValue.load(), 0);
    EXPECT_FALSE (switchRule.dirty.load());
}
