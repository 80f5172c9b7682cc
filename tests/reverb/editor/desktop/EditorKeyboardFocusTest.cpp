/*
 * Checks in a real window that clicks leave no control holding the keyboard focus, so a later
 * Return presses nothing. A second test walks an editor's whole component tree and requires that
 * only text editors can take the focus. That test builds its own processor and editor in sandboxed
 * folders and resets the shared DesignMetrics around them.
 */
#include "EditorWindowFixture.h"

#include "browser/PresetBrowser.h"
#include "containers/OnOffContainer.h"
#include "header/PluginHeader.h"

#include "overlays/AboutOverlay.h"

#include <functional>
#include <typeinfo>

struct EditorKeyboardFocusTest : public EditorWindowFixture
{
    // Freeze's normalised value, read from the parameter itself.
    float freeze() const { return processor->parameters.getParameter ("Freeze")->getValue(); }
};

// Only ever expects nobody to hold the focus: another window taking the display's focus cannot make it fail.
TEST_F (EditorKeyboardFocusTest, ReturnAfterAClickPressesNothingAndNoControlKeepsTheFocus)
{
    auto* freezeContainer = dynamic_cast<OnOffContainer*> (editor->getContainer (10)); // "Freeze"
    ASSERT_NE (freezeContainer, nullptr);
    auto& about = *editor->header->overlaysManager->aboutOverlay;

    click (*freezeContainer->button);
    ASSERT_EQ (freeze(), 1.0f);
    EXPECT_EQ (focusInEditor(), nullptr);
    pressReturn();
    // Return after the click must not toggle Freeze back off.
    EXPECT_EQ (freeze(), 1.0f);

    click (*editor->header->appIconButton);
    ASSERT_TRUE (about.isVisible());
    click (*editor->header->appIconButton);
    ASSERT_FALSE (about.isVisible());
    // With the about box closed by the second click, Return must not reopen it.
    pressReturn();
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (focusInEditor(), nullptr);

    click (*editor->header->randomiseButton);
    EXPECT_EQ (focusInEditor(), nullptr);

    // The browser it opens takes the keys (Escape closes it), never the button.
    click (*editor->header->presetNameButton);
    ASSERT_TRUE (editor->header->presetBrowser->isVisible());
    EXPECT_NE (focusInEditor(), editor->header->presetNameButton.get());
    EXPECT_EQ (dynamic_cast<juce::Button*> (focusInEditor()), nullptr);
}

TEST (EditorKeyboardFocusRules, OnlyTextFieldsInTheEditorTakeTheKeyboardFocus)
{
    SandboxedFolders folders;
    // Reset before and after, since DesignMetrics is shared and this editor's first opening would
    // otherwise set it for later tests.
    DesignMetrics::get().reset();
    ReverbProcessor processor;
    {
        ReverbEditor editor (processor);
        // A std::function lets the lambda call itself; text editors are skipped together with all
        // of their children.
        std::function<void (juce::Component&)> check = [&check] (juce::Component& component)
        {
            if (dynamic_cast<juce::TextEditor*> (&component) != nullptr)
                return;

            EXPECT_FALSE (component.getWantsKeyboardFocus()) << typeid (component).name() << " " << component.getName();
            EXPECT_FALSE (component.getMouseClickGrabsKeyboardFocus()) << typeid (component).name() << " " << component.getName();

            for (auto* child : component.getChildren())
                check (*child);
        };
        check (editor);
    }
    DesignMetrics::get().reset();
}
