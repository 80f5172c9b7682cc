/*
 * Draws one firefly wing by scaling a fixed outline from a 1000 × 1000 design box into the
 * component, mirroring wings 0 and 2. The wing is filled with a colour whose brightness pulses
 * with the wing's time. The container sets wingIndex, time, alternateColour and the bounds before
 * it paints.
 */
#include "periphery/animated/FireflyWing.h"

#include "lookandfeel/ColourRules.h"

#include <cmath>

namespace
{
juce::Path upperWingOutline()
{
    juce::Path p;
    p.startNewSubPath (0.0f, 410.6f);
    p.cubicTo (0.0f, 398.2f, 8.1f, 387.3f, 19.9f, 383.8f);
    p.cubicTo (117.5f, 354.4f, 543.5f, 226.5f, 624.5f, 211.7f);
    p.cubicTo (676.9f, 202.1f, 758.4f, 204.4f, 793.2f, 211.7f);
    p.cubicTo (839.3f, 221.4f, 880.7f, 247.3f, 911.1f, 271.5f);
    p.cubicTo (940.1f, 294.6f, 935.8f, 339.8f, 903.2f, 357.4f);
    p.cubicTo (832.4f, 395.5f, 703.0f, 455.4f, 532.5f, 492.8f);
    p.cubicTo (325.4f, 538.3f, 117.7f, 497.8f, 36.1f, 477.7f);
    p.cubicTo (14.9f, 472.5f, 0.0f, 453.5f, 0.0f, 431.6f);
    p.lineTo (0.0f, 410.6f);
    p.closeSubPath();
    return p;
}

juce::Path lowerWingOutline()
{
    juce::Path p;
    p.startNewSubPath (3.2f, 547.2f);
    p.cubicTo (1.6f, 531.4f, 16.0f, 518.6f, 31.5f, 522.0f);
    p.cubicTo (55.6f, 527.3f, 114.9f, 539.1f, 154.7f, 546.9f);
    p.cubicTo (180.6f, 552.0f, 206.7f, 555.6f, 233.1f, 557.5f);
    p.lineTo (591.3f, 584.3f);
    p.cubicTo (649.8f, 588.7f, 706.3f, 607.8f, 755.4f, 639.9f);
    p.lineTo (755.4f, 639.9f);
    p.cubicTo (801.0f, 669.7f, 790.7f, 739.2f, 738.4f, 754.5f);
    p.cubicTo (676.4f, 772.6f, 606.7f, 789.7f, 564.8f, 789.7f);
    p.cubicTo (476.2f, 789.7f, 218.8f, 806.4f, 129.2f, 778.2f);
    p.cubicTo (39.6f, 750.0f, 13.5f, 651.5f, 13.5f, 651.5f);
    p.lineTo (3.2f, 547.2f);
    p.closeSubPath();
    return p;
}
} // namespace

juce::Path FireflyWing::makeOutline (float w, float h) const
{
    // The upper wings (index 0, 1) take the first outline and the lower ones the second.
    auto outline = wingIndex < 2 ? upperWingOutline() : lowerWingOutline();
    // Maps design units to the bounds at 0.001 per unit, then shifts right by 1.5% of the width.
    auto transform = juce::AffineTransform::scale (w * 0.001f, h * 0.001f).translated (0.015f * w, 0.0f);

    if (wingIndex == 0 || wingIndex == 2)
        transform = transform.followedBy (juce::AffineTransform (-1.0f, 0.0f, w, 0.0f, 1.0f, 0.0f));

    outline.applyTransform (transform);
    return outline;
}

juce::Colour FireflyWing::getFillColour() const
{
    // Lower wings are white; upper ones take one of two colours chosen by alternateColour.
    const auto base = wingIndex >= 2 ? juce::Colours::white
                                     : juce::Colour (alternateColour ? 0xff54bd61 : 0xff00b8f8);
    // A negative or broken time would give no number; it draws as time 0.
    const auto t = std::isfinite (time) && time > 0.0f ? time : 0.0f;
    // The factor 1 / (2 − cos √t) runs from 1 at t = 0 down to 1/3 at √t = π (t ≈ 9.87) and back
    // up, so the pulses slow as time grows.
    return ColourRules::scaleChannels (base, 1.0f / (2.0f - std::cos (std::sqrt (t))));
}

void FireflyWing::paint (juce::Graphics& g)
{
    g.setColour (getFillColour());
    g.fillPath (makeOutline ((float) getWidth(), (float) getHeight()));
}
