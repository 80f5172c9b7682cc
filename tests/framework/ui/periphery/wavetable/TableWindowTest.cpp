/*
 * Tests the table windows, a flat waveshaper and a stacked wavetable, fed from ConstantTables,
 * where each table holds one level in 400 samples. connect wires data, count and change flag into
 * a window and calls refreshTables, which reads the count and clears the flag. drawTable returns a
 * path for a table position, and tests measure its vertical centre as a fraction of height.
 * Further tests check when setup rebuilds paths, clicks that set two parameters as one undo step,
 * and rendered grid and curve colours.
 */
#include "../../support/ControlTestFixture.h"

#include "periphery/waveshaper/TableWaveshaperWindow.h"
#include "periphery/wavetable/WavetableWindow.h"

#include <vector>

namespace
{
/** Tables of constant level: table i holds the value levels[i] everywhere. */
struct ConstantTables
{
    // The count is kept as a float because the window reads it through tableCountSource.
    explicit ConstantTables (std::vector<float> levels)
        : count ((float) levels.size())
    {
        // Tables lie back to back, so table i starts at data[400 × i].
        for (auto level : levels)
            data.insert (data.end(), 400, level);
    }

    // The window keeps pointers into this object, so it must outlive the window's use of them.
    void connect (TableWindow& window)
    {
        window.tables = data.data();
        window.tableCountSource = &count;
        window.tablesChanged = &changed;
        // Raised before refreshTables so the window takes the tables as new; the refresh clears it
        // again.
        changed = true;
        window.refreshTables();
    }

    std::vector<float> data;
    float count;
    bool changed = false;
};

class TableWindowTest : public ControlTest
{
protected:
    TableWindowTest()
    {
        for (auto* window : std::initializer_list<TableWindow*> { &shaper, &wavetable })
            window->setSize (400, 200);
    }

    /** The vertical centre of a path, as a fraction of the window height. */
    static float level (const juce::Path& path, float height) { return path.getBounds().getCentreY() / height; }

    TableWaveshaperWindow shaper;
    WavetableWindow wavetable;
};
} // namespace

// A single table at level 0 sits at mid-height whether the window is flat or stacked.
TEST_F (TableWindowTest, OneTableSitsAtMidHeightInBothModes)
{
    ConstantTables one ({ 0.0f });

    for (auto* window : std::initializer_list<TableWindow*> { &shaper, &wavetable })
    {
        one.connect (*window);
        EXPECT_EQ (window->tableCount, 1u);
        EXPECT_EQ (window->shownCount, 1u);
        EXPECT_FALSE (one.changed);
        EXPECT_NEAR (level (window->drawTable (0.7f), 200.0f), 0.5f, 1.0e-4f) << (window->stacked ? "stacked" : "flat");
    }
}

TEST_F (TableWindowTest, PositionBetweenTablesDrawsTheSampleWiseMix)
{
    ConstantTables two ({ 0.0f, 1.0f });
    two.connect (shaper); // not stacked: v = 0.5, factor 0.45

    // A quarter of the way from table 0 to table 1: sample 0.25.
    EXPECT_NEAR (level (shaper.drawTable (0.25f), 200.0f), 0.5f - 0.25f * 0.45f, 1.0e-4f);
    // In the flat view the height fraction is 0.5 − sample × 0.45. Position 0.25 mixes to 0.25,
    // giving 0.3875, and position 1 gives 0.05.
    EXPECT_NEAR (level (shaper.drawTable (1.0f), 200.0f), 0.5f - 0.45f, 1.0e-4f);
    // Positions outside 0..1 are held at the ends instead of reading past the tables.
    EXPECT_NEAR (level (shaper.drawTable (7.0f), 200.0f), 0.5f - 0.45f, 1.0e-4f);
    EXPECT_NEAR (level (shaper.drawTable (-1.0f), 200.0f), 0.5f, 1.0e-4f);
}

// Nine tables are interpolated but only six rows are shown.
TEST_F (TableWindowTest, StackShowsAtMostMaxShownRowsWhileInterpolatingOverAllTables)
{
    // Nine tables of level 0, so only position decides each row's height.
    ConstantTables many (std::vector<float> (9, 0.0f));
    many.connect (wavetable);
    EXPECT_EQ (wavetable.tableCount, 9u);
    EXPECT_EQ (wavetable.shownCount, 6u);

    // k = 6: rows centred at (6 m + 1) / 8, m = 1 − t / 8 over all nine tables.
    EXPECT_NEAR (level (wavetable.drawTable (0.0f), 200.0f), 7.0f / 8.0f, 1.0e-4f);
    EXPECT_NEAR (level (wavetable.drawTable (0.5f), 200.0f), 4.0f / 8.0f, 1.0e-4f);

    // Rendering builds stackPath; each row starts a new subpath, so counting them counts rows.
    render (wavetable);
    int rows = 0;

    for (juce::Path::Iterator it (wavetable.stackPath); it.next();)
        rows += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;

    EXPECT_EQ (rows, 6);
}

TEST_F (TableWindowTest, RefreshRebuildsOnlyAfterAChange)
{
    ConstantTables two ({ 0.0f, 1.0f });
    two.connect (shaper);
    // Live values, plus a redraw flag the window may reset, decide when setup rebuilds.
    float live[2] = { 0.0f, 0.0f };
    bool redraw = false;
    shaper.livePosition = &live[0];
    shaper.liveSecond = &live[1];
    shaper.redraw = &redraw;
    render (shaper);
    ASSERT_FALSE (shaper.currentPath.isEmpty());

    // Unchanged live values keep the cached path.
    shaper.setup();
    EXPECT_FALSE (shaper.currentPath.isEmpty()) << "nothing changed";

    // A new live position clears the path and is copied into position.
    live[0] = 0.5f;
    shaper.setup();
    EXPECT_TRUE (shaper.currentPath.isEmpty());
    EXPECT_FLOAT_EQ (shaper.position, 0.5f);

    // When stacked, a raised redraw flag clears stackPath and is reset by setup.
    shaper.stacked = true;
    render (shaper);
    redraw = true;
    shaper.setup();
    EXPECT_TRUE (shaper.stackPath.isEmpty());
    EXPECT_FALSE (redraw);
}

// Clicks map the absolute position onto both parameters with no reference to the previous value.
TEST_F (TableWindowTest, ClicksSetBothParametersFromTheAbsolutePosition)
{
    wavetable.valueTreeState = &state;
    wavetable.verticalParameter = state.getParameter (parameters.roomSize->parameterID);
    wavetable.horizontalParameter = state.getParameter (parameters.shifterFrequency->parameterID);

    // x = 100 of 400 is a quarter across and gives −50. y = 50 of 200 is a quarter down and gives
    // 75, so the top is the high end.
    wavetable.mouseDown (mouseEvent (wavetable, { 100.0f, 50.0f }));
    EXPECT_NEAR (plainValue (parameters.roomSize), 75.0f, 0.01f);
    EXPECT_NEAR (plainValue (parameters.shifterFrequency), -50.0f, 0.01f);

    wavetable.mouseDrag (mouseEvent (wavetable, { 300.0f, 150.0f }));
    EXPECT_NEAR (plainValue (parameters.roomSize), 25.0f, 0.01f);
    EXPECT_NEAR (plainValue (parameters.shifterFrequency), 50.0f, 0.01f);

    // A right press leaves both parameters as they were.
    wavetable.mouseDown (mouseEvent (wavetable, { 0.0f, 0.0f }, true));
    EXPECT_NEAR (plainValue (parameters.roomSize), 25.0f, 0.01f) << "the right button is left to the container";
    wavetable.mouseUp (mouseEvent (wavetable, { 300.0f, 150.0f }));

    // Changes are flushed to the tree before undo; one undo returns both parameters to their
    // values before the press.
    flushToTree();
    ASSERT_TRUE (undoManager.undo());
    EXPECT_NEAR (plainValue (parameters.roomSize), 50.0f, 0.01f) << "press and drag are one undo step";
    EXPECT_NEAR (plainValue (parameters.shifterFrequency), -100.0f, 0.01f);
}

TEST_F (TableWindowTest, FlatShaperDrawsItsGridAndTheCurrentTableInWhite)
{
    // A table at 0.5 puts the curve at y = (0.5 − 0.225) × 200 = 55.
    ConstantTables one ({ 0.5f });
    one.connect (shaper);
    const auto image = render (shaper);

    // Lines may straddle two pixels: take the brighter of the pair.
    const auto brighter = [&image] (int x0, int y0, int x1, int y1)
    {
        const auto a = image.getPixelAt (x0, y0);
        const auto b = image.getPixelAt (x1, y1);
        return a.getBrightness() >= b.getBrightness() ? a : b;
    };

    // Quarter grid line at x = 100 in grey, away from the curve; the curve in white at v − 0.5 × 0.45.
    const auto grid = brighter (99, 20, 100, 20);
    // Equal red and blue show the grid line is grey, not tinted.
    EXPECT_GT (grid.getAlpha(), 0x40);
    EXPECT_EQ (grid.getRed(), grid.getBlue());
    const auto curveY = (int) ((0.5f - 0.225f) * 200.0f);
    EXPECT_TRUE (nearColour (brighter (150, curveY - 1, 150, curveY), juce::Colours::white, 0x20));
    // Well below the curve the pixel is clear, so the flat shaper leaves the area under the curve
    // unfilled.
    EXPECT_EQ (image.getPixelAt (150, 180).getAlpha(), 0);
}
