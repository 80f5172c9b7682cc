#pragma once

#include "containers/OnOffContainer.h"
#include "periphery/waveshaper/TableWaveshaperWindow.h"
#include "periphery/wavetable/TableViewContainer.h"

/**
    A shaping-table window with its shape slider (the parameter) at the
    right, its amount slider (extra parameter 0) along the bottom, the view
    toggle, which starts off ("2D", grid), and an "Asym"/"Sym" switch
    (extra parameter 1) over the window's top-left corner. The switch is a
    container of its own: a right click on it opens its own control editor.
    Message thread only.
*/
class TableWaveshaperViewContainer : public TableViewContainer
{
public:
    TableWaveshaperViewContainer (Parameter* shape, Parameter* amount, Parameter* asymmetry, std::string name);
    ~TableWaveshaperViewContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void refresh() override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void toggleClicked() override;

    TableWaveshaperWindow& getWindow() noexcept { return static_cast<TableWaveshaperWindow&> (*window); }

    std::unique_ptr<OnOffContainer> asymmetrySwitch;
};
