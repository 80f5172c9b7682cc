/*
 * Turns a glyph name into drawing. addNamedGlyph builds a GlyphArea for the box, then picks a
 * builder by string comparison. Builders add strokes to the caller's path through GlyphArea
 * coordinates and fill dots or arrow heads straight onto the Graphics. The caller strokes the
 * lines only after return, so filled parts end up beneath them. An unknown name leaves both the
 * path and the Graphics untouched.
 */
#include "ButtonGlyphs.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace ButtonGlyphs
{
namespace
{
    /** Maps glyph coordinates (u right, v up, both 0..1) into the glyph area. */
    struct GlyphArea
    {
        float left, right, top, bottom, width, height;

        // The glyph area is the middle 70% of the width and 50% of the height. For example, a
        // 40x20 box gives left 6, right 34, top 5 and bottom 15.
        GlyphArea (float boxWidth, float boxHeight)
            : left (0.15f * boxWidth), right (0.85f * boxWidth), top (0.25f * boxHeight), bottom (0.75f * boxHeight), width (0.7f * boxWidth), height (0.5f * boxHeight)
        {
        }

        // v is flipped so that 1 lands on top; in that box at (0.5, 0.5) is (20, 10). Values
        // outside 0..1 map outside the area.
        juce::Point<float> at (float u, float v) const { return { left + u * width, bottom - v * height }; }
    };

    void addPolyline (juce::Path& path, const GlyphArea& area, std::initializer_list<juce::Point<float>> points)
    {
        // The first point starts a new subpath, so each call draws a separate stroke that never
        // joins the previous one.
        auto first = true;
        for (auto p : points)
        {
            const auto mapped = area.at (p.x, p.y);
            if (first)
                path.startNewSubPath (mapped);
            else
                path.lineTo (mapped);
            first = false;
        }
    }

    void addCubic (juce::Path& path, const GlyphArea& area, juce::Point<float> c1, juce::Point<float> c2, juce::Point<float> end)
    {
        // Continues from the path's current point, so a subpath must already be started.
        path.cubicTo (area.at (c1.x, c1.y), area.at (c2.x, c2.y), area.at (end.x, end.y));
    }

    void fillDot (juce::Graphics& g, juce::Point<float> centre, float radius)
    {
        g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    }

    void fillTriangle (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
    {
        juce::Path triangle;
        triangle.addTriangle (a, b, c);
        g.fillPath (triangle);
    }

    void addSine (juce::Path& path, const GlyphArea& area)
    {
        path.startNewSubPath (area.at (0.0f, 0.5f));
        for (int i = 0; i < 200; ++i)
        {
            // The last of the 200 steps reaches an argument of about 6.33, roughly one period, and
            // ends at u 0.995 rather than 1.
            const auto v = 0.5f + 0.5f * (float) std::sin ((double) i / (200.0 * 0.1570796326795));
            path.lineTo (area.at ((float) i / 200.0f, v));
        }
    }

    void addRandomSteps (juce::Path& path, const GlyphArea& area)
    {
        // Per-mille heights of the six steps, scaled by the area height.
        static constexpr std::array<int, 6> levels { 400, 753, 104, 333, 912, 543 };
        path.startNewSubPath (area.at (0.0f, 0.5f));

        // Whole pixels, as a sample-and-hold staircase.
        const auto span = (int) (area.top - area.bottom);
        for (int k = 0; k < 6; ++k)
        {
            // span is negative because top lies above bottom, so a larger level raises the step.
            // For example, span -20 and level 400 give bottom minus 8. Integer division truncates
            // toward zero.
            const auto y = area.bottom + (float) (span * levels[(size_t) k] / 1000);
            // Each step covers one sixth of the area width, with its ends truncated to whole
            // pixels.
            const auto x1 = (int) (area.left + (float) k * area.width / 6.0f);
            const auto x2 = (int) (area.left + (float) (k + 1) * area.width / 6.0f);
            path.lineTo ((float) x1, y);
            path.lineTo ((float) x2, y);
        }
    }

    void addSerial (juce::Graphics& g, juce::Path& path, const GlyphArea& area)
    {
        // A trunk runs from the right edge to the middle, then four branches fan out to the left
        // edge at eighth, three-eighth, five-eighth and seven-eighth heights.
        addPolyline (path, area, { { 1.0f, 0.5f }, { 0.5f, 0.5f } });
        for (auto v : { 0.125f, 0.375f, 0.625f, 0.875f })
            addPolyline (path, area, { { 0.5f, 0.5f }, { 0.25f, v }, { 0.0f, v } });
        // The dot sits on the trunk, with a radius of a tenth of the area width.
        fillDot (g, area.at (0.75f, 0.5f), area.width / 10.0f);
    }

    void addParallel2 (juce::Graphics& g, juce::Path& path, const GlyphArea& area)
    {
        addPolyline (path, area, { { 1.0f, 0.5f }, { 0.75f, 0.5f } });
        for (auto v : { 0.25f, 0.75f })
        {
            addPolyline (path, area, { { 0.75f, 0.5f }, { 0.5f, v }, { 0.25f, v } });
            // Each of the two branches splits again into two legs, an eighth above and an eighth
            // below it.
            addPolyline (path, area, { { 0.25f, v }, { 1.0f / 6.0f, v - 0.125f }, { 0.0f, v - 0.125f } });
            addPolyline (path, area, { { 0.25f, v }, { 1.0f / 6.0f, v + 0.125f }, { 0.0f, v + 0.125f } });
            fillDot (g, area.at (0.5f, v), area.width / 10.0f);
        }
    }

    void addParallel4 (juce::Graphics& g, juce::Path& path, const GlyphArea& area)
    {
        addPolyline (path, area, { { 1.0f, 0.5f }, { 0.75f, 0.5f } });
        for (auto v : { 0.125f, 0.375f, 0.625f, 0.875f })
        {
            addPolyline (path, area, { { 0.75f, 0.5f }, { 0.5f, v }, { 0.0f, v } });
            // The dots sit on the four branches at u 0.25, not on the trunk.
            fillDot (g, area.at (0.25f, v), area.width / 10.0f);
        }
    }

    void addArrows (juce::Graphics& g, juce::Path& path, const GlyphArea& area, const juce::String& name, float boxHeight, float sw)
    {
        // a is 0.2 of the box height, so the two-arrow heads span from 0.1 to 0.9 of the box
        // height, beyond the glyph area.
        const auto a = 0.2f * boxHeight;
        const auto yc = area.at (0.0f, 0.5f).y;
        const auto xl = area.left, xr = area.right;

        // A single arrow into a vertical bar at the right edge; here the shaft runs all the way to
        // the tip.
        if (name == "forward")
        {
            path.startNewSubPath (xl, yc);
            path.lineTo (xr, yc);
            path.startNewSubPath (xr, area.top);
            path.lineTo (xr, area.bottom);
            fillTriangle (g, { xr, yc }, { xr - a, yc - a }, { xr - a, yc + a });
            return;
        }

        path.startNewSubPath (xl, yc - a);
        // The upper arrow, shared by both two-arrow variants, points right.
        path.lineTo (xr - sw, yc - a);
        fillTriangle (g, { xr, yc - a }, { xr - a, yc }, { xr - a, yc - 2.0f * a });

        if (name == "forward/forward")
        {
            path.startNewSubPath (xl, yc + a);
            path.lineTo (xr - sw, yc + a);
            fillTriangle (g, { xr, yc + a }, { xr - a, yc }, { xr - a, yc + 2.0f * a });
        }
        else
        {
            // forward/backward: the lower arrow points left, and its shaft stops short of the left
            // tip instead.
            path.startNewSubPath (xl + sw, yc + a);
            path.lineTo (xr, yc + a);
            fillTriangle (g, { xl, yc + a }, { xl + a, yc }, { xl + a, yc + 2.0f * a });
        }
    }
} // namespace

bool addNamedGlyph (juce::Graphics& g, const juce::String& name, float boxWidth, float boxHeight, float strokeWidth, juce::Path& lines)
{
    // Built once and shared by whichever builder the name selects.
    const GlyphArea area (boxWidth, boxHeight);

    if (name == "sin")
        addSine (lines, area);
    else if (name == "tri")
        addPolyline (lines, area, { { 0.0f, 0.5f }, { 0.25f, 1.0f }, { 0.75f, 0.0f }, { 1.0f, 0.5f } });
    else if (name == "saw")
        addPolyline (lines, area, { { 0.0f, 0.0f }, { 1.0f, 1.0f }, { 1.0f, 0.0f } });
    else if (name == "isaw")
        addPolyline (lines, area, { { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f } });
    else if (name == "sqr")
        addPolyline (lines, area, { { 0.0f, 0.5f }, { 0.0f, 1.0f }, { 0.5f, 1.0f }, { 0.5f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 0.5f } });
    else if (name == "rand")
        addRandomSteps (lines, area);
    else if (name == "lowpass")
    {
        addPolyline (lines, area, { { 0.0f, 0.75f }, { 0.4f, 0.75f } });
        // Control points may lie outside 0..1. The curve bends toward them without reaching them,
        // so the v 1.5 point makes it rise before falling to 0.
        addCubic (lines, area, { 0.69f, 0.75f }, { 0.7f, 1.5f }, { 1.0f, 0.0f });
    }
    else if (name == "hipass")
    {
        // hipass mirrors lowpass: it starts at the bottom left and curves up to the 0.75 plateau.
        lines.startNewSubPath (area.at (0.0f, 0.0f));
        addCubic (lines, area, { 0.3f, 1.5f }, { 0.29f, 0.75f }, { 0.6f, 0.75f });
        lines.lineTo (area.at (1.0f, 0.75f));
    }
    else if (name == "bandpass")
    {
        addPolyline (lines, area, { { 0.0f, 0.0f }, { 0.25f, 0.0f } });
        // Equal control points give one symmetric peak at u 0.5, which reaches about v 0.86.
        addCubic (lines, area, { 0.5f, 1.15f }, { 0.5f, 1.15f }, { 0.75f, 0.0f });
        lines.lineTo (area.at (1.0f, 0.0f));
    }
    else if (name == "notch")
    {
        addPolyline (lines, area, { { 0.0f, 0.75f }, { 0.35f, 0.75f } });
        // The same shape turned downward: the dip bottoms out near v 0.075, between flanks at
        // 0.75.
        addCubic (lines, area, { 0.5f, -0.15f }, { 0.5f, -0.15f }, { 0.65f, 0.75f });
        lines.lineTo (area.at (1.0f, 0.75f));
    }
    else if (name == "lowshelf")
    {
        addPolyline (lines, area, { { 0.0f, 0.35f }, { 0.25f, 0.35f } });
        addCubic (lines, area, { 0.5f, 0.35f }, { 0.5f, 0.75f }, { 0.75f, 0.75f });
        lines.lineTo (area.at (1.0f, 0.75f));
    }
    else if (name == "stop")
        addPolyline (lines, area, { { 0.0f, 1.0f }, { 0.2f, 1.0f }, { 0.2f, 0.0f }, { 0.8f, 0.0f }, { 0.8f, 1.0f }, { 1.0f, 1.0f } });
    else if (name == "rampUpAndDown")
        addPolyline (lines, area, { { 0.0f, 1.0f }, { 0.2f, 1.0f }, { 0.4f, 0.0f }, { 0.6f, 0.0f }, { 0.8f, 1.0f }, { 1.0f, 1.0f } });
    else if (name == "rampDown")
        addPolyline (lines, area, { { 0.0f, 1.0f }, { 0.2f, 1.0f }, { 0.5f, 0.0f }, { 0.8f, 0.0f }, { 0.8f, 1.0f }, { 1.0f, 1.0f } });
    else if (name == "rampUp")
        addPolyline (lines, area, { { 0.0f, 1.0f }, { 0.2f, 1.0f }, { 0.2f, 0.0f }, { 0.5f, 0.0f }, { 0.8f, 1.0f }, { 1.0f, 1.0f } });
    else if (name == "serial")
        addSerial (g, lines, area);
    else if (name == "parallel2")
        addParallel2 (g, lines, area);
    else if (name == "parallel4")
        addParallel4 (g, lines, area);
    else if (name == "forward" || name == "forward/forward" || name == "forward/backward")
        addArrows (g, lines, area, name, boxHeight, strokeWidth);
    else
        return false;

    // Reached for every matched name, whether or not its builder filled anything.
    return true;
}
} // namespace ButtonGlyphs
