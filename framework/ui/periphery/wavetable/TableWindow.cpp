/*
 * Draws the owner's tables and turns mouse input into writes of two parameters. refreshTables
 * polls the owner's pointers, takes the new table count and live values, empties only the cached
 * paths each change affects, and repaints when anything changed. paint rebuilds an empty cache
 * through drawTable, which interpolates between neighbouring tables and places the result into the
 * window's height. A left press opens the edit, drags write through it, and the release closes it.
 */
#include "periphery/wavetable/TableWindow.h"

#include "containers/LiveValueSource.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>
#include <cmath>

TableWindow::TableWindow (std::uint64_t maxShownTables, bool startStacked)
    : maxShown (maxShownTables), stacked (startStacked)
{
}

TableWindow::~TableWindow() = default;

void TableWindow::refreshTables()
{
    auto changed = false;

    if (tablesChanged != nullptr && *tablesChanged)
    {
        stackPath.clear();
        currentPath.clear();
        // A missing, broken or absurd count shows a single table rather than reading past the data.
        const auto count = tableCountSource != nullptr ? *tableCountSource : 1.0f;
        // The count is truncated and held at 1 or more: 3.7 gives 3, while 0.5, 0 or NaN give 1.
        tableCount = (std::isfinite (count) && count > 1.0f) ? (std::uint64_t) count : 1;
        // Only the stack uses this cap: with 64 tables and maxShown 6, six rows are drawn.
        shownCount = std::min (tableCount, maxShown);
        *tablesChanged = false;
        changed = true;
    }

    if (livePosition != nullptr)
    {
        const auto value = loadLiveValue (livePosition);

        if (value != position)
        {
            // Only the current table depends on the position, so the stacked rows stay cached.
            currentPath.clear();
            position = value;
            changed = true;
        }
    }

    if (liveSecond != nullptr)
    {
        const auto value = loadLiveValue (liveSecond);

        if (value != second)
        {
            // A change of the second value empties both paths, so the stack is also rebuilt on the
            // next paint.
            stackPath.clear();
            currentPath.clear();
            second = value;
            changed = true;
        }
    }

    if (takeRedrawRequest())
    {
        stackPath.clear();
        currentPath.clear();
        changed = true;
    }

    // Cleared paths are rebuilt on the next paint.
    if (changed)
        repaint();
}

juce::Path TableWindow::drawTable (float s) const
{
    juce::Path path;

    if (tables == nullptr || tableLength == 0 || tableCount == 0)
        return path;

    // A position outside 0..1 (or not a number) would index outside the tables.
    s = std::isfinite (s) ? juce::jlimit (0.0f, 1.0f, s) : 0.0f;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Worked example: 5 tables and s = 0.6 give b = 4, t = 2.4, lower 2, upper 3 and frac 0.4, so
    // each sample is 0.4 of table 3 plus 0.6 of table 2. At s = 1, t = 4 and both indices are 4
    // with frac 0.
    const auto b = (float) (tableCount - 1);
    const auto t = b * s;
    const auto lower = (std::uint64_t) std::min (std::floor (t), b);
    const auto upper = (std::uint64_t) std::min (std::ceil (t), b);
    const auto frac = t - (float) lower;
    const auto* lowerTable = tables + lower * tableLength;
    const auto* upperTable = tables + upper * tableLength;

    // m runs from 1 at the first table to 0 at the last, and a single table sits at 0.5.
    const auto m = tableCount == 1 ? 0.5f : 1.0f - t / b;
    const auto k = (float) shownCount;
    // With 6 shown tables the stacked baselines run from 7/8 of the height at s = 0 up to 1/8 at s
    // = 1, and each curve is scaled by 0.38 / 6. Unstacked, every curve is centred.
    const auto v = stacked ? (k * m + 1.0f) / (k + 2.0f) : 0.5f;
    const auto factor = stacked ? 0.38f / k : 0.45f;

    const auto sampleAt = [&] (std::uint64_t i)
    { return frac * upperTable[i] + (1.0f - frac) * lowerTable[i]; };

    // The sample is subtracted because y grows downward, so positive samples rise above the
    // baseline.
    path.startNewSubPath (0.0f, (v - sampleAt (0) * factor) * h);

    // x is i / tableLength × width: with 400 samples the last point lands at 0.9975 of the width.
    for (std::uint64_t i = 1; i < tableLength; ++i)
        path.lineTo ((float) i / (float) tableLength * w, (v - sampleAt (i) * factor) * h);

    return path;
}

void TableWindow::paint (juce::Graphics& g)
{
    if (stacked)
    {
        if (stackPath.isEmpty())
        {
            // One row per shown table, the last at exactly 1, whatever rounding the step has.
            const auto rows = std::max<std::uint64_t> (shownCount, 1);
            // A single row uses only j = 0, so its step never matters. Six rows step 0.2 and draw
            // at 0, 0.2, … 1.
            const auto step = rows == 1 ? 2.0f : 1.0f / (float) (rows - 1);

            for (std::uint64_t j = 0; j < rows; ++j)
                stackPath.addPath (drawTable ((float) j * step));
        }

        g.setColour (colour);
        g.strokePath (stackPath, juce::PathStrokeType (getStrokeWidth()));
    }
    else
    {
        paintUnstackedBackground (g);
    }

    // The current table is stroked after the stack or background and at 1.5 times the width, so it
    // sits on top.
    if (currentPath.isEmpty())
        currentPath = drawTable (position);

    g.setColour (juce::Colours::white);
    g.strokePath (currentPath, juce::PathStrokeType (1.5f * getStrokeWidth()));

    g.drawRect (getLocalBounds().toFloat(), getHalfStrokeWidth());
}

// Both paths are built in pixel coordinates, so a new size invalidates them.
void TableWindow::resized()
{
    stackPath.clear();
    currentPath.clear();
}

void TableWindow::mouseDown (const juce::MouseEvent& event)
{
    // Right presses are ignored here and in mouseUp and mouseDrag, so only the left button begins,
    // feeds and ends an edit.
    if (event.mods.isRightButtonDown())
        return;

    // The edit is begun before the first write so that the press and its drag share one
    // transaction and gesture.
    edit.begin (valueTreeState);
    writeFromMouse (event);
}

void TableWindow::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        edit.end();
}

void TableWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        writeFromMouse (event);
}

void TableWindow::writeFromMouse (const juce::MouseEvent& event)
{
    // A zero size would divide by zero below.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto mouse = event.getPosition().toFloat();

    // Nothing limits these values: with h = 200, y = 50 gives 75, and a drag above the window
    // gives more than 100. Horizontally, w = 300 and x = 75 give −50.
    if (verticalParameter != nullptr)
        edit.write (verticalParameter, (1.0f - mouse.y / (float) getHeight()) * 100.0f);

    if (horizontalParameter != nullptr)
        edit.write (horizontalParameter, mouse.x * 200.0f / (float) getWidth() - 100.0f);
}
