/*
 * Computes one drag step: the vertical move, scaled by the present zoom and zoomSpeed, changes the
 * width, and both width and pan are clamped into range.
 */
#include "periphery/sample/ZoomAndPanView.h"

ZoomAndPanView::Step ZoomAndPanView::stepTowards (juce::Point<float> current) const noexcept
{
    const auto o = panOffset;
    const auto w = widthFactor;
    const auto d = (anchor.y - current.y) * w * zoomSpeed;
    const auto a = std::min (w - 1.0f, std::max (w - maxZoom, d));
    const auto rel = (anchor.x - o) / w;
    const auto q = std::max (a + 1.0f - w - o, std::min (-o, (current.x - anchor.x) + rel * a));
    return { o + q, w - a, rel };
}
