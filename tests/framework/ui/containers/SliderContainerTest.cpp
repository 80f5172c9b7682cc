/*
 * Tests the slider and knob containers, which bind a slider to a parameter of the fixture's state
 * on attach and read live values on refresh. Changes travel both ways: host writes, also from
 * another thread, must reach the slider, and a drag must write the parameter as one undo step.
 * Live values and modulation flags go to the look-and-feel, whose cached paths are cleared
 * whenever a repaint is due. A knob may also show an event indicator that takes each event out of
 * its slot and then fades, and the last tests cover layout, colour, dimming and unbound
 * parameters.
 */
#include "containers/SliderContainer.h"
#include "../support/ControlTestFixture.h"
#include "containers/KnobContainer.h"

#include <cmath>
#include <thread>

namespace
{
class SliderContainerTest : public ControlTest
{
protected:
    /** A container laid out and painted once, so the look-and-feel holds cached paths. */
    template <typename Container>
    std::unique_ptr<Container> makeAttached (Parameter* p, juce::Rectangle<int> bounds = { 0, 0, 60, 200 })
    {
        auto container = std::make_unique<Container> (p, "Caption", std::vector<std::string>());
        container->attach (state);
        container->setBounds (bounds);
        // Painting once builds the look-and-feel's paths, so pathsCleared stays false until a
        // later refresh invalidates them.
        render (*container);
        return container;
    }

    /** Whether the last refresh invalidated the drawing (the paths are rebuilt on the next paint). */
    static bool pathsCleared (const SliderContainer& container) { return container.lookAndFeel.valuePath.isEmpty(); }
};
} // namespace

TEST_F (SliderContainerTest, HostChangeFromAnotherThreadReachesTheSlider)
{
    auto container = makeAttached<SliderContainer> (parameters.roomSize);
    EXPECT_DOUBLE_EQ (container->slider->getValue(), 50.0);

    std::thread host ([this]
                      { setPlainValue (parameters.roomSize, 80.0f); });
    host.join();
    // The slider is checked only after the host thread has finished and the message loop has run,
    // so the change is expected to arrive through that loop.
    pumpMessages();

    EXPECT_NEAR (container->slider->getValue(), 80.0, 1.0e-3);
}

TEST_F (SliderContainerTest, DragWritesTheParameterAndOneUndoRestoresIt)
{
    auto container = makeAttached<SliderContainer> (parameters.roomSize);
    auto& slider = *container->slider;
    // Grabbing one pixel below the top edge and dragging two pixels down still leaves the value
    // above 90, far from its starting 50.
    const auto top = juce::Point<float> ((float) slider.getWidth() / 2.0f, 1.0f);

    slider.mouseDown (mouseEvent (slider, top));
    slider.mouseDrag (mouseEvent (slider, top.translated (0.0f, 2.0f)));
    slider.mouseUp (mouseEvent (slider, top.translated (0.0f, 2.0f)));
    EXPECT_GT (plainValue (parameters.roomSize), 90.0f);

    // The undo step is checked only after the state has been flushed to its tree.
    flushToTree();
    ASSERT_TRUE (undoManager.canUndo());
    undoManager.undo();
    EXPECT_NEAR (plainValue (parameters.roomSize), 50.0f, 1.0e-3f);
    EXPECT_NEAR (slider.getValue(), 50.0, 1.0e-3);
}

TEST_F (SliderContainerTest, RightClickOpensTheControlEditorWithoutMovingTheSlider)
{
    auto container = makeAttached<SliderContainer> (parameters.roomSize);
    RecordingDelegate delegate;
    container->delegate = &delegate;
    auto& slider = *container->slider;

    const auto event = mouseEvent (slider, { 5.0f, 2.0f }, true);
    slider.mouseDown (event);
    // The right click reaches the slider and then the container; neither may move the value.
    container->mouseDown (event.getEventRelativeTo (container.get()));

    EXPECT_NEAR (plainValue (parameters.roomSize), 50.0f, 1.0e-3f);
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].parameter, parameters.roomSize);
}

TEST_F (SliderContainerTest, LiveValueIsPolledAndRepaintsOnlyWhenItChanges)
{
    // Index 5 is the slot the room-size container reads; its modulation flag is set as well.
    processor.hasLive[5] = true;
    processor.live[5][0] = 0.25f;
    processor.modulation[5] = true;
    auto container = makeAttached<SliderContainer> (parameters.roomSize);
    EXPECT_TRUE (container->polled);

    container->refresh();
    EXPECT_TRUE (pathsCleared (*container));
    EXPECT_FLOAT_EQ (container->lookAndFeel.liveValue, 0.25f);
    EXPECT_TRUE (container->lookAndFeel.showLiveValue);

    // Painting rebuilds the paths, so the next refresh is judged on its own.
    render (*container);
    container->refresh();
    EXPECT_FALSE (pathsCleared (*container)) << "an unchanged live value must not redraw";

    processor.live[5][0] = std::nanf ("");
    // Two ticks in a row show that a NaN value, which never equals itself, counts as a change each
    // time.
    for (int tick = 0; tick < 2; ++tick)
    {
        render (*container);
        container->refresh();
        EXPECT_TRUE (pathsCleared (*container)) << "a NaN live value redraws on every tick";
    }
}

TEST_F (SliderContainerTest, WithoutLiveValueTheContainerIsNotPolled)
{
    auto container = makeAttached<SliderContainer> (parameters.roomSize);
    EXPECT_FALSE (container->polled);
    container->refresh();
    EXPECT_FALSE (pathsCleared (*container));
}

TEST_F (SliderContainerTest, InactiveSliderFreezesItsMarkerButTheIndicatorStillFlashes)
{
    processor.hasLive[5] = true;
    processor.hasLive[20] = true;
    KnobContainer knob (parameters.roomSize, "Room Size", {});
    knob.indicator = parameters.event;
    knob.attach (state);
    knob.setBounds (0, 0, 80, 100);
    // While inactive the marker stays at its initial 0 even though the live value is 0.7.
    knob.active = false;

    processor.live[5][0] = 0.7f;
    processor.live[20][0] = 1.0f;
    knob.refresh();
    EXPECT_FLOAT_EQ (knob.lookAndFeel.liveValue, 0.0f);
    EXPECT_FLOAT_EQ (knob.indicatorLevel, 1.0f);
}

TEST_F (SliderContainerTest, IndicatorTakesEventsAndFades)
{
    processor.hasLive[20] = true;
    KnobContainer knob (parameters.roomSize, "Room Size", {});
    knob.indicator = parameters.event;
    knob.attach (state);

    processor.live[20][0] = 1.0f;
    knob.refresh();
    EXPECT_FLOAT_EQ (knob.indicatorLevel, 1.0f);
    // Reading the event writes 0 back into the slot, so the same event is not counted twice.
    EXPECT_EQ (processor.live[20][0], 0.0f) << "the event is taken";

    // The level falls on each further refresh and reaches 0 on the seventh, where it stays.
    const float expected[] = { 0.96f, 0.8898f, 0.7752f, 0.6083f, 0.3953f, 0.1602f, 0.0f, 0.0f };
    for (auto level : expected)
    {
        knob.refresh();
        EXPECT_NEAR (knob.indicatorLevel, level, 1.0e-3f);
    }

    // A new event of 0.5 replaces the faded level directly and is taken out of the slot the same
    // way.
    processor.live[20][0] = 0.5f;
    knob.refresh();
    EXPECT_FLOAT_EQ (knob.indicatorLevel, 0.5f);
    EXPECT_EQ (processor.live[20][0], 0.0f);
}

TEST_F (SliderContainerTest, IndicatorDotIsAlwaysVisibleAndFlashesToFull)
{
    processor.hasLive[20] = true;
    KnobContainer knob (parameters.roomSize, "Room Size", {});
    knob.indicator = parameters.event;
    knob.attach (state);
    knob.setBounds (0, 0, 100, 130);

    const auto bounds = knob.slider->getBounds();
    // The dot's radius is the smaller half-side of the slider minus two margins, and its size is
    // 0.24 of that radius.
    const auto radius = (float) std::min (bounds.getWidth() / 2, bounds.getHeight() / 2) - 2.0f * getMargin();
    const auto size = 0.24f * radius;
    // The dot sits at the top-right corner of the knob's square, inset by half its size so it
    // stays inside.
    const auto centre = juce::Point<float> ((float) (bounds.getX() + bounds.getWidth() / 2) + radius - size / 2.0f,
                                            (float) (bounds.getY() + bounds.getHeight() / 2) - radius + size / 2.0f);

    juce::Image image (juce::Image::ARGB, 100, 130, true);
    {
        juce::Graphics g (image);
        knob.paint (g);
    }
    // With no event the dot still shows, at an alpha of 102.
    EXPECT_EQ (image.getPixelAt ((int) centre.x, (int) centre.y).getAlpha(), 102);

    processor.live[20][0] = 1.0f;
    knob.refresh();
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        knob.paint (g);
    }
    // After an event of 1 the dot is the full accent colour.
    EXPECT_EQ (image.getPixelAt ((int) centre.x, (int) centre.y), knob.accentColour);
}

TEST_F (SliderContainerTest, KnobFillsTheAreaBelowTheCaptionAndFaderKeepsMargins)
{
    auto knob = makeAttached<KnobContainer> (parameters.roomSize, { 0, 0, 80, 120 });
    const auto caption = (int) knob->captionHeight;
    // A knob keeps no margins: full width, from the caption's bottom to the component's bottom.
    EXPECT_EQ (knob->slider->getBounds(), juce::Rectangle<int> (0, caption, 80, (int) (120.0f - knob->captionHeight)));

    auto fader = makeAttached<SliderContainer> (parameters.inputGain, { 0, 0, 80, 120 });
    const auto margin = getMargin();
    const auto w = (int) (80.0f - 2.0f * margin);
    // The height truncates 120 minus 4 margins to an int before the caption height is taken off,
    // matching how the fader rounds.
    const auto h = (int) ((float) (int) (120.0f - 4.0f * margin) - fader->captionHeight);
    // The fader is centred horizontally and starts 2 margins below the caption.
    EXPECT_EQ (fader->slider->getBounds(), juce::Rectangle<int> ((80 - w) / 2, (int) (fader->captionHeight + 2.0f * margin), w, h));
}

TEST_F (SliderContainerTest, ColourAndDimmingReachTheLookAndFeel)
{
    SliderContainer container (parameters.roomSize, "Room Size", { "A", "B" });
    EXPECT_EQ (container.lookAndFeel.choiceTexts, (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ (container.lookAndFeel.parameter, parameters.roomSize);

    container.setAccentColour (juce::Colour (0xff54bd61));
    container.setDimmed (true);
    EXPECT_EQ (container.lookAndFeel.accentColour, juce::Colour (0xff54bd61));
    EXPECT_TRUE (container.lookAndFeel.dimmed);
    // Dimming only marks the caption colour as pending; it is applied on a later tick.
    EXPECT_TRUE (container.captionColourPending);

    // The ducker meter is display-only, so the look-and-feel is left with no parameter.
    container.setParameter (parameters.duckerMeter);
    EXPECT_EQ (container.lookAndFeel.parameter, nullptr);
}

TEST_F (SliderContainerTest, UnknownParameterLeavesTheSliderUnbound)
{
    Parameter stray (7, "NotInTheState", makeParameterSpec (0.0f, 1.0f, 0), 0.0f);
    SliderContainer container (&stray, "Stray", {});
    container.attach (state);
    // A parameter missing from the state gives no attachment.
    EXPECT_EQ (container.sliderAttachment, nullptr);

    SliderContainer withoutParameter (nullptr, "None", {});
    withoutParameter.attach (state);
    withoutParameter.refresh();
    EXPECT_EQ (withoutParameter.sliderAttachment, nullptr);
}
