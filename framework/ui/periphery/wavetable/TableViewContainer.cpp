/*
 * Lays out a table window, a shape slider at its right, an amount slider below it and a 2D/3D
 * toggle in the corner, then wires them to the state at attach. At attach the sliders attach
 * themselves, and the window gets both parameters plus live-value pointers from a LiveValueLink
 * built on the processor. refresh reconnects those pointers, rebuilds the window's tables and
 * refreshes the sliders. The toggle switches the window between stacked and single view and clears
 * its paths so that they are rebuilt.
 */
#include "periphery/wavetable/TableViewContainer.h"

#include "Parameter.h"
#include "containers/CaptionText.h"

TableViewContainer::TableViewContainer (Parameter* shape,
                                        Parameter* amount,
                                        std::string name,
                                        std::unique_ptr<TableWindow> windowToUse,
                                        float side,
                                        float bottom,
                                        bool toggleStartsOn)
    : UIContainer (shape, name),
      toggle (std::make_unique<juce::ToggleButton>()),
      window (std::move (windowToUse)),
      shapeSlider (std::make_unique<SliderContainer> (shape, name, std::vector<std::string>())),
      amountSlider (std::make_unique<SliderContainer> (amount, name, std::vector<std::string>())),
      shapeParameter (shape),
      amountParameter (amount),
      sideFraction (side),
      bottomFraction (bottom)
{
    toggleLook.onText = "3D";
    toggleLook.offText = "2D";
    // toggleLook starts with the container's current accent colour and dimming; setAccentColour
    // keeps the colour in step afterwards.
    toggleLook.accentColour = accentColour;
    toggleLook.dimmed = dimmed;

    setCaptionVisible (false);
    shapeSlider->setCaptionVisible (false);
    amountSlider->setCaptionVisible (false);

    // The shape slider drops its right, top and bottom margins and the amount slider all four, so
    // each fills the strip given in resized.
    shapeSlider->rightMargin = false;
    shapeSlider->topMargin = false;
    shapeSlider->bottomMargin = false;
    amountSlider->leftMargin = false;
    amountSlider->rightMargin = false;
    amountSlider->topMargin = false;
    amountSlider->bottomMargin = false;
    amountSlider->slider->setSliderStyle (juce::Slider::LinearHorizontal);

    // dontSendNotification keeps construction from calling toggleClicked, so the window's flags
    // stay untouched until a click.
    toggle->setToggleState (toggleStartsOn, juce::dontSendNotification);
    toggle->setLookAndFeel (&toggleLook);
    toggle->onClick = [this]
    { toggleClicked(); };

    addAndMakeVisible (*window);
    addAndMakeVisible (*shapeSlider);
    addAndMakeVisible (*amountSlider);
    addAndMakeVisible (*toggle);
    polled = true;
}

TableViewContainer::~TableViewContainer()
{
    // toggleLook is a member of this object, so the toggle lets go of it first; the toggle, whose
    // onClick captures this, is reset last.
    toggle->setLookAndFeel (nullptr);
    amountSlider.reset();
    shapeSlider.reset();
    window.reset();
    toggle.reset();
}

void TableViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    window->valueTreeState = &state;
    shapeSlider->attach (state);
    amountSlider->attach (state);

    // A missing parameter, or an ID the state lacks, leaves that window pointer null.
    window->verticalParameter = shapeParameter != nullptr ? state.getParameter (shapeParameter->parameterID) : nullptr;
    window->horizontalParameter = amountParameter != nullptr ? state.getParameter (amountParameter->parameterID) : nullptr;

    // The link is rebuilt at each attach and connected at once; refresh then reconnects it on
    // every tick.
    liveValues = LiveValueLink (state.processor);
    connectLiveValues();
}

void TableViewContainer::connectLiveValues()
{
    // When the link tests false, the window's live pointers are left as they are.
    if (! liveValues)
        return;

    // Live values are looked up by the parameters' index, not by their ID.
    window->livePosition = shapeParameter != nullptr ? liveValues.getLiveValues (shapeParameter->index) : nullptr;
    window->liveSecond = amountParameter != nullptr ? liveValues.getLiveValues (amountParameter->index) : nullptr;
}

void TableViewContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    toggleLook.accentColour = c;
    window->colour = c;
    shapeSlider->setAccentColour (c);
    amountSlider->setAccentColour (c);
}

void TableViewContainer::refresh()
{
    connectLiveValues();
    // Reconnecting first means the tables are rebuilt from the current live pointers.
    window->refreshTables();
    shapeSlider->refresh();
    amountSlider->refresh();
}

void TableViewContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    const auto w = (float) getWidth() - (left + getRightMargin());
    const auto h = (float) getHeight() - (top + getBottomMargin());
    // Example: left = top = 10, w = 400, h = 300 and fractions 0.06 and 0.05 give a 376 × 280
    // window at (10, 10). The shape slider is at x = 386, the amount slider at y = 300, and the
    // toggle at (391, 300), 14 × 20.
    const auto side = sideFraction * w;
    const auto bottom = bottomFraction * w;
    const auto stripX = w + left - side;
    // The corner toggle and the bottom slider sit one left margin below the window.
    const auto stripY = h + top - bottom + left;

    window->setBounds ((int) left, (int) top, (int) (w - side), (int) (h - bottom));
    shapeSlider->setBounds ((int) stripX, (int) top, (int) side, (int) (h - bottom));
    amountSlider->setBounds ((int) left, (int) stripY, (int) (w - side), (int) bottom);
    toggle->setBounds ((int) (0.5f * left + stripX), (int) stripY, (int) (side - left), (int) bottom);
}

void TableViewContainer::mouseDown (const juce::MouseEvent& event)
{
    // Only right clicks with a delegate act here; left clicks on the container's empty parts are
    // ignored.
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    std::vector<ControlEditorEntry> entries;

    for (auto* p : { shapeParameter, amountParameter })
        if (p != nullptr)
            entries.emplace_back (juce::String (captionFromIdentifier (p->parameterID)), p);

    if (! entries.empty())
        sendControlEditorEntries (std::move (entries));
}

void TableViewContainer::toggleClicked()
{
    const auto on = toggle->getToggleState();

    // The mode flag mirrors the toggle so that its owner can read the view mode.
    if (modeFlag != nullptr)
        *modeFlag = on;

    window->stacked = on;
    // Rebuilt at the next refresh, even without a table owner connected.
    window->stackPath.clear();
    window->currentPath.clear();

    // Through this pointer the table owner also learns that the view changed.
    if (window->tablesChanged != nullptr)
        *window->tablesChanged = true;

    // The window repaints at once; the cleared paths are rebuilt at the next refresh.
    window->repaint();
}
