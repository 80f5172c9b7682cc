#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    A small icon built in code: createPath gives the outline for a box of the
    given size (non-zero winding). Every shape is a fixed proportion of the box
    (0, 0)..(width, height); x and y are not used, so pass a box at the origin
    and translate the result. Allocates the returned path; message thread.
*/
class IconPath
{
public:
    virtual ~IconPath() = default;
    virtual juce::Path createPath (float x, float y, float width, float height) = 0;
};

/** Undo arrow: a left-pointing head on a stem that turns down around the right. Stroke it. */
class UndoPath : public IconPath
{
public:
    juce::Path createPath (float x, float y, float width, float height) override;
};

/** Die: a rounded square with five dots. Fill it. */
class DicePath : public IconPath
{
public:
    juce::Path createPath (float x, float y, float width, float height) override;
};

/** Open box with an arrow out of its upper-right corner. Stroke it. */
class WebUrlPath : public IconPath
{
public:
    juce::Path createPath (float x, float y, float width, float height) override;
};

/** Closed folder with a tab at the upper left. */
class PresetPackPath : public IconPath
{
public:
    juce::Path createPath (float x, float y, float width, float height) override;
};

/** Five-pointed star, first point straight up; sized and placed from the height only. */
class StarPath : public IconPath
{
public:
    juce::Path createPath (float x, float y, float width, float height) override;
};
