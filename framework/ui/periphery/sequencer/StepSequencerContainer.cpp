/*
 * Builds one StepSequencerStep per parameter, lays the first visibleSteps of them side by side
 * under the caption row, and passes attach and refresh on to each step. Each step copies the
 * delegate pointer when attach runs, so the delegate must be set on the container before attach.
 */
#include "periphery/sequencer/StepSequencerContainer.h"

#include "Parameter.h"

StepSequencerContainer::StepSequencerContainer (Parameter* firstParameter, std::vector<Parameter*> extraParameters, std::string name)
    : UIContainer (firstParameter, std::move (name))
{
    // The first parameter always leads, so step 0 belongs to it; a null parameter still gets a
    // step, which then draws at level 0 and writes nothing.
    std::vector<Parameter*> list { firstParameter };
    list.insert (list.end(), extraParameters.begin(), extraParameters.end());

    for (auto* p : list)
    {
        steps.push_back (std::make_unique<StepSequencerStep> (p));
        addAndMakeVisible (*steps.back());
    }

    // The container ignores clicks itself but lets its children, the steps, receive them.
    setInterceptsMouseClicks (false, true);
    polled = true;
}

StepSequencerContainer::~StepSequencerContainer() = default;

void StepSequencerContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    for (auto& step : steps)
    {
        step->attach (state);
        step->delegate = delegate;
    }
}

void StepSequencerContainer::resized()
{
    UIContainer::resized();

    // Hiding every step first keeps steps beyond a shrunken visibleSteps hidden.
    for (auto& step : steps)
        step->setVisible (false);

    const auto n = visibleSteps;

    if (n <= 0)
        return;

    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto captionRow = layoutCaptionHeight();
    // Example: width 420 with margins of 10 and n = 16 gives 400 / 16 = 25 px per step; positions
    // are truncated to int.
    const auto stepWidth = ((float) getWidth() - (left + getRightMargin())) / (float) n;
    const auto stepHeight = (float) getHeight() - captionRow - (top + getBottomMargin());

    // Fewer parameters than slots leave the last slots empty.
    for (int i = 0; i < n && i < (int) steps.size(); ++i)
    {
        auto& step = *steps[(size_t) i];
        step.setBounds ((int) ((float) i * stepWidth + left), (int) (top + captionRow), (int) stepWidth, (int) stepHeight);
        step.setVisible (true);
    }
}

void StepSequencerContainer::refresh()
{
    repaint();

    for (auto& step : steps)
        step->refresh();
}
