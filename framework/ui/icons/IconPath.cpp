/*
 * Builds each icon outline from fractions of the box width and height and ignores x and y.
 * UndoPath, WebUrlPath and PresetPackPath trace line subpaths, DicePath adds a square plus circle
 * subpaths, and StarPath uses the height alone.
 */
#include "IconPath.h"

namespace
{
constexpr float pi = 3.1415927f;
}

juce::Path UndoPath::createPath (float, float, float width, float height)
{
    const auto cx = 0.5f * width, cy = 0.5f * height;
    const auto radius = 0.4f * height * 0.5f;
    const auto head = 0.4f * height * 0.3f;
    // The tip sits one radius left of centre at 0.3h, which equals cy minus radius, so the stem
    // ends where the arc starts. Example 50x50: radius 10, head 6, tip (15, 15).
    const auto tipX = 0.5f * width - radius, tipY = 0.3f * height;

    juce::Path path;
    path.addTriangle (tipX, tipY, tipX + head, tipY - 0.5f * head, tipX + head, tipY + 0.5f * head);

    path.startNewSubPath (tipX, tipY);
    path.lineTo (0.5f * width, tipY);
    // JUCE angles run clockwise from twelve o'clock, so 0 to pi sweeps the right half from top to
    // bottom, continuing the stem without a new subpath.
    path.addCentredArc (cx, cy, radius, radius, 0.0f, 0.0f, pi, false);
    path.lineTo (tipX + 0.5f * head, 0.5f * height + radius);
    return path;
}

juce::Path DicePath::createPath (float, float, float width, float height)
{
    const auto side = 0.64f * height;
    const auto cx = 0.5f * width, cy = 0.5f * height;
    const auto offset = 0.16f * height;
    const auto dotRadius = 0.02f * height;

    juce::Path path;
    path.addRoundedRectangle ((width - side) * 0.5f, (height - side) * 0.5f, side, side, 0.1f * side);

    const juce::Point<float> dots[] = { { cx, cy }, { cx - offset, cy - offset }, { cx - offset, cy + offset }, { cx + offset, cy - offset }, { cx + offset, cy + offset } };

    for (auto dot : dots)
    {
        // A new subpath per dot keeps each circle separate from the square and from the other
        // dots.
        path.startNewSubPath (dot);
        path.addCentredArc (dot.x, dot.y, dotRadius, dotRadius, 0.0f, 0.0f, 2.0f * pi, false);
    }
    return path;
}

juce::Path WebUrlPath::createPath (float, float, float width, float height)
{
    const auto m = 0.15f * width, n = 0.15f * height;

    juce::Path path;
    path.startNewSubPath (0.5f * width, n);
    path.lineTo (m, n);
    path.lineTo (m, height - n);
    path.lineTo (width - m, height - n);
    path.lineTo (width - m, 0.5f * height);

    path.startNewSubPath (0.5f * width, 0.5f * height);
    // Example 100x100: the arrow runs from (50, 50) to (85, 15), and its head strokes end at
    // (62.5, 15) and (85, 37.5).
    path.lineTo (width - m, n);
    path.lineTo (width - 2.5f * m, n);
    path.lineTo (width - m, n);
    path.lineTo (width - m, 2.5f * n);
    return path;
}

juce::Path PresetPackPath::createPath (float, float, float width, float height)
{
    juce::Path path;
    path.startNewSubPath (0.18f * width, 0.25f * height);
    path.lineTo (0.18f * width, 0.75f * height);
    path.lineTo (0.82f * width, 0.75f * height);
    path.lineTo (0.82f * width, 0.33f * height);
    path.lineTo (0.5f * width, 0.33f * height);
    path.lineTo (0.5f * width, 0.25f * height);
    path.closeSubPath();
    return path;
}

juce::Path StarPath::createPath (float, float, float, float height)
{
    juce::Path path;
    // Centred at (0.5h, 0.5h), so a box wider than tall leaves the star at the left.
    path.addStar ({ 0.5f * height, 0.5f * height }, 5, 0.15f * height, 0.35f * height, 0.0f);
    return path;
}
