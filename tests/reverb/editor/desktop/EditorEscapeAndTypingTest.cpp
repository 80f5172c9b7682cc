#include "EditorWindowFixture.h"

#include "ParameterBase.h"
#include "browser/PresetBrowser.h"
#include "containers/UIContainer.h"
#include "controleditor/ControlEditorOverlay.h"
#include "header/PluginHeader.h"
#include "overlays/AboutOverlay.h"

/** Keys go where the user types, and Escape closes whatever panel is in front. */
struct EditorEscapeAndTypingTest : public EditorWindowFixture
{
    UIContainer& containerOf (const juce::String& parameterID)
    {
        for (auto& [index, container] : editor->containers)
            if (container->parameter != nullptr && juce::String (container->parameter->parameterID) == parameterID)
                return *container;

        ADD_FAILURE() << "no container for " << parameterID;
        return *editor->containers.begin()->second;
    }

    float plain (const char* parameterID) const { return processor->parameters.getRawParameterValue (parameterID)->load(); }

    PresetBrowser& browser() const { return *editor->header->presetBrowser; }
    ControlEditorOverlay& controlEditor() const { return *editor->controlEditor; }
};

TEST_F (EditorEscapeAndTypingTest, TheControlEditorOpenedByARightClickTakesWhatIsTypedAtOnce)
{
    click (containerOf ("EffectDryWet"), true);
    ASSERT_TRUE (controlEditor().isVisible());
    auto& field = controlEditor().rows.front()->valueEditor;
    EXPECT_EQ (focusInEditor(), &field);

    type ("25");
    EXPECT_EQ (field.getText(), "25") << "the value shown was selected, so typing replaced it";
    pressReturn();
    EXPECT_FALSE (controlEditor().isVisible());
    EXPECT_NEAR (plain ("EffectDryWet"), 25.0f, 0.01f);
    EXPECT_EQ (focusInEditor(), nullptr);
}

TEST_F (EditorEscapeAndTypingTest, EscapeClosesTheFrontmostPanelOnlyAndAClickOutsideStillCloses)
{
    // The control editor: Escape leaves the value as it was.
    const auto dryWet = plain ("EffectDryWet");
    click (containerOf ("EffectDryWet"), true);
    ASSERT_TRUE (controlEditor().isVisible());
    type ("7");
    pressEscape();
    EXPECT_FALSE (controlEditor().isVisible());
    EXPECT_EQ (plain ("EffectDryWet"), dryWet);

    // A click outside its panel closes it too.
    click (containerOf ("EffectDryWet"), true);
    ASSERT_TRUE (controlEditor().isVisible());
    clickAt (editor->getLocalPoint (&controlEditor(), juce::Point<float> (2.0f, 2.0f)));
    EXPECT_FALSE (controlEditor().isVisible());

    // The about box, also after a click inside it.
    auto& about = *editor->header->overlaysManager->aboutOverlay;
    click (*editor->header->appIconButton);
    ASSERT_TRUE (about.isVisible());
    click (about);
    ASSERT_TRUE (about.isVisible());
    pressEscape();
    EXPECT_FALSE (about.isVisible());

    // The save-as dialog first, then the browser under it; a click in a list keeps Escape working.
    click (*editor->header->presetNameButton);
    ASSERT_TRUE (browser().isVisible());
    click (*browser().directoryList);
    click (*browser().saveAsButton);
    ASSERT_TRUE (browser().saveAsDialog->isVisible());
    EXPECT_EQ (focusInEditor(), browser().saveAsDialog->nameField.get());
    pressEscape();
    EXPECT_FALSE (browser().saveAsDialog->isVisible());
    ASSERT_TRUE (browser().isVisible());

    // Escape in the search field only ends the typing there; the next one closes the browser.
    click (*browser().searchField);
    ASSERT_EQ (focusInEditor(), browser().searchField.get());
    pressEscape();
    EXPECT_TRUE (browser().isVisible());
    pressEscape();
    EXPECT_FALSE (browser().isVisible());
}
