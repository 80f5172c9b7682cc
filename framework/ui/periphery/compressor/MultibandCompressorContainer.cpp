/*
 * Builds three band containers from a flat list of two or four parameters per band and lays them
 * side by side. attach gives each band its pair of live floats, the state and the delegate. The
 * row is polled, so its refresh runs on each tick and refreshes every band. Accent colour and
 * dimming are passed down to the bands.
 */
#include "periphery/compressor/MultibandCompressorContainer.h"

#include "periphery/compressor/CompressorParameters.h"

MultibandCompressorContainer::MultibandCompressorContainer (ParameterBase* display, std::vector<Parameter*> extras, std::string name)
    : UIContainer (display, std::move (name))
{
    polled = true;
    // The bands cover the whole cell with their own captions; the row's own would print over the middle one.
    caption->setVisible (false);
    // Exactly 12 extras means four per band, and any other count is read two per band. With 6,
    // band k takes extras[2k] and extras[2k+1]; positions past the end of the list stay null.
    fourPerBand = extras.size() == 12;
    const size_t perBand = fourPerBand ? 4 : 2;

    for (size_t k = 0; k < 3; ++k)
    {
        std::vector<Parameter*> bandParameters (perBand, nullptr);

        for (size_t i = 0; i < perBand && k * perBand + i < extras.size(); ++i)
            bandParameters[i] = extras[k * perBand + i];

        static const char* const captions[] = { "LOW", "MID", "HIGH" };
        bands.push_back (std::make_unique<MultibandCompressorBandContainer> (std::move (bandParameters), captions[k]));
        addAndMakeVisible (*bands.back());
    }
}

MultibandCompressorContainer::~MultibandCompressorContainer() = default;

void MultibandCompressorContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    // Asks for six live floats, two per band: LOW gets 0 and 1, MID 2 and 3, HIGH 4 and 5. Without
    // them every band gets null and skips the live copy in refresh.
    auto* live = CompressorParameters::findLiveValues (state, parameter, 2 * (int) bands.size());

    for (size_t k = 0; k < bands.size(); ++k)
    {
        auto& band = *bands[k];
        band.liveSource = live != nullptr ? live + 2 * k : nullptr;
        band.attach (state);
        // Copied on each attach so right clicks on the bands reach the same control editor as the
        // row.
        band.delegate = delegate;
    }
}

void MultibandCompressorContainer::resized()
{
    UIContainer::resized();

    if (bands.empty())
        return;

    // Widths are truncated to whole pixels: 100 px gives bands at 0, 33 and 66, each 33 wide.
    const auto bandWidth = (float) getWidth() / (float) bands.size();

    for (size_t i = 0; i < bands.size(); ++i)
        bands[i]->setBounds ((int) ((float) i * bandWidth), 0, (int) bandWidth, getHeight());
}

void MultibandCompressorContainer::refresh()
{
    for (auto& band : bands)
    {
        // The editor's tick only reaches top-level containers, so the bands' captions follow here.
        band->applyPendingCaptionColour();
        band->refresh();
    }
}

void MultibandCompressorContainer::setAccentColour (juce::Colour c)
{
    for (auto& band : bands)
        band->setAccentColour (c);
}

void MultibandCompressorContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);

    for (auto& band : bands)
        band->setDimmed (shouldBeDimmed);
}
