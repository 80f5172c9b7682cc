#pragma once

#include "periphery/wavetable/TableViewContainer.h"
#include "periphery/wavetable/WavetableWindow.h"

/**
    A wavetable window with its shape slider (the parameter) at the right,
    its amount slider (extra parameter 0) along the bottom and the view
    toggle, which starts on ("3D", stacked). Dimming reaches the toggle, the
    window and both sliders. Message thread only.
*/
class WavetableViewContainer : public TableViewContainer
{
public:
    WavetableViewContainer (Parameter* shape, Parameter* amount, std::string name);

    void setDimmed (bool shouldBeDimmed) override;

    WavetableWindow& getWindow() noexcept { return static_cast<WavetableWindow&> (*window); }
};
