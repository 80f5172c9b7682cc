/*
 * Tests the phaser view, built with the filter frequency (20 Hz .. 20 kHz) as its swept parameter
 * over a 381-pixel width. Frequencies map to horizontal positions on a note scale spanning notes
 * 13 to 138, while a horizontal drag moves the swept value by 127 semitones per width. The tests
 * check positions and clamping, and drag steps, snapping and the right-button case. They also
 * check the start note when no parameter is set, and that one notch band is drawn per row at the
 * row's centre note and fades with bandAlpha.
 */
#include "periphery/phaser/PhaserViewContainer.h"
#include "../../lookandfeel/PaintTestSupport.h"
#include "../../support/ControlTestFixture.h"

#include <cmath>

namespace
{
class PhaserViewContainerTest : public ControlTest
{
protected:
    std::unique_ptr<PhaserViewContainer> makePhaser()
    {
        // The input filter's frequency (20 Hz .. 20 kHz) stands in for the swept frequency.
        auto phaser = std::make_unique<PhaserViewContainer> (parameters.roomSize, parameters.filterFrequency, "Phaser");
        phaser->attach (state);
        phaser->setBounds (0, 0, 381, 120); // 3 pixels per semitone
        return phaser;
    }

    // The drag starts at x = 100 and moves by a fraction of the width. 12 / 127 of the width is
    // one octave.
    void dragBy (PhaserViewContainer& phaser, float fractionOfWidth)
    {
        const auto y = 60.0f;
        phaser.mouseDown (mouseEvent (phaser, { 100.0f, y }));
        phaser.mouseDrag (mouseEvent (phaser, { 100.0f + fractionOfWidth * (float) phaser.getWidth(), y }));
        phaser.mouseUp (mouseEvent (phaser, { 100.0f + fractionOfWidth * (float) phaser.getWidth(), y }));
    }
};
} // namespace

TEST_F (PhaserViewContainerTest, GridLinesSitOnTheNoteScaleBetweenNotes13And138)
{
    auto phaser = makePhaser();
    // Worked: 20 Hz is about note 15.49 on the scale where 440 Hz is note 69, and (15.49 - 13) /
    // 125 ≈ 0.0199. 5 Hz and 40 kHz lie outside the scale and clamp to 0 and 1.
    const std::pair<float, float> cases[] = { { 20.0f, 0.0199f }, { 100.0f, 0.2428f }, { 1000.0f, 0.5621f }, { 10000.0f, 0.8814f }, { 20000.0f, 0.9774f }, { 5.0f, 0.0f }, { 40000.0f, 1.0f } };

    for (const auto& [frequency, position] : cases)
        EXPECT_NEAR (phaser->positionOfFrequency (frequency), position, 1.0e-3f) << frequency << " Hz";

    EXPECT_EQ (phaser->minorLines.size(), 22u);
}

TEST_F (PhaserViewContainerTest, HorizontalDragSweepsTheFrequency127SemitonesPerWidth)
{
    auto phaser = makePhaser();
    setPlainValue (parameters.filterFrequency, 100.0f);

    // Twelve semitones double 100 Hz to 200 Hz. The next 24 down halve it twice, to 50 Hz, and a
    // drag of two widths (254 semitones) snaps to the 20 kHz top of the range.
    dragBy (*phaser, 12.0f / 127.0f);
    EXPECT_NEAR (plainValue (parameters.filterFrequency), 200.0f, 0.5f) << "one octave";

    dragBy (*phaser, -24.0f / 127.0f);
    EXPECT_NEAR (plainValue (parameters.filterFrequency), 50.0f, 0.2f);

    dragBy (*phaser, 2.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.filterFrequency), 20000.0f) << "snapped to the range";

    // A right click neither edits nor opens anything.
    RecordingDelegate recorder;
    phaser->delegate = &recorder;
    // The right-button drag leaves the frequency at 20 kHz.
    phaser->mouseDown (mouseEvent (*phaser, { 10.0f, 10.0f }, true));
    phaser->mouseDrag (mouseEvent (*phaser, { 300.0f, 10.0f }, true));
    EXPECT_FLOAT_EQ (plainValue (parameters.filterFrequency), 20000.0f);
}

TEST_F (PhaserViewContainerTest, DragFromZeroHertzStartsFarBelowTheScale)
{
    auto phaser = makePhaser();
    auto* frequency = state.getParameter (parameters.filterFrequency->parameterID);
    // The parameter is cleared only for the press, so the start note comes from plain value 0. It
    // is set again before the drag so that the drag has something to write.
    phaser->sweptParameter = nullptr;

    // Without the parameter (plain value 0) the start note is -1500, so small drags stay at 0 Hz.
    phaser->mouseDown (mouseEvent (*phaser, { 100.0f, 60.0f }));
    EXPECT_FLOAT_EQ (phaser->startNote, -1500.0f);
    phaser->sweptParameter = frequency;
    // 200 pixels is about 66.7 semitones, still far below the scale from note -1500. The result is
    // clamped to the 20 Hz start of the range.
    phaser->mouseDrag (mouseEvent (*phaser, { 300.0f, 60.0f }));
    EXPECT_FLOAT_EQ (plainValue (parameters.filterFrequency), 20.0f) << "0 Hz snapped to the range's start";
}

TEST_F (PhaserViewContainerTest, OneNotchPerRowSitsAtTheRowsCentreNote)
{
    auto phaser = makePhaser();
    const auto w = phaser->getWidth();
    // A band pixel is almost opaque and clearly coloured, which the grey background and grid do
    // not satisfy.
    const auto hasBand = [] (juce::Colour c)
    { return c.getAlpha() > 200 && c.getSaturation() > 0.4f; };

    const auto bare = PaintTestSupport::paintComponent (*phaser);
    EXPECT_EQ (PaintTestSupport::countPixels (bare, hasBand), 0) << "no band inputs, no bands";

    const float notes[] = { 69.0f, 100.0f };
    const float depths[] = { 24.0f, 24.0f };
    // Notes and depths point at the test's local arrays, one entry per row. The top row is sampled
    // at y = 35 and the bottom row at y = 85.
    phaser->centreNotes = notes;
    phaser->depths = depths;
    const auto banded = PaintTestSupport::paintComponent (*phaser);

    // Converts a note to its column on the 13..138 scale. For example, note 69 gives (56 / 125) *
    // 381 ≈ 170.
    const auto xOf = [&] (float note)
    { return (int) ((note - 13.0f) / 125.0f * (float) w); };
    EXPECT_TRUE (hasBand (banded.getPixelAt (xOf (69.0f), 35))) << "top row at note 69";
    EXPECT_FALSE (hasBand (banded.getPixelAt (xOf (69.0f), 85))) << "bottom row elsewhere";
    EXPECT_TRUE (hasBand (banded.getPixelAt (xOf (100.0f), 85))) << "bottom row at note 100";

    // With bandAlpha at 0 the bands vanish, even though notes and depths are still set.
    phaser->bandAlpha = 0.0f;
    EXPECT_EQ (PaintTestSupport::countPixels (PaintTestSupport::paintComponent (*phaser), hasBand), 0);
}
