#include "../../support/ControlTestFixture.h"

#include "periphery/waveshaper/ShaperFunctions.h"
#include "periphery/waveshaper/WaveshaperViewContainer.h"

#include <cmath>

namespace
{
struct ShapeCase
{
    int shape;
    float x;
    float drive;
    float expected;
};

class WaveshaperWindowTest : public ControlTest
{
protected:
    WaveshaperWindowTest()
    {
        container.setBounds (0, 0, 320, 240);
        container.attach (state);
    }

    WaveshaperWindow& window() { return *container.window; }

    WaveshaperViewContainer container { parameters.roomSize, "Shaper", parameters.shifterFrequency, parameters.roomSize };
};
} // namespace

TEST (ShaperFunctionsTest, ShapesLimitOrRunOnOutsideTheUnitRange)
{
    const ShapeCase cases[] = {
        { 0, 1.5f, 1.0f, 1.0f }, // flat above 1
        { 0, -1.5f, 1.0f, -1.0f }, // flat below -1
        { 0, 0.5f, 1.0f, 0.5f },
        { 1, 1.0f, 1.0f, 1.0f },
        { 2, 1.0f, 0.0f, 1.0f }, // drive 0: k = 0.5, still 1 at x = 1
        { 2, 0.5f, 0.0f, std::tanh (0.25f) / std::tanh (0.5f) },
        { 2, 1.6f, 0.0f, std::tanh (0.8f) / std::tanh (0.5f) }, // not limited
        { 5, -1.2f, 1.0f, 1.0f }, // even shapes go to 1 on both sides
        { 5, 0.0f, 1.0f, -1.0f },
        { 7, 1.3f, 1.0f, 1.0f },
        { 8, -1.3f, 1.0f, -1.0f },
        { 10, -0.25f, 1.0f, -0.70710678f }, // signed power 0.25
        { 9, 0.0f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ShaperFunctions::shape (c.shape, c.x, c.drive, 0), c.expected, 1.0e-5f) << "shape " << c.shape << " at " << c.x;

    EXPECT_TRUE (ShaperFunctions::hasRipple (9));
    EXPECT_FALSE (ShaperFunctions::hasRipple (10));
    EXPECT_FLOAT_EQ (ShaperFunctions::addRipple (0.5f, 0.0f, 1.0f), 0.5f);
}

TEST_F (WaveshaperWindowTest, DragUpwardsByAThirdOfTheHalfSpanRaisesTheVerticalParameterByOneHundred)
{
    setPlainValue (parameters.shifterFrequency, -50.0f);
    setPlainValue (parameters.roomSize, 20.0f);
    auto& view = window();
    const auto h = (float) view.getHeight();
    const auto w = (float) view.getWidth();

    view.mouseDown (mouseEvent (view, { 40.0f, 200.0f }));
    view.mouseDrag (mouseEvent (view, { 40.0f + w / 1.6f * 0.1f, 200.0f - h / 3.2f }));

    // Mouse positions are whole pixels: within one pixel's worth of the exact values.
    EXPECT_NEAR (plainValue (parameters.shifterFrequency), 50.0f, 3.2f / h * 100.0f);
    EXPECT_NEAR (plainValue (parameters.roomSize), 20.1f, 1.6f / w);
}

TEST_F (WaveshaperWindowTest, WithoutBothParametersTheMouseEditsNothingAndNoOffsetLineIsDrawn)
{
    WaveshaperViewContainer alone (parameters.roomSize, "Shaper");
    alone.setBounds (0, 0, 320, 240);
    alone.attach (state);
    setPlainValue (parameters.roomSize, 30.0f);

    alone.window->mouseDown (mouseEvent (*alone.window, { 10.0f, 100.0f }));
    alone.window->mouseDrag (mouseEvent (*alone.window, { 90.0f, 10.0f }));
    EXPECT_FLOAT_EQ (plainValue (parameters.roomSize), 30.0f);

    // The offset line runs across the centre only while a vertical parameter is bound;
    // sample a spot between the grid lines.
    const auto withLine = render (window());
    const auto withoutLine = render (*alone.window);
    const auto y = window().getHeight() / 2;
    const auto x = window().getWidth() / 2 - 30;
    // The line may straddle two pixel rows: take the brighter.
    const auto brightest = [x, y] (const juce::Image& image)
    { return std::max (image.getPixelAt (x, y - 1).getGreen(), image.getPixelAt (x, y).getGreen()); };
    EXPECT_GE (brightest (withLine), 0xc0);
    EXPECT_LT (brightest (withoutLine), 0x90);
}

TEST_F (WaveshaperWindowTest, CurveFollowsAccentAndDimmingAndEndsAtTheUnitCorners)
{
    container.setAccentColour (juce::Colour (0xffff0000));
    container.setDimmed (true);
    EXPECT_EQ (window().curveColour, juce::Colour (0xffff0000));
    EXPECT_TRUE (window().curveDimmed);

    const auto w = (float) window().getWidth();
    const auto h = (float) window().getHeight();
    const auto curve = window().makeCurvePath (w, h);
    const auto bounds = curve.getBounds();
    // Shape 0 stays flat at the unit lines outside ±1: the curve spans the grid's unit rows.
    EXPECT_NEAR (bounds.getY(), h / 2.0f - h / 3.2f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), h / 2.0f + h / 3.2f, 0.01f);
    EXPECT_NEAR (bounds.getWidth(), w, 0.01f);
}
