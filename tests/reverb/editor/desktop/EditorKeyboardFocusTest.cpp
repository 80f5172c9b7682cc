#include "EditorTestFixture.h"

#include "ForgivingXErrorHandler.h"
#include "WindowTestDisplay.h"
#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "containers/OnOffContainer.h"
#include "header/PluginHeader.h"

#include <functional>
#include <typeinfo>
#include "overlays/AboutOverlay.h"

/** The whole editor in a window, clicked and typed at through its peer as a user would. */
struct EditorKeyboardFocusTest : public EditorFixture
{
    void SetUp() override
    {
        TAVRIX_REQUIRE_DISPLAY();

        installForgivingXErrorHandler();
        editor = std::make_unique<ReverbEditor> (*processor);
        editor->setTopLeftPosition (50, 50);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (50);
        ASSERT_NE (editor->getPeer(), nullptr);
    }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        editor.reset();
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    void click (juce::Component& target)
    {
        const auto position = editor->getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                                 position,
                                                 buttons,
                                                 juce::MouseInputSource::defaultPressure,
                                                 juce::MouseInputSource::defaultOrientation,
                                                 juce::Time::currentTimeMillis() + (eventTime += 50));
        pump (20);
    }

    void pressReturn()
    {
        editor->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        pump (20);
    }

    /** The component in the editor that holds the keyboard focus, or null. */
    juce::Component* focusInEditor() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && editor->isParentOf (focused) ? focused : nullptr;
    }

    float freeze() const { return processor->parameters.getParameter ("Freeze")->getValue(); }

    std::unique_ptr<ReverbEditor> editor;
    juce::int64 eventTime = 0;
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
    EXPECT_EQ (freeze(), 1.0f);

    click (*editor->header->appIconButton);
    ASSERT_TRUE (about.isVisible());
    click (*editor->header->appIconButton);
    ASSERT_FALSE (about.isVisible());
    pressReturn();
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (focusInEditor(), nullptr);

    for (juce::Button* button : { (juce::Button*) editor->header->randomiseButton.get(), (juce::Button*) editor->header->presetNameButton.get() })
    {
        click (*button);
        EXPECT_EQ (focusInEditor(), nullptr);
    }
}

TEST (EditorKeyboardFocusRules, OnlyTextFieldsInTheEditorTakeTheKeyboardFocus)
{
    SandboxedFolders folders;
    DesignMetrics::get().reset();
    ReverbProcessor processor;
    {
        ReverbEditor editor (processor);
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
