/*
 * Checks the two-thumb frequency range slider: the note-scale mapping between frequencies and
 * normalised positions, how the view follows its two edge parameters, which thumb or the band a
 * press takes, band dragging, right-button hand-off to the container, and the painted regions and
 * labels. makeSlider attaches a DoubleSliderContainer on the LowEdge and HighEdge parameters and
 * sizes it to 244 by 80. drag and placeEdges then drive the view in fractions of its width. Region
 * colours are handed in as floats carrying ARGB bits, built by designValueOf.
 */
#include "../../lookandfeel/PaintTestSupport.h"
#include "FrequencyPairFixture.h"
#include "periphery/doubleslider/DoubleSliderContainer.h"

#include <cstring>

namespace
{
class DoubleSliderTest : public FrequencyPairTest
{
protected:
    // There is no refresh here; the test that checks the dirty flag clears it first itself.
    std::unique_ptr<DoubleSliderContainer> makeSlider (std::vector<float> values = {})
    {
        auto slider = std::make_unique<DoubleSliderContainer> (pair (lowEdge), pair (highEdge), "Band", std::move (values));
        slider->attach (pairState);
        slider->setBounds (0, 0, 244, 80);
        return slider;
    }

    /** Left press, drag and release at positions given as fractions of the view's width. */
    void drag (DoubleSliderView& view, std::initializer_list<float> positions)
    {
        // Maps a fraction to a pixel at mid height; for example, 0.5 on the 244-wide view gives x
        // 122, y 40.
        const auto at = [&view] (float p)
        { return mouseEvent (view, { p * (float) view.getWidth(), 0.5f * (float) view.getHeight() }); };
        // The list must not be empty. The first position is the press, the middle ones are drags,
        // and the last is also where the button is released, so a single position gives a press
        // and release with no drag.
        auto it = positions.begin();
        view.mouseDown (at (*it));

        for (++it; it != positions.end(); ++it)
            view.mouseDrag (at (*it));

        view.mouseUp (at (*(positions.end() - 1)));
    }

    /** Puts both edges at normalised positions through their parameters. */
    void placeEdges (DoubleSliderView& view, float low, float high)
    {
        // Going through the parameters lets the view's own listener set its low and high
        // positions, as a real edit would.
        setPairValue (lowEdge, DoubleSliderView::frequencyAtPosition (low, *view.lowBounds));
        setPairValue (highEdge, DoubleSliderView::frequencyAtPosition (high, *view.highBounds));
    }
};

// memcpy copies the colour's 32 bits into a float unchanged, which is the form in which the
// container takes its colour list.
float designValueOf (juce::uint32 argb)
{
    float value;
    std::memcpy (&value, &argb, sizeof (value));
    return value;
}
} // namespace

TEST_F (DoubleSliderTest, PositionsAreNormalisedOnTheNoteScale)
{
    const ParameterBounds audible { 20.0f, 20000.0f, "Edge" };
    std::atomic<float> position { 0.0f };

    // 1.100343 is one octave beyond 20000 Hz divided by the log2(1000), about 9.966, octaves of
    // the range: 1 + 1 / 9.966. Positions are not clamped to 0..1.
    const std::pair<float, float> cases[] = { { 20.0f, 0.0f }, { 20000.0f, 1.0f }, { std::sqrt (20.0f * 20000.0f), 0.5f }, { 40000.0f, 1.100343f } };

    for (const auto& [frequency, expected] : cases)
    {
        DoubleSliderView::normaliseFrequency (frequency, position, audible);
        EXPECT_NEAR (position.load(), expected, 1.0e-4f) << frequency << " Hz, not clamped";
        EXPECT_NEAR (DoubleSliderView::frequencyAtPosition (expected, audible), frequency, frequency * 1.0e-4f);
    }

    // A zero minimum sits at note -1500; far positions stop at the frequency of note 1499.
    const ParameterBounds fromZero { 0.0f, 20000.0f, "Edge" };
    // With a zero minimum, 0 Hz still maps to position 0 and back again.
    DoubleSliderView::normaliseFrequency (0.0f, position, fromZero);
    EXPECT_FLOAT_EQ (position.load(), 0.0f);
    EXPECT_FLOAT_EQ (DoubleSliderView::frequencyAtPosition (0.0f, fromZero), 0.0f);
    EXPECT_FLOAT_EQ (DoubleSliderView::frequencyAtPosition (1000.0f, audible), 8.175799f * std::exp (0.057762265f * 1499.0f));

    // An empty range has no positions to spread over.
    DoubleSliderView::normaliseFrequency (440.0f, position, { 440.0f, 440.0f, "Edge" });
    // With both bounds at 440 Hz the span is empty, and the position is set to 0.
    EXPECT_FLOAT_EQ (position.load(), 0.0f);
}

TEST_F (DoubleSliderTest, FollowsBothEdgesAndRepaintsOnlyOnTheNextTick)
{
    auto slider = makeSlider();
    auto& view = *slider->view;
    std::atomic<float> expected;

    // The expected positions come from normaliseFrequency itself, at the defaults of 100 and 5000
    // Hz.
    DoubleSliderView::normaliseFrequency (100.0f, expected, *view.lowBounds);
    EXPECT_FLOAT_EQ (view.low.load(), expected.load()) << "attach reads the current values";
    DoubleSliderView::normaliseFrequency (5000.0f, expected, *view.highBounds);
    EXPECT_FLOAT_EQ (view.high.load(), expected.load());

    // Clears any pending repaint, so the dirty flag below comes only from the parameter change.
    slider->refresh();
    // The high position moves at once to 1.0, the top of the range, but the repaint waits.
    setPairValue (highEdge, 20000.0f);
    EXPECT_FLOAT_EQ (view.high.load(), 1.0f);
    EXPECT_TRUE (view.dirty.load()) << "waits for the editor's timer";
    slider->refresh();
    EXPECT_FALSE (view.dirty.load());

    // Another parameter's ID moves nothing but still asks for a repaint.
    const auto low = view.low.load();
    slider->parameterChanged ("RoomSize", 50.0f);
    EXPECT_FLOAT_EQ (view.low.load(), low);
    EXPECT_FLOAT_EQ (view.high.load(), 1.0f);
    EXPECT_TRUE (view.dirty.load());
}

TEST_F (DoubleSliderTest, PressGrabsTheNearerThumbOrTheBand)
{
    auto slider = makeSlider();
    auto& view = *slider->view;

    struct Case
    {
        float press;
        int grab;
        const char* why;
    };
    // With the edges at 0.3 and 0.7, a press within 0.05 of a thumb takes that thumb even inside
    // the band; for example, 0.33 is 0.03 from the low one. Presses outside the band take the
    // nearer thumb.
    const Case cases[] = { { 0.5f, DoubleSliderView::grabBand, "well inside the band" },
                           { 0.33f, DoubleSliderView::grabLow, "inside, but within 0.05 of the low thumb" },
                           { 0.68f, DoubleSliderView::grabHigh, "inside, but within 0.05 of the high thumb" },
                           { 0.1f, DoubleSliderView::grabLow, "below the band" },
                           { 0.9f, DoubleSliderView::grabHigh, "above the band" } };

    for (const auto& c : cases)
    {
        // The edges are placed again each round because a press on a thumb moves it to the press
        // point, as the tie case below shows.
        placeEdges (view, 0.3f, 0.7f);
        view.mouseDown (mouseEvent (view, { c.press * (float) view.getWidth(), 10.0f }));
        EXPECT_EQ (view.grab, c.grab) << c.why;
        view.mouseUp (mouseEvent (view, { c.press * (float) view.getWidth(), 10.0f }));
        EXPECT_EQ (view.grab, DoubleSliderView::grabNothing);
    }

    // Both thumbs at one place: a tie takes the high thumb.
    placeEdges (view, 0.5f, 0.5f);
    // Both thumbs are at 0.5, so the press at 0.25 is 0.25 from each. The high thumb wins and ends
    // at 0.25.
    view.mouseDown (mouseEvent (view, { 0.25f * (float) view.getWidth(), 10.0f }));
    EXPECT_EQ (view.grab, DoubleSliderView::grabHigh);
    view.mouseUp (mouseEvent (view, { 0.25f * (float) view.getWidth(), 10.0f }));
    EXPECT_NEAR (pairValue (highEdge), DoubleSliderView::frequencyAtPosition (0.25f, *view.highBounds), 0.5f);
    EXPECT_GE (undoSteps(), 1);
}

TEST_F (DoubleSliderTest, BandNarrowsAtTheEndAndWidensAgainWithinOneDrag)
{
    auto slider = makeSlider();
    auto& view = *slider->view;
    placeEdges (view, 0.3f, 0.7f);

    const auto w = (float) view.getWidth();
    view.mouseDown (mouseEvent (view, { 0.5f * w, 10.0f }));
    ASSERT_EQ (view.grab, DoubleSliderView::grabBand);
    // Moving 0.4 to the right puts low at 0.7 and high at 1.1, which is clamped to 1.0, so the
    // band narrows.
    view.mouseDrag (mouseEvent (view, { 0.9f * w, 10.0f }));
    EXPECT_NEAR (view.low.load(), 0.7f, 1.0e-3f);
    EXPECT_NEAR (view.high.load(), 1.0f, 1.0e-3f) << "the high edge stops at the end";
    EXPECT_NEAR (pairValue (highEdge), 20000.0f, 0.5f);

    // The offset is now 0.1 from the press, applied to the edges as they stood at mouse-down, 0.3
    // and 0.7, so the band regains its width.
    view.mouseDrag (mouseEvent (view, { 0.6f * w, 10.0f }));
    EXPECT_NEAR (view.low.load(), 0.4f, 1.0e-3f);
    EXPECT_NEAR (view.high.load(), 0.8f, 1.0e-3f) << "both edges count from mouse-down";
    view.mouseUp (mouseEvent (view, { 0.6f * w, 10.0f }));

    // Nothing orders the edges: the low thumb may pass the high one.
    drag (view, { 0.4f, 0.95f });
    // The edges now sit at 0.4 and 0.8, so a press at 0.4 takes the low thumb and drags it to
    // 0.95, past the high one.
    EXPECT_GT (pairValue (lowEdge), pairValue (highEdge));
}

TEST_F (DoubleSliderTest, RightButtonIsLeftToTheContainer)
{
    auto slider = makeSlider();
    auto& view = *slider->view;
    RecordingDelegate delegate;
    slider->delegate = &delegate;

    const auto before = pairValue (lowEdge);
    // A right press on the view grabs and moves nothing. The container's own mouseDown then asks
    // the delegate once, with the low edge first.
    view.mouseDown (mouseEvent (view, { 5.0f, 10.0f }, true));
    EXPECT_EQ (view.grab, DoubleSliderView::grabNothing);
    EXPECT_FLOAT_EQ (pairValue (lowEdge), before);

    slider->mouseDown (mouseEvent (*slider, { 5.0f, 30.0f }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].caption, "LOW EDGE");
    EXPECT_EQ (delegate.requests[0][0].parameter, pair (lowEdge));
    EXPECT_EQ (delegate.requests[0][1].caption, "HIGH EDGE");
}

TEST_F (DoubleSliderTest, PaintsThreeRegionsThumbsAndWholeHertzReadouts)
{
    const juce::Colour below (0xff112233), band (0xff445566), above (0xff778899);
    auto slider = makeSlider ({ designValueOf (below.getARGB()), designValueOf (band.getARGB()), designValueOf (above.getARGB()) });
    auto& view = *slider->view;
    placeEdges (view, 0.25f, 0.75f);
    // 100.4 Hz moves the low thumb off 0.25 and shows that the label rounds to whole hertz.
    setPairValue (lowEdge, 100.4f);

    const auto w = view.getWidth();
    const auto xl = (int) (view.low.load() * (float) w);
    const auto xh = (int) (view.high.load() * (float) w);
    // Three pixels above the bottom lie in the region strip. The midpoint of each region is
    // checked against its colour, and the thumb at mid height against white.
    const auto y = view.getHeight() - 3;

    auto image = render (view);
    EXPECT_COLOUR_NEAR (image.getPixelAt (xl / 2, y), below);
    EXPECT_COLOUR_NEAR (image.getPixelAt ((xl + xh) / 2, y), band);
    EXPECT_COLOUR_NEAR (image.getPixelAt ((xh + w) / 2, y), above);
    EXPECT_COLOUR_NEAR (image.getPixelAt (xh, view.getHeight() / 2), juce::Colour (0xffffffff));
    EXPECT_EQ (view.lowLabel->getText(), "100 Hz");
    EXPECT_EQ (view.highLabel->getText(), juce::String (juce::roundToInt (pairValue (highEdge))) + " Hz");

    // After dimming and muting region 0, the first two regions are drawn at alpha 0x4c, while the
    // third keeps its full colour.
    slider->setDimmed (true);
    view.mutedRegions[0] = true;
    image = render (view);
    EXPECT_COLOUR_NEAR (image.getPixelAt (xl / 2, y), below.withAlpha ((juce::uint8) 0x4c));
    EXPECT_COLOUR_NEAR (image.getPixelAt ((xl + xh) / 2, y), band.withAlpha ((juce::uint8) 0x4c));
    EXPECT_COLOUR_NEAR (image.getPixelAt ((xh + w) / 2, y), above);
}

TEST_F (DoubleSliderTest, ShortColourListKeepsTheViewsOwnColours)
{
    auto slider = makeSlider ({ designValueOf (0xff112233) });
    // Only the first colour is given, so regions 1 and 2 keep the view's own defaults.
    EXPECT_EQ (slider->view->regionColours[0], juce::Colour (0xff112233));
    EXPECT_EQ (slider->view->regionColours[1], juce::Colour (0xff00b8f8));
    EXPECT_EQ (slider->view->regionColours[2], juce::Colour (0xffff6759));

    // The accent colour does not reach the view.
    slider->setAccentColour (juce::Colour (0xffffa600));
    EXPECT_EQ (slider->view->regionColours[1], juce::Colour (0xff00b8f8));
}
