#pragma once

#include "containers/LiveValueSource.h"
#include "containers/SliderContainer.h"
#include "containers/UIContainer.h"
#include "lookandfeel/ButtonLookAndFeel.h"
#include "periphery/wavetable/TableWindow.h"

#include <memory>
#include <string>

class Parameter;

/**
    Common part of the containers that host a table window: the window, a
    vertical slider for the shape parameter at its right, a horizontal slider
    for the amount parameter along its bottom, and a "3D"/"2D" toggle in the
    corner between them that switches the window's stacked view (and the
    DSP's mode flag, when the product connects one). Polled: `refresh` takes
    the table owner's changes and the live values into the window.

    The window's tables and modeFlag belong to the product's DSP; this
    container never allocates them. Message thread only.
*/
class TableViewContainer : public UIContainer
{
public:
    ~TableViewContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void refresh() override;
    void resized() override;
    /** A right click offers the shape and amount parameters to the control editor. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Points the window at the kernel's current live values of both parameters
        (asked again on every refresh: the kernel may rebuild its vectors). */
    void connectLiveValues();

    /** What a click on the toggle does: mode flag, stacked view, rebuild. */
    virtual void toggleClicked();

    std::unique_ptr<juce::ToggleButton> toggle;
    ButtonLookAndFeel toggleLook;
    std::unique_ptr<TableWindow> window;
    std::unique_ptr<SliderContainer> shapeSlider;
    std::unique_ptr<SliderContainer> amountSlider;
    /** Mirrors the toggle on the DSP side; connected by the owning product. */
    bool* modeFlag = nullptr;
    Parameter* shapeParameter = nullptr;
    Parameter* amountParameter = nullptr;
    /** The way to the kernel's live values, taken from the state's processor in attach. */
    LiveValueLink liveValues;

protected:
    /** sideFraction and bottomFraction: widths of the slider strips as fractions of the inner width. */
    TableViewContainer (Parameter* shape,
                        Parameter* amount,
                        std::string name,
                        std::unique_ptr<TableWindow> windowToUse,
                        float sideFraction,
                        float bottomFraction,
                        bool toggleStartsOn);

private:
    float sideFraction;
    float bottomFraction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableViewContainer)
};
