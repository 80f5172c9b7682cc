/*
 * Paints linear and rotary sliders from cached paths. checkCache empties valuePath, curvePath and
 * livePath when the value or bounds differ from the last drawing, and each draw method rebuilds a
 * path only while it is empty. livePath is built together with valuePath, so it follows liveValue
 * only after the caches are cleared. A rotary slider with showCurve draws drawMiniCurve's path
 * instead of getValueText's text.
 */
#include "SliderLookAndFeel.h"

#include "ColourRules.h"
#include "SliderCurvePaths.h"
#include "metrics/DesignMetrics.h"

#include <Parameter.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
constexpr float pi = 3.1415927f;

juce::PathStrokeType miteredStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}
} // namespace

SliderLookAndFeel::~SliderLookAndFeel() = default;

void SliderLookAndFeel::clearCachedPaths()
{
    valuePath.clear();
    curvePath.clear();
    livePath.clear();
}

void SliderLookAndFeel::checkCache (float value, int x, int y, int width, int height)
{
    // The value is compared exactly, so any change rebuilds the paths. An unchanged value and size
    // reuse them, including a livePath built from an older liveValue.
    if (value == cachedValue && x == cachedX && y == cachedY && width == cachedWidth && height == cachedHeight)
        return;

    clearCachedPaths();
    cachedValue = value;
    cachedX = x;
    cachedY = y;
    cachedWidth = width;
    cachedHeight = height;
}

juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, slider.getWidth(), slider.getHeight() };
    return layout;
}

std::string SliderLookAndFeel::getValueText (juce::Slider& slider)
{
    const auto value = slider.getValue();

    // Precedence is textOverride, then choiceTexts, then the parameter.
    if (textOverride.isNotEmpty())
        return textOverride.toStdString();

    if (choiceTexts.empty())
    {
        if (parameter == nullptr)
            return {};

        // The parameter throws for a value outside its choice lists; paint shows no text instead.
        try
        {
            return parameter->valueToText ((float) value);
        }
        catch (const std::exception&)
        {
            return {};
        }
    }

    // A value outside the list (or NaN) shows no text rather than reading past it.
    if (! (value >= 0.0 && value < (double) choiceTexts.size()))
        return {};

    // The cast truncates, e.g. 2.7 with three entries shows entry 2, while 3.0 or −0.5 were turned
    // away above.
    return choiceTexts[(size_t) (int) value];
}

void SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    checkCache ((float) slider.getValue(), x, y, width, height);

    const auto vertical = style != juce::Slider::LinearHorizontal;
    const auto sw = getStrokeWidth();
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto drawsLiveValue = ! dimmed && showLiveValue;

    if (valuePath.isEmpty())
    {
        // A vertical bar fills from sliderPos down to the bottom. A centred horizontal bar spans
        // from the middle to sliderPos, on either side.
        if (vertical)
            valuePath.addRectangle (fx, sliderPos, fw, fh - (sliderPos - fy));
        else if (centredThumb)
            valuePath.addRectangle ((float) (x + width / 2), fy, sliderPos - (float) (x + width / 2), fh);
        else
            valuePath.addRectangle (fx, fy, sliderPos, fh);

        if (drawsLiveValue)
        {
            // The marker is a strip 10 % of the bar's thickness from sliderPos to the live
            // position. For example, height 100, sliderPos 40 and liveValue 0.3 give y 40 to 70.
            if (vertical)
                livePath.addRectangle (fx + (fw - 0.1f * fw) * 0.5f, sliderPos, 0.1f * fw, (1.0f - liveValue) * fh - sliderPos);
            else
                livePath.addRectangle (sliderPos, fy + (fh - 0.1f * fh) * 0.5f, fw * liveValue - sliderPos, 0.1f * fh);
        }
    }

    const auto top = dimmed ? accentColour.withAlpha ((juce::uint8) ColourRules::dimmedAlpha) : accentColour;
    const auto bottom = accentColour.withAlpha ((juce::uint8) (dimmed ? 0x1a : 0x99));
    // The gradient runs from the accent at mid-height to a translucent accent at the bottom, alpha
    // 0x99, or 0x1a when dimmed.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.5f * fh, bottom, 0.0f, fh, false));
    g.fillPath (valuePath);

    if (drawsLiveValue)
    {
        g.setColour (ColourRules::halveChannels (accentColour));
        g.fillPath (livePath);
    }

    const auto textColour = ColourRules::dimmedIf (juce::Colours::white, dimmed);
    g.setColour (textColour);
    g.drawRect (juce::Rectangle<float> (fx, fy, fw, fh), 0.5f * sw);

    // A centred-thumb slider ends without text. Only the horizontal style gets a thumb two strokes
    // wide and 70 % of the height.
    if (centredThumb)
    {
        if (! vertical)
        {
            const auto thumb = 2.0f * sw;
            g.setColour (juce::Colours::white);
            g.fillRoundedRectangle (sliderPos - 0.5f * thumb, fy + 0.15f * fh, thumb, 0.7f * fh, 0.4f * thumb);
        }
        return;
    }

    auto font = getAppFont();
    const auto standardHeight = vertical ? font.getHeight() : 2.0f * font.getHeight();
    font.setHeight (std::min (font.getHeight(), 0.45f * fw));
    const auto textHeight = font.getHeight();
    g.setFont (font);

    juce::Rectangle<int> area;
    if (vertical)
    {
        // While sliderPos is below the unshrunk font height (twice it when horizontal), the text
        // goes after the bar's edge, otherwise before it.
        const auto offset = standardHeight > sliderPos ? 0.0f : textHeight;
        area = { 0, (int) (sliderPos - offset), width, (int) textHeight };
    }
    else
    {
        const auto offset = standardHeight > sliderPos ? 0.0f : 2.0f * textHeight;
        area = { (int) (sliderPos - offset), y, (int) (2.0f * textHeight), height };
    }

    g.drawFittedText (getValueText (slider), area, juce::Justification::centred, 2, 0.0f);
}

void SliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    checkCache ((float) slider.getValue(), x, y, width, height);

    const auto cx = 0.5f * (float) width + (float) x;
    const auto cy = 0.5f * (float) height + (float) y;
    // Integer halves of the size, e.g. 61×80 gives radius 30.
    const auto outerRadius = (float) std::min (height / 2, width / 2);
    const auto range = rotaryEndAngle - rotaryStartAngle;
    const auto angle = rotaryStartAngle + sliderPos * range;
    const auto drawsLiveValue = ! dimmed && showLiveValue;
    const auto sw = getStrokeWidth();

    if (valuePath.isEmpty())
    {
        const auto r = outerRadius - getDoubleMargin();
        // The ring's gap is at the bottom with a dot inside it. Rotating by angle − π turns both
        // to point at the value.
        valuePath.addArc (cx - r, cy - r, 2.0f * r, 2.0f * r, -2.8274333f, 2.8274333f, true);
        const auto dot = 0.18f * r;
        valuePath.addEllipse (cx - 0.5f * dot, cy + r - 2.0f * dot, dot, dot);
        valuePath.applyTransform (juce::AffineTransform::rotation (angle - pi, cx, cy));

        if (drawsLiveValue)
        {
            const auto r2 = outerRadius - 0.4f * getDoubleMargin();
            const auto delta = liveValue - sliderPos;
            // The arc covers range × (liveValue − sliderPos) radians from 12 o'clock and is then
            // rotated by the value's angle. It therefore runs from the value to the live value, at
            // a radius inset by only 0.4 × the margin.
            livePath.addArc (cx - r2, cy - r2, 2.0f * r2, 2.0f * r2, range * std::min (0.0f, delta), range * std::max (0.0f, delta), true);
            livePath.applyTransform (juce::AffineTransform::rotation (angle, cx, cy));
        }
    }

    if (drawsLiveValue)
    {
        g.setColour (ColourRules::halveChannels (accentColour));
        g.strokePath (livePath, miteredStroke (0.8f * getDoubleMargin()));
    }

    g.setColour (ColourRules::dimmedIf (accentColour, dimmed));
    g.strokePath (valuePath, miteredStroke (sw));

    g.setColour (ColourRules::dimmedIf (juce::Colours::white, dimmed));
    auto font = getAppFont();
    font.setHeight (std::min (font.getHeight(), 0.4f * (float) height));
    g.setFont (font);

    // The curve is stroked in the white just set and replaces the value text.
    if (showCurve)
    {
        drawMiniCurve (g, x, y, width, height, slider);
        return;
    }

    const auto textHeight = font.getHeight();
    g.drawFittedText (getValueText (slider),
                      juce::Rectangle<int> ((int) (0.25f * (float) width), (int) (cy - 0.5f * textHeight), (int) (0.5f * (float) width), (int) textHeight),
                      juce::Justification::centred,
                      2,
                      0.0f);
}

void SliderLookAndFeel::drawMiniCurve (juce::Graphics& g, int x, int y, int width, int height, juce::Slider& slider)
{
    if (curvePath.isEmpty())
    {
        const auto value = (float) slider.getValue();

        // An unknown name leaves curvePath empty, so it is retried on every paint and nothing is
        // drawn.
        if (curveName == "doublefilter")
            curvePath = SliderCurvePaths::doubleFilter ((float) width, (float) height, value);
        else if (curveName == "shape")
            curvePath = SliderCurvePaths::bell (x, y, width, height, value);
        else if (curveName == "warmth")
            curvePath = SliderCurvePaths::saturation (x, y, width, height, value);
        else if (juce::String (curveName).startsWith ("waveform"))
        {
            const auto selection = SliderCurvePaths::parseWaveformName (curveName);
            drawWaveformShape (width, height, slider, selection.shapes, selection.dutyMode);
        }
    }

    if (! curvePath.isEmpty())
        g.strokePath (curvePath, miteredStroke (2.0f * getStrokeWidth()));
}

void SliderLookAndFeel::drawWaveformShape (int width, int height, juce::Slider& slider, std::vector<int> shapes, bool dutyMode)
{
    // An existing path is kept until the caches are cleared.
    if (! curvePath.isEmpty())
        return;

    curvePath = SliderCurvePaths::morphingWaveform ((float) width, (float) height, (float) slider.getValue(), shapes, dutyMode);
}
