/*
 * Paints the pill-shaped text buttons and the toggles of the switch containers from the flags and
 * colours set on the object. drawButtonBackground and drawButtonText paint a text button.
 * drawToggleButton fills or outlines a centred box, sets a colour, then hands off to
 * drawTextContent or drawGlyphContent. drawTextContent draws in whatever colour is current, so
 * that colour must be chosen first, while drawGlyphContent sets its own colours. The inherited
 * accentColour and dimmed are read on every paint.
 */
#include "ButtonLookAndFeel.h"

#include "ButtonGlyphs.h"
#include "ColourRules.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>

ButtonLookAndFeel::~ButtonLookAndFeel() = default;

void ButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    // The colour JUCE passes is ignored. A pressed button turns white and a hovered one is
    // lightened, e.g. accent 0xff00b8f8 at k 0.71428573 gives red 255 − 255×0.714 → 72, green 184
    // → 204 and blue 248 → 250.
    auto colour = accentColour;
    if (down)
        colour = juce::Colours::white;
    else if (highlighted)
        colour = ColourRules::towardsWhite (colour, 0.71428573f);

    const auto height = (float) button.getHeight();
    g.setColour (ColourRules::dimmedIf (colour, dimmed));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), height, 0.5f * height);
}

juce::Font ButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    auto font = getAppFont();
    if (largeFont)
        font.setHeight (0.9f * (float) buttonHeight);
    return font;
}

void ButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto height = button.getHeight();
    const auto font = getTextButtonFont (button, height);
    g.setFont (font);
    g.setColour (juce::Colour (0xff000000));

    const auto h = (float) height;
    // The fitting box is the font height clamped to 0.1–0.8 of the button and centred vertically,
    // e.g. height 30 keeps a 14 px font's 14 but cuts a 30 px font's box to 24.
    const auto textHeight = std::max (std::min (font.getHeight(), 0.8f * h), 0.1f * h);
    g.drawFittedText (button.getButtonText(),
                      0,
                      (int) (0.5 * (double) height - 0.5 * (double) textHeight),
                      button.getWidth(),
                      (int) textHeight,
                      juce::Justification::centred,
                      2,
                      0.0f);
}

void ButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto on = button.getToggleState();
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();

    auto stateColour = useCustomColours ? customColours[on ? 2 : 3] : accentColour;
    stateColour = ColourRules::dimmedIf (stateColour, dimmed);
    g.setColour (stateColour);

    auto boxWidth = w, boxHeight = h;
    // The box shrinks to a centred square of the shorter side, times 0.6 for power or 0.5 for
    // record (0.3 with both), e.g. 60×40 with powerGlyph gives a 24-pixel square at (18, 8).
    if (powerGlyph || recordGlyph || fitSquare)
    {
        auto side = std::min (w, h);
        if (powerGlyph)
            side *= 0.6f;
        if (recordGlyph)
            side *= 0.5f;
        boxWidth = boxHeight = side;
    }

    const juce::Rectangle<float> box (0.5f * (w - boxWidth), 0.5f * (h - boxHeight), boxWidth, boxHeight);

    // Power and record glyphs get no box fill, gradient or outline.
    if (! powerGlyph && ! recordGlyph)
    {
        if (on)
        {
            g.fillRect (box);
            g.setColour (useCustomColours ? customColours[0] : juce::Colour (0xff000000));
        }
        else
        {
            if (drawGradient)
            {
                // The off fill's gradient always comes from customColours[3].
                const auto base = customColours[3];
                // The off gradient runs from customColours[3] scaled to 0.4 at the top to that
                // colour at the bottom, both at alpha 0x33.
                const auto top = ColourRules::scaleChannels (base, 0.4f).withAlpha ((juce::uint8) 0x33);
                g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, base.withAlpha ((juce::uint8) 0x33), 0.0f, h, false));
                g.fillRect (box);
            }

            if (drawOutline)
                g.drawRect (box, getHalfStrokeWidth());

            if (useCustomColours)
                g.setColour (customColours[1]);
        }
    }

    if (drawGlyph)
        drawGlyphContent (g, button, box);
    else
        drawTextContent (g, button);
}

void ButtonLookAndFeel::drawTextContent (juce::Graphics& g, juce::ToggleButton& button)
{
    const auto on = button.getToggleState();
    const auto w = button.getWidth();
    const auto h = (float) button.getHeight();

    auto text = button.getButtonText();
    if (text.isEmpty())
        text = on ? onText : offText;

    // juce::String counts characters (code points), so a cut never splits one.
    if (maxTextLength > 0 && text.length() > maxTextLength)
        text = text.substring (0, maxTextLength);

    auto font = getAppFont();
    // The box height is the app font clamped to 0.1–0.9 of the button; largeFont then sets the
    // font to 0.6 × height without changing the box, e.g. height 20 and a 14 px font give a 14 px
    // box and a 12 px font.
    const auto textHeight = std::max (std::min (font.getHeight(), 0.9f * h), 0.1f * h);
    font.setHeight (largeFont ? 0.6f * h : textHeight);
    g.setFont (font);

    g.drawFittedText (text, 0, (int) (0.5f * h - 0.5f * textHeight), w, (int) textHeight, juce::Justification::centred, 2, 0.0f);
}

void ButtonLookAndFeel::drawGlyphContent (juce::Graphics& g, juce::ToggleButton& button, juce::Rectangle<float> box)
{
    const auto sw = getStrokeWidth();
    juce::PathStrokeType stroke (sw, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    juce::Path glyph;

    g.setColour (dimmed ? juce::Colour (0x66ffffff) : juce::Colour (0xffffffff));

    if (powerGlyph)
    {
        // The off state is always shown at alpha 0x66, whatever the dimmed state.
        g.setColour (button.getToggleState() ? accentColour : accentColour.withAlpha ((juce::uint8) ColourRules::dimmedAlpha));
        // The power symbol is a line from the box centre up to its top edge plus an arc of half
        // the box size that stays open around the top, stroked thicker and rounded.
        stroke = juce::PathStrokeType (1.5f * sw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        const auto centre = box.getCentre();
        glyph.startNewSubPath (centre);
        glyph.lineTo (centre.x, box.getY());
        glyph.addCentredArc (centre.x, centre.y, 0.5f * box.getWidth(), 0.5f * box.getHeight(), 0.0f, 0.62831855f, 5.6548667f, true);
    }
    else if (recordGlyph)
    {
        g.setColour (juce::Colour (0xffeee2df));
        // The ring sits 4 stroke widths outside the box. On shows a red rounded square of 60 % of
        // the box, off a red circle. Neither adds to the path, so nothing is stroked afterwards.
        g.drawEllipse (box.expanded (4.0f * sw), 3.0f * sw);

        g.setColour (juce::Colour (0xffff0000));
        if (button.getToggleState())
            g.fillRoundedRectangle (box.getX() + 0.2f * box.getWidth(), box.getY() + 0.2f * box.getHeight(), 0.6f * box.getWidth(), 0.6f * box.getHeight(), 3.0f * sw);
        else
            g.fillEllipse (box);
    }
    else
    {
        // Named glyphs are measured from the button's top-left corner, the box's size only.
        ButtonGlyphs::addNamedGlyph (g, button.getButtonText(), box.getWidth(), box.getHeight(), sw, glyph);
    }

    if (! glyph.isEmpty())
        g.strokePath (glyph, stroke);
}
