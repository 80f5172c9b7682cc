#pragma once

#include "views/UIView.h"

/**
    Base of views whose content is stretched horizontally by a zoom factor
    (1 to maxZoom) and panned so that it always covers the view. Holds the
    zoom state; the subclass lays the content out. Message thread only.
*/
class ZoomAndPanView : public UIView
{
public:
    /** One zoom-and-pan step of a drag from `anchor` to `current` (fractions of the view's size). */
    struct Step
    {
        float panOffset;
        float widthFactor;
        /** Where the anchor lies along the content before the step, 0..1. */
        float anchorAlongContent;
    };

    /** Dragging up zooms out, down zooms in, in proportion to the present zoom;
        sideways pans so that the content point under the anchor follows the
        pointer. The result keeps 1 ≤ widthFactor ≤ maxZoom and 1 − widthFactor ≤ panOffset ≤ 0. */
    Step stepTowards (juce::Point<float> current) const noexcept;

    float maxZoom = 10.0f;
    float zoomSpeed = 3.0f;
    juce::Component* content = nullptr;
    juce::Point<float> anchor;
    juce::Point<float> currentPoint;
    /** Content x ÷ view width, from 1 − widthFactor to 0. */
    float panOffset = 0.0f;
    float verticalOffset = 0.0f;
    /** Content width ÷ view width, 1..maxZoom. */
    float widthFactor = 1.0f;
    float heightFactor = 1.0f;
    juce::Point<float> dragStartScreenPosition;
};
