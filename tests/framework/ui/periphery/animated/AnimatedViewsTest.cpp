/*
 * Tests the animated views through their public members. The note readout and the granular
 * projection are tested as free functions. The firefly container reads four live floats from a
 * processor slot. The oscilloscope keeps a clock that stops while paused, and the grain view
 * paints onto a transparent overlay. Each test builds its view and feeds it live values or mouse
 * events from the ControlTest fixture. It then calls refresh or render and checks bounds, label
 * text, flags or single pixels.
 */
#include "../../support/ControlTestFixture.h"

#include "periphery/animated/FireflyViewContainer.h"
#include "periphery/animated/GranularProjection.h"
#include "periphery/animated/GranulizerViewContainer.h"
#include "periphery/animated/MultiOscilloscopeContainer.h"
#include "periphery/animated/NoteReadout.h"

#include <cmath>
#include <limits>

namespace
{
// Puts a 400 × 200 firefly container inside a 300-high parent, so the layout test can tell which
// of the two heights the readouts follow. Slot 21 declares four live values.
class FireflyTest : public ControlTest
{
protected:
    FireflyTest()
    {
        // The slot is marked live before attach, so attach points the container's time and
        // frequency sources into processor.live[21]; the last test checks those pointers.
        processor.hasLive[(size_t) slot] = true;
        parent.setBounds (0, 0, 400, 300);
        parent.addAndMakeVisible (container);
        container.setBounds (0, 0, 400, 200);
        container.attach (state);
    }

    // Start of slot 21's run as the tests use it: entries 0 and 1 are the wing times, and entries
    // 2 and 3 are the left and right frequencies.
    float* live() { return processor.live[(size_t) slot].data(); }

    static constexpr int slot = 21;
    ParameterUI firefly { slot, "Firefly", 4 };
    juce::Component parent;
    // Declared after firefly, whose address it takes, so firefly is constructed first.
    FireflyViewContainer container { &firefly, "Firefly" };
};
} // namespace

TEST (NoteReadoutTest, NamesTheNearestNoteItsDeviationAndTheFrequency)
{
    // noteReadoutText gives three lines: the note name, the deviation and the frequency in Hz.
    const auto lines = [] (float f)
    { return juce::StringArray::fromLines (noteReadoutText (f)); };

    auto a4 = lines (440.0f);
    ASSERT_EQ (a4.size(), 3);
    EXPECT_EQ (a4[0], "A4");
    EXPECT_EQ (a4[1], "0.00") << "a deviation of -7.6e-6 rounds to zero: no minus sign";
    EXPECT_EQ (a4[2], "440.0Hz");

    EXPECT_EQ (lines (261.63f).joinIntoString ("|"), "C4|+0.00|261.6Hz");
    EXPECT_EQ (lines (439.9f)[1], "0.00");
    EXPECT_EQ (lines (435.0f)[1], "-0.20");
    EXPECT_EQ (lines (445.0f)[1], "+0.20");
    // Even 0 Hz maps to a note (-1500 by the message) and gets a name, not an empty string.
    EXPECT_EQ (lines (0.0f)[0], "C-126") << "note -1500";
    EXPECT_EQ (lines (466.16f)[0], "A#4");
    EXPECT_EQ (noteNameOf (-241), "B-21") << "far below the table's offset";
    // NaN is the one input here that yields empty text.
    EXPECT_TRUE (noteReadoutText (std::numeric_limits<float>::quiet_NaN()).isEmpty());
}

TEST (GranularProjectionTest, DepthZeroOrNoNumberLandsOutsideTheView)
{
    // At depth z a point moves from the view centre by x/z times half the width rightwards and y/z
    // times half the height upwards. So (1, 1) at depth 2 in 200 × 100 gives (100 + 50, 50 - 25) =
    // (150, 25).
    EXPECT_EQ (projectGranularPoint (0.0f, 0.0f, 1.0f, 200.0f, 100.0f), juce::Point<float> (100.0f, 50.0f));
    EXPECT_EQ (projectGranularPoint (1.0f, 1.0f, 2.0f, 200.0f, 100.0f), juce::Point<float> (150.0f, 25.0f));
    EXPECT_EQ (projectGranularPoint (1.0f, 1.0f, 0.0f, 200.0f, 100.0f), juce::Point<float> (-1.0f, -1.0f));
    EXPECT_EQ (projectGranularPoint (std::nanf (""), 0.0f, 1.0f, 200.0f, 100.0f), juce::Point<float> (-1.0f, -1.0f));
}

TEST_F (FireflyTest, LabelsChangeOnlyWhenAFrequencyChanges)
{
    live()[2] = 440.0f;
    live()[3] = 261.63f;
    container.refresh();
    EXPECT_EQ (container.leftLabel->getText(), "A4\n0.00\n440.0Hz");
    EXPECT_EQ (container.rightLabel->getText(), "C4\n+0.00\n261.6Hz");

    // The label text is overwritten by hand, and the second refresh sees the same frequencies, so
    // it leaves that text in place.
    container.leftLabel->setText ("untouched", juce::dontSendNotification);
    container.refresh();
    EXPECT_EQ (container.leftLabel->getText(), "untouched") << "a steady pitch writes no text";
}

TEST_F (FireflyTest, WingsOpenToAQuarterAtTimeZeroAndCloseAtTimeOne)
{
    live()[0] = 0.0f;
    live()[1] = 1.0f;
    container.refresh();
    render (container);

    // At time 0 the two open wings sit either side of x 200, each about a quarter of the 400-pixel
    // width.
    EXPECT_EQ (container.wings[0]->getBounds(), juce::Rectangle<int> (100, 0, 99, 200));
    EXPECT_EQ (container.wings[1]->getBounds(), juce::Rectangle<int> (200, 0, 100, 200));
    EXPECT_EQ (container.wings[2]->getBounds().getWidth(), 1) << "left wing closed to one pixel";
    EXPECT_EQ (container.wings[3]->getBounds().getWidth(), 0) << "right wing closed to nothing";

    EXPECT_EQ (container.wings[0]->getFillColour(), juce::Colour (0xff00b8f8));
    // The palette switch takes effect only after another refresh and render.
    container.alternateColour = true;
    container.refresh();
    render (container);
    EXPECT_EQ (container.wings[1]->getFillColour(), juce::Colour (0xff54bd61));
    // Time 1: every channel times 1 / (2 - cos 1), about 0.685.
    EXPECT_EQ (container.wings[3]->getFillColour(), juce::Colour (174, 174, 174));
}

TEST_F (FireflyTest, ReadoutsSitAlongTheBottomAtAFractionOfItsOwnHeight)
{
    // The parent is 300 high, the container 200: the readouts follow the container.
    EXPECT_EQ (container.leftLabel->getBounds(), juce::Rectangle<int> (0, 164, 100, 36));
    EXPECT_EQ (container.rightLabel->getBounds(), juce::Rectangle<int> (300, 164, 100, 36));
    EXPECT_NEAR (container.font.getHeight(), 0.3f * 36.0f, 0.01f);

    // Without a parent (and so without asking for a display) it lays out the same way.
    FireflyViewContainer alone (&firefly, "Alone");
    alone.setBounds (0, 0, 400, 200);
    EXPECT_EQ (alone.leftLabel->getBounds(), juce::Rectangle<int> (0, 164, 100, 36));
}

// advance adds the elapsed time only while not paused. A right press (the true flag) pauses; a
// left press resumes from the stored 100, so 20 more gives 120.
TEST_F (ControlTest, TravellingCurvesFreezeWhilePausedAndResumeFromTheSameTime)
{
    MultiOscilloscopeContainer scope (parameters.duckerMeter, "Scope");
    auto& curves = *scope.view;
    curves.advance (100);
    EXPECT_EQ (curves.elapsed, 100);

    curves.mouseDown (mouseEvent (curves, { 1.0f, 1.0f }, true));
    EXPECT_TRUE (curves.paused);
    curves.advance (500);
    EXPECT_EQ (curves.elapsed, 100);

    curves.mouseDown (mouseEvent (curves, { 1.0f, 1.0f }));
    curves.advance (20);
    EXPECT_EQ (curves.elapsed, 120);
    EXPECT_TRUE (scope.polled);
}

TEST_F (ControlTest, EmptyGrainListDrawsOnlyTheOutline)
{
    GranulizerViewContainer granular (parameters.duckerMeter, "Grains");
    granular.setBounds (0, 0, 200, 150);
    auto& grains = *granular.grains;
    EXPECT_FALSE (grains.isOpaque());
    // The grain overlay is transparent and exactly covers the background, so the outline below
    // shows through.
    EXPECT_EQ (grains.getBounds(), granular.background->getBounds());

    auto image = render (grains);
    // The outline is white at the left edge; the centre stays fully transparent while the list is
    // empty.
    EXPECT_TRUE (nearColour (image.getPixelAt (0, 40), juce::Colours::white));
    EXPECT_EQ (image.getPixelAt (grains.getWidth() / 2, grains.getHeight() / 2).getAlpha(), 0);

    // A grain right of the centre, flying away: a short streak at 0.55 of the width.
    GrainRecord grain;
    grain.x = 1.0f; // world x 0.1
    grain.y = 0.45f; // world y 0
    grain.depthSeed = 9000.0f;
    grain.speed = 1000.0f;
    grain.progress = 0.5f;
    grain.size = 1.0f;
    grain.colourIndex = 3;
    grains.grains.push_back (grain);
    grain.colourIndex = 9; // outside the colour list: skipped
    grains.grains.push_back (grain);
    image = render (grains);
    // The pixel just left of 0.55 of the width: 0.55 × 200 = 110, minus 1 gives column 109, on the
    // middle row 75.
    const auto centre = image.getPixelAt ((int) (0.55f * (float) grains.getWidth()) - 1, grains.getHeight() / 2);
    EXPECT_GT (centre.getAlpha(), 0);
    EXPECT_GT (centre.getBlue(), centre.getRed());
}

TEST_F (FireflyTest, AParameterWithFewerThanFourLiveValuesLeavesTheSourcesUnset)
{
    EXPECT_EQ (container.timeSource, live());
    EXPECT_EQ (container.frequencySource, live() + 2);

    // Slot 22 declares one live value. The container needs four, so after attach and refresh both
    // sources stay null.
    ParameterUI small { 22, "Small", 1 };
    processor.hasLive[22] = true;
    FireflyViewContainer other (&small, "Small");
    other.attach (state);
    other.refresh();
    EXPECT_EQ (other.timeSource, nullptr);
    EXPECT_EQ (other.frequencySource, nullptr);
}
