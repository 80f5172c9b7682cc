/*
 * Builds a row of sixteen steps with the grid laid over them and keeps the two in sync. The
 * container owns the steps, and grid->steps shares their pointers so the grid can hit-test and
 * edit them. After attach, each refresh first moves the playhead from playheadSource. It then
 * repaints every step whose listener set dirty and passes that step's level to its left
 * neighbour's endLevel. Colour and dimming are pushed down to every step, footer and the grid.
 */
#include "periphery/sequencer/CurveSequencerContainer.h"

#include "Parameter.h"
#include "lookandfeel/ColourRules.h"
#include "periphery/sequencer/SequencerShapes.h"

#include <cmath>

namespace
{
// These steps are always built, whatever the parameter count; 32 parameters mean 16 levels
// followed by 16 modes.
constexpr int stepsInRow = 16;
} // namespace

CurveSequencerContainer::CurveSequencerContainer (Parameter* firstParameter, std::vector<Parameter*> extraParameters, std::string name)
    : UIContainer (firstParameter, std::move (name)),
      grid (std::make_unique<CurveSequencerGrid>())
{
    std::vector<Parameter*> list { firstParameter };
    list.insert (list.end(), extraParameters.begin(), extraParameters.end());

    const auto hasModes = list.size() == 2 * stepsInRow;
    // With modes, the footer takes the bottom 12% of the height; without them the curve fills it.
    curveFraction = hasModes ? 0.88f : 1.0f;

    // With fewer than 16 parameters the remaining steps exist but edit nothing.
    for (int i = 0; i < stepsInRow; ++i)
    {
        auto* level = (size_t) i < list.size() ? list[(size_t) i] : nullptr;
        auto* mode = hasModes ? list[(size_t) (i + stepsInRow)] : nullptr;
        // Owned here and deleted in the destructor; grid->steps only holds the pointers.
        auto* step = new CurveSequencerStep (i, level, mode);
        step->delegate = this;
        step->curveFraction = curveFraction;
        grid->steps.push_back (step);
        addAndMakeVisible (step);
    }

    grid->curveFraction = curveFraction;
    addAndMakeVisible (*grid);
    polled = true;
}

// Steps are deleted while the grid still lists them, then the list is cleared before the grid
// goes.
CurveSequencerContainer::~CurveSequencerContainer()
{
    // Each step removes its own parameter listeners as it goes.
    for (auto* step : grid->steps)
        delete step;

    grid->steps.clear();
    grid.reset();
}

void CurveSequencerContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    grid->valueTreeState = &state;

    for (auto* step : grid->steps)
        step->attach (state);
}

void CurveSequencerContainer::stepValueChanged (int stepIndex, float level)
{
    const auto count = (int) grid->steps.size();

    if (stepIndex < 0 || stepIndex >= count || count == 0)
        return;

    // Step 0 wraps to the last visible step: with stepCount 8, step 0 updates step 7.
    const auto previous = stepIndex == 0 ? std::min (stepCount, count) - 1 : stepIndex - 1;
    auto* left = grid->steps[(size_t) previous];
    // A right neighbour in mode 3 starts at the top, so the left curve ends at 1 to meet it.
    left->endLevel = grid->steps[(size_t) stepIndex]->mode.load() == 3 ? 1.0f : level;
    left->repaint();
}

void CurveSequencerContainer::refreshPlayhead()
{
    if (dimmed || playheadSource == nullptr)
        return;

    const auto position = playheadSource[0];
    const auto i = std::floor (position);

    // The negated range test rejects NaN as well; position 5.25 gives step 5 with fraction 0.25.
    if (! (i >= 0.0f && i < (float) grid->steps.size()))
        return;

    auto* step = grid->steps[(size_t) i];

    if (currentStep != nullptr && currentStep != step)
    {
        currentStep->playheadPosition = -1.0f;
        currentStep->dirty = true;
    }

    const auto fraction = position - i;
    const auto value = playheadSource[1];

    // Only a change marks the step dirty, so a still playhead causes no repaint.
    if (step->playheadPosition != fraction || step->playheadValue != value)
    {
        step->playheadPosition = fraction;
        step->playheadValue = value;
        step->dirty = true;
    }

    currentStep = step;
}

void CurveSequencerContainer::refresh()
{
    refreshPlayhead();

    for (auto* step : grid->steps)
    {
        // exchange clears the flag, so each stored change is consumed once, and the level is then
        // passed to the step on the left.
        if (step->dirty.exchange (false))
        {
            step->repaint();
            step->footer->repaint();
            stepValueChanged (step->index, step->level.load());
        }
        else if (! step->dimmed && step->flashing)
        {
            advanceFlash (step->flashing, step->flashCount, step->flashAlpha, step->flashLength);
            step->repaint();
        }
    }
}

void CurveSequencerContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);

    for (auto* step : grid->steps)
    {
        step->colour = c;
        step->footer->colour = c;
        step->footer->repaint();
    }

    // Replaces the plain accent just given to every step with the alternating group shades.
    applyGroupColours();
}

void CurveSequencerContainer::applyGroupColours()
{
    const juce::Colour shades[] { accentColour, ColourRules::scaleChannels (accentColour, 0.7692308f) };

    // Group size in steps: lengths under 1 are scaled by 4, then by 16, so 2 gives 2, 0.5 gives 2
    // and 0.125 gives 2 (16 × 0.125).
    auto groupSize = (int) std::floor (groupLength);

    if (groupSize == 0)
        groupSize = (int) std::floor (4.0f * groupLength);

    if (groupSize == 0)
        groupSize = (int) std::floor (16.0f * groupLength);

    // A negative length would never complete a group; treat it as no grouping.
    if (groupSize <= 0)
        groupSize = 16;

    for (size_t i = 0; i < grid->steps.size(); ++i)
    {
        auto* step = grid->steps[i];
        // With groupSize 4, steps 0–3 take the accent and steps 4–7 the darker shade.
        const auto& shade = shades[(i / (size_t) groupSize) % 2];
        step->colour = shade;
        step->footer->colour = shade;
        step->footer->repaint();
    }
}

void CurveSequencerContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);

    for (auto* step : grid->steps)
    {
        step->dimmed = shouldBeDimmed;
        step->footer->dimmed = shouldBeDimmed;
        step->repaint();
        step->footer->repaint();
    }

    grid->dimmed = shouldBeDimmed;
}

void CurveSequencerContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin();
    const auto right = getRightMargin();
    const auto top = getTopMargin();
    const auto bottom = getBottomMargin();
    const auto captionRow = layoutCaptionHeight();
    const auto width = (float) getWidth();
    const auto bodyHeight = (float) getHeight() - captionRow - (top + bottom);

    grid->setBounds ((int) left, (int) (top + captionRow), (int) (width - (left + right)), (int) bodyHeight);

    // The width is shared by stepCount, not by the 16 steps, and the extra steps are hidden.
    // Floored positions with ceiled widths overlap rather than leave gaps: width 100 gives 6.25,
    // so step 1 sits at x 6 with width 7.
    const auto stepWidth = (width - (left + right)) / (float) stepCount;

    for (size_t i = 0; i < grid->steps.size(); ++i)
    {
        auto* step = grid->steps[i];
        step->setBounds ((int) (std::floor (stepWidth * (float) i) + left),
                         (int) (top + captionRow),
                         (int) std::ceil (stepWidth),
                         (int) bodyHeight);
        step->setVisible ((int) i < stepCount);
    }
}

void CurveSequencerContainer::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    const auto local = event.getEventRelativeTo (grid.get()).position;
    const auto column = grid->stepIndexAt (local.x);

    // stepIndexAt clamps to the grid's own stepCount, which can exceed the steps that exist.
    if (column >= (int) grid->steps.size())
        return;

    auto* step = grid->steps[(size_t) column];
    const auto curveHeight = (float) grid->getHeight() * curveFraction;
    // Below the curve area the click picks the mode, above it the level; a null mode (no modes)
    // sends nothing.
    auto* chosen = local.y > curveHeight ? step->modeDescription : step->levelDescription;

    if (chosen != nullptr)
        sendControlEditorEntries ({ ControlEditorEntry (juce::String (chosen->parameterID), chosen) });
}
