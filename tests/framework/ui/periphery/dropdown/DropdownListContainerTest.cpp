/*
 * Checks DropdownListContainer, a choice control made of a caption, an item label over a combo
 * box, and previous and next arrow buttons, bound here to the fixture's three-way Shape parameter.
 * makeShapeList builds it with the items Low, Mid and High and an optional colour list, attaches
 * it to the fixture's state, sizes it to 200 by 60 and refreshes it. Incoming values reach the
 * label and box only at refresh. Arrow steps and popup picks write the parameter, each as its own
 * undo step, which undoSteps counts. Item colours are passed as floats carrying ARGB bits.
 */
#include "periphery/dropdown/DropdownListContainer.h"
#include "../../lookandfeel/PaintTestSupport.h"
#include "../doubleslider/FrequencyPairFixture.h"
#include "JuceTestPrinters.h"

#include <cstring>

namespace
{
// This is the same bit copy as in the slider test: the float carries the colour's 32 bits
// unchanged.
float designValueOf (juce::uint32 argb)
{
    float value;
    std::memcpy (&value, &argb, sizeof (value));
    return value;
}

// Walks the box's root popup menu in order, collecting each item's colour.
std::vector<juce::Colour> itemColours (juce::ComboBox& box)
{
    std::vector<juce::Colour> colours;

    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        colours.push_back (it.getItem().colour);

    return colours;
}

class DropdownListContainerTest : public FrequencyPairTest
{
protected:
    std::unique_ptr<DropdownListContainer> makeShapeList (std::vector<float> values = {})
    {
        auto list = std::make_unique<DropdownListContainer> (pair (shape), "Shape", std::vector<std::string> { "Low", "Mid", "High" }, std::move (values));
        list->attach (pairState);
        list->setBounds (0, 0, 200, 60);
        list->refresh();
        return list;
    }
};
} // namespace

TEST_F (DropdownListContainerTest, ItemsComeFromTheTextCallbackOrTheSpacedStrings)
{
    // This parameter supplies its own texts, so the given string list is dropped and the four
    // items come from the parameter.
    DropdownListContainer fromCallback (parameters.mode, "Mode", { "Ignored" }, {});
    EXPECT_EQ (fromCallback.items, juce::StringArray ({ "Mode 0", "Mode 1", "Mode 2", "Mode 3" }));

    DropdownListContainer fromStrings (pair (shape), "Type", { "HighPass", "LowShelf", "Peak" }, {});
    // Strings are split before each inner capital. Item ids start at 1, so index 2 has id 3.
    EXPECT_EQ (fromStrings.items, juce::StringArray ({ "High Pass", "Low Shelf", "Peak" }));
    EXPECT_EQ (fromStrings.comboBox->getNumItems(), 3);
    EXPECT_EQ (fromStrings.comboBox->getItemId (2), 3);
}

TEST_F (DropdownListContainerTest, ArrowsStepWithWrapAroundEachAsAnUndoStepOfItsOwn)
{
    auto list = makeShapeList();

    // Starts on the last item. copyState and beginNewTransaction then close this change as a step
    // of its own.
    setPairValue (shape, 2.0f);
    pairState.copyState();
    pairUndoManager.beginNewTransaction();

    // From 2, next wraps to 0, previous wraps back to 2, and previous again gives 1.
    const std::pair<void (DropdownListContainer::*)(), float> steps[] = { { &DropdownListContainer::selectNext, 0.0f },
                                                                          { &DropdownListContainer::selectPrevious, 2.0f },
                                                                          { &DropdownListContainer::selectPrevious, 1.0f } };
    for (const auto& [step, expected] : steps)
    {
        (list.get()->*step)();
        EXPECT_FLOAT_EQ (pairValue (shape), expected);
        // Each change enters the tree before the next arrow, so every arrow leaves its own step.
        pairState.copyState();
    }

    list->refresh();
    EXPECT_EQ (list->itemLabel->getText(), "Mid");
    EXPECT_EQ (undoSteps(), 4) << "the change before the arrows, then one step per arrow";

    // A real click on the arrow takes the same path (the undo took the value back to 0).
    list->nextButton->triggerClick();
    // triggerClick delivers the click asynchronously in JUCE, so the message loop must run before
    // the value changes.
    pumpMessages();
    EXPECT_FLOAT_EQ (pairValue (shape), 1.0f);
}

TEST_F (DropdownListContainerTest, ValuesSelectTheNearestItemAtTheNextRefresh)
{
    auto list = makeShapeList();

    // 1.5 rounds to index 2, High, with id 3, but only once refresh applies it.
    list->parameterChanged ("Shape", 1.5f);
    EXPECT_EQ (list->itemLabel->getText(), "Low") << "nothing changes before the refresh";
    list->refresh();
    EXPECT_EQ (list->itemLabel->getText(), "High");
    EXPECT_EQ (list->comboBox->getSelectedId(), 3);

    // 7 matches no item, so the label empties and the box has no selection, id 0.
    list->parameterChanged ("Shape", 7.0f);
    list->refresh();
    EXPECT_EQ (list->itemLabel->getText(), "");
    EXPECT_EQ (list->comboBox->getSelectedId(), 0);

    list->parameterChanged ("Shape", std::numeric_limits<float>::quiet_NaN());
    // A NaN value is ignored, and nothing is queued for the next refresh.
    EXPECT_FALSE (list->pending.load());
}

TEST_F (DropdownListContainerTest, PopupPickWritesOneUndoStepOnlyWhenItChanges)
{
    auto list = makeShapeList();

    // setSelectedId without notification sends no callback, so comboBoxChanged is called by hand.
    // Id 1 matches the current value of 0, so no step is written.
    list->comboBox->setSelectedId (1, juce::dontSendNotification);
    list->comboBoxChanged();
    EXPECT_EQ (undoSteps(), 0) << "the selected item picked again";

    setPairValue (shape, 1.0f);
    pairState.copyState();
    // Id 3 becomes value 2, written as a step of its own after the earlier change.
    list->comboBox->setSelectedId (3, juce::dontSendNotification);
    list->comboBoxChanged();
    EXPECT_FLOAT_EQ (pairValue (shape), 2.0f);
    EXPECT_EQ (undoSteps(), 2) << "the pick opens its own step after the change before it";
}

TEST_F (DropdownListContainerTest, OwnItemColoursSurviveAnAccentChange)
{
    const juce::Colour red (0xffff0000), green (0xff00ff00), blue (0xff0000ff), section (0xffffa600);

    auto coloured = makeShapeList ({ designValueOf (red.getARGB()), designValueOf (green.getARGB()), designValueOf (blue.getARGB()) });
    coloured->setAccentColour (section);
    // Items with their own colours keep them after an accent change.
    EXPECT_EQ (itemColours (*coloured->comboBox), (std::vector<juce::Colour> { red, green, blue }));

    auto plain = makeShapeList();
    // Without a colour list, every item takes the default accent and then the new one after
    // setAccentColour.
    EXPECT_EQ (itemColours (*plain->comboBox), (std::vector<juce::Colour> (3, juce::Colour (0xff00b8f8))));
    plain->setAccentColour (section);
    EXPECT_EQ (itemColours (*plain->comboBox), (std::vector<juce::Colour> (3, section)));
    EXPECT_EQ (plain->comboBox->getSelectedId(), 1) << "the selection survives the rebuild";

    // Fewer colours than items: the rest follow the accent colour.
    auto partial = makeShapeList ({ designValueOf (red.getARGB()) });
    partial->setAccentColour (section);
    // Only the first item has a colour, so the other two follow the accent.
    EXPECT_EQ (itemColours (*partial->comboBox), (std::vector<juce::Colour> { red, section, section }));
}

TEST_F (DropdownListContainerTest, DimmingFadesLabelArrowsAndPopupWithoutRebuildingItems)
{
    auto list = makeShapeList();
    list->setAccentColour (juce::Colour (0xffffa600));
    list->setDimmed (true);

    // The label, both arrows and the popup's menu colour take the accent at alpha 0x66, while the
    // items keep the full accent because they are not rebuilt.
    const juce::Colour faded (0x66ffa600);
    EXPECT_EQ (list->itemLabel->findColour (juce::Label::textColourId), faded);
    EXPECT_EQ (list->previousButton->colour, faded);
    EXPECT_EQ (list->nextButton->colour, faded);
    EXPECT_EQ (list->lookAndFeel.menuColour, faded);
    EXPECT_EQ (itemColours (*list->comboBox), (std::vector<juce::Colour> (3, juce::Colour (0xffffa600))));
    // The caption colour is left flagged rather than set now.
    EXPECT_TRUE (list->captionColourPending);
}

TEST_F (DropdownListContainerTest, LayoutPutsTheLabelBetweenTheArrowsUnderTheCaption)
{
    auto list = makeShapeList();
    const auto caption = (int) list->getCaptionHeight();
    const auto bodyHeight = 60.0f - list->getCaptionHeight();
    const auto body = (int) bodyHeight;
    const auto stroke = getStrokeWidth();
    // The arrow is the smallest of 18 strokes, 80 percent of the body height, and 50. With a
    // 40-unit body and a stroke of 1, that is min(18, 32, 50) = 18.
    const auto arrowSize = std::min ({ 18.0f * stroke, 0.8f * bodyHeight, 50.0f });
    const auto arrow = (int) arrowSize;

    EXPECT_EQ (list->previousButton->getBounds(), juce::Rectangle<int> ((int) (2.0f * stroke), caption, arrow, body));
    // Previous sits 2 strokes in from the left, next ends at the right edge, and the combo box
    // spans the full width under the caption.
    EXPECT_EQ (list->nextButton->getBounds(), juce::Rectangle<int> ((int) (200.0f - arrowSize), caption, arrow, body));
    EXPECT_EQ (list->comboBox->getBounds(), juce::Rectangle<int> (0, caption, 200, body));
    bool clicks = true, childClicks = true;
    list->itemLabel->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks) << "the box over it takes the clicks";
}

TEST_F (DropdownListContainerTest, ArrowsPointTheirWayAndSinkWhilePressed)
{
    // Paints the button alone and tests whether the pixel at (6, 7), near its left edge, has
    // near-full alpha.
    const auto leftEdgeCovered = [] (CustomArrowButton& button, bool down)
    {
        button.setBounds (0, 0, 30, 30);
        const auto image = PaintTestSupport::paintInto (30, 30, [&] (juce::Graphics& g)
                                                        { button.paintButton (g, false, down); });
        return image.getPixelAt (6, 7).getAlpha() > 200;
    };

    // The two buttons differ only in their second argument, and the pixel checks show next
    // pointing right and previous pointing left.
    CustomArrowButton next ("next", 0.0f, juce::Colours::white);
    CustomArrowButton previous ("previous", 0.5f, juce::Colours::white);
    EXPECT_TRUE (leftEdgeCovered (next, false)) << "the flat side of a right-pointing arrow";
    EXPECT_FALSE (leftEdgeCovered (previous, false)) << "the tip of a left-pointing arrow";

    // Pressed, the arrow moves one pixel right and down: its top-left corner leaves (5, 5).
    const auto corner = [&] (bool down)
    {
        const auto image = PaintTestSupport::paintInto (30, 30, [&] (juce::Graphics& g)
                                                        { next.paintButton (g, false, down); });
        return image.getPixelAt (5, 5).getAlpha();
    };
    // The unpressed arrow covers (5, 5) more than the pressed one, which is drawn one pixel lower
    // and one pixel further right.
    EXPECT_GT (corner (false), corner (true));
}
