/*
 * Tests the UIContainer base through a subclass with no widgets, together with the caption helpers
 * that turn identifiers into spaced upper-case text. The container owns a caption label and
 * margins controlled by four flags. It has a right-click path that sends one request to its
 * delegate, a dimming state that reaches the caption only when the pending colour is applied, and
 * optional separator ticks at its sides.
 */
#include "../support/ControlTestFixture.h"
#include "containers/CaptionText.h"
#include "metrics/DesignMetrics.h"

namespace
{
/** The base alone, as a container without widgets. */
struct PlainContainer : public UIContainer
{
    using UIContainer::UIContainer;
    // Nothing to bind, so attaching does nothing.
    void attach (juce::AudioProcessorValueTreeState&) override {}
};

class UIContainerTest : public ControlTest
{
};
} // namespace

TEST (CaptionText, IdentifiersBecomeSpacedUpperCaseCaptions)
{
    // A space goes before each upper-case letter that follows another character, so a run of
    // capitals splits into single letters.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "InputGain", "INPUT GAIN" },
        { "FreqShifterDryWet", "FREQ SHIFTER DRY WET" },
        { "HFDamp", "H F DAMP" },
        { "x", "X" },
        { "", "" },
    };

    for (const auto& [id, caption] : cases)
        EXPECT_EQ (captionFromIdentifier (id), caption) << id;
}

TEST (CaptionText, UpperCasingLeavesNonAsciiBytesAlone)
{
    // Bytes of multi-byte characters pass through both helpers unchanged; only ASCII letters are
    // upper-cased.
    const std::string utf8 = "Gr\xc3\xb6\xc3\x9f"
                             "e \xc3\xa9t\xc3\xa9";
    EXPECT_EQ (upperCaseCaption (utf8), "GR\xc3\xb6\xc3\x9f"
                                        "E \xc3\xa9T\xc3\xa9");
    EXPECT_EQ (captionFromIdentifier ("\xc3\x84pfelBaum"), "\xc3\x84PFEL BAUM");
}

TEST_F (UIContainerTest, ConstructorUpperCasesTheCaption)
{
    PlainContainer container (parameters.roomSize, "Room Size");
    EXPECT_EQ (container.captionText, "ROOM SIZE");
    EXPECT_EQ (container.caption->getText(), "ROOM SIZE");
    // setCaption upper-cases the same way the constructor does.
    container.setCaption ("Mod. Rate");
    EXPECT_EQ (container.caption->getText(), "MOD. RATE");
}

TEST_F (UIContainerTest, MarginsFollowTheirFlags)
{
    PlainContainer container ("x");
    const auto margin = getMargin();
    EXPECT_FLOAT_EQ (container.getLeftMargin(), margin);
    EXPECT_FLOAT_EQ (container.getRightMargin(), margin);
    // Top and bottom margins are twice the side margins.
    EXPECT_FLOAT_EQ (container.getTopMargin(), 2.0f * margin);
    EXPECT_FLOAT_EQ (container.getBottomMargin(), 2.0f * margin);

    container.leftMargin = container.rightMargin = container.topMargin = container.bottomMargin = false;
    EXPECT_EQ (container.getLeftMargin(), 0.0f);
    EXPECT_EQ (container.getRightMargin(), 0.0f);
    EXPECT_EQ (container.getTopMargin(), 0.0f);
    EXPECT_EQ (container.getBottomMargin(), 0.0f);
}

TEST_F (UIContainerTest, CaptionRowIsSizedFromTheAppFontAndCanBeHidden)
{
    PlainContainer container ("x");
    container.setBounds (0, 0, 100, 200);
    // The caption row is 1.2 times the app font height and spans the full width.
    const auto expected = 1.2f * getAppFont().getHeight();
    EXPECT_FLOAT_EQ (container.captionHeight, expected);
    EXPECT_EQ (container.caption->getBounds(), juce::Rectangle<int> (0, 0, 100, (int) expected));

    container.captionVisible = false;
    EXPECT_EQ (container.getCaptionHeight(), 0.0f);
    container.setBounds (0, 0, 50, 50);
    // Hiding the caption sets its row height to zero, and a later layout leaves the caption's
    // earlier bounds as they were.
    EXPECT_EQ (container.caption->getBounds(), juce::Rectangle<int> (0, 0, 100, (int) expected));
}

TEST_F (UIContainerTest, RightClickNeedsDelegateAndParameter)
{
    RecordingDelegate delegate;
    // Each of the first three clicks lacks one requirement: a parameter, a delegate, or the right
    // button.
    PlainContainer withoutParameter ("Free");
    withoutParameter.delegate = &delegate;
    withoutParameter.mouseDown (mouseEvent (withoutParameter, { 1, 1 }, true));

    PlainContainer withoutDelegate (parameters.roomSize, "Room Size");
    withoutDelegate.mouseDown (mouseEvent (withoutDelegate, { 1, 1 }, true));
    EXPECT_TRUE (delegate.requests.empty());

    PlainContainer container (parameters.roomSize, "Room Size");
    container.delegate = &delegate;
    container.mouseDown (mouseEvent (container, { 1, 1 }, false));
    EXPECT_TRUE (delegate.requests.empty());

    // Only a right click with both present sends a request, and it holds one entry.
    container.mouseDown (mouseEvent (container, { 1, 1 }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].caption, "ROOM SIZE");
    EXPECT_EQ (delegate.requests[0][0].parameter, parameters.roomSize);
    EXPECT_FALSE (delegate.requests[0][0].hasCustomMapping);
}

TEST_F (UIContainerTest, EmptyCaptionOffersTheConvertedIdentifier)
{
    RecordingDelegate delegate;
    // With an empty caption, the entry's caption comes from the parameter's identifier in spaced
    // upper case.
    PlainContainer container (parameters.filterFrequency, "");
    container.delegate = &delegate;
    container.mouseDown (mouseEvent (container, { 1, 1 }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].caption, "INPUT FILTER FREQUENCY");
}

TEST_F (UIContainerTest, DisplayOnlyParameterGivesAnEntryWithoutParameter)
{
    RecordingDelegate delegate;
    // A display-only entry still sends a request, but with no parameter.
    PlainContainer container (parameters.duckerMeter, "");
    container.delegate = &delegate;
    container.mouseDown (mouseEvent (container, { 1, 1 }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].parameter, nullptr);
}

TEST_F (UIContainerTest, DimmingReachesTheCaptionOnlyAtTheNextTick)
{
    PlainContainer container ("x");
    const auto before = container.caption->findColour (juce::Label::textColourId);
    // Dimming only flags the caption colour; the label keeps its old colour until
    // applyPendingCaptionColour runs.
    container.setDimmed (true);
    EXPECT_TRUE (container.captionColourPending);
    EXPECT_EQ (container.caption->findColour (juce::Label::textColourId), before);

    container.applyPendingCaptionColour();
    EXPECT_FALSE (container.captionColourPending);
    EXPECT_EQ (container.caption->findColour (juce::Label::textColourId), juce::Colour (0x66ffffff));

    // Undimming goes through the same pending step, back to 0xffffffff.
    container.setDimmed (false);
    container.applyPendingCaptionColour();
    EXPECT_EQ (container.caption->findColour (juce::Label::textColourId), juce::Colour (0xffffffff));
}

TEST_F (UIContainerTest, SeparatorTicksAreDrawnOnlyWhereFlagged)
{
    PlainContainer container ("");
    container.caption->setVisible (false);
    container.setBounds (0, 0, 60, 100);
    // Ticks sit halfway down the area below the caption, at the left and right edges.
    const auto y = (int) (container.getCaptionHeight() + (100.0f - container.getCaptionHeight()) * 0.5f);

    auto image = render (container);
    EXPECT_EQ (image.getPixelAt (1, y).getAlpha(), 0);

    // The flags are left then right; the left tick matches the accent colour once its alpha is
    // ignored.
    container.separators = { true, false };
    image = render (container);
    EXPECT_TRUE (nearColour (image.getPixelAt (1, y).withAlpha ((juce::uint8) 0xff), container.accentColour));
    EXPECT_EQ (image.getPixelAt (58, y).getAlpha(), 0);

    container.separators = { false, true };
    image = render (container);
    EXPECT_EQ (image.getPixelAt (1, y).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (58, y).getAlpha(), 0);
}
