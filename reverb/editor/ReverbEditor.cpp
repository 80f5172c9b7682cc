#include "ReverbEditor.h"

#include "ReverbDesign.h"
#include "ReverbProcessor.h"
#include "containers/ContainerBuilder.h"
#include "containers/RadioContainer.h"
#include "containers/XYControlContainer.h"

#include <cmath>

namespace
{
constexpr int highPassType = 1;
constexpr int lowShelfType = 5;
} // namespace

ReverbEditor::ReverbEditor (ReverbProcessor& processorToEdit)
    : Editor (processorToEdit, new ReverbDesign (ReverbDesign::defaultWidth, ReverbDesign::defaultHeight), new ContainerBuilder())
{
    if (auto* radio = dynamic_cast<RadioContainer*> (getContainer (filterTypeIndex)))
        radio->lookAndFeel.drawGlyph = true;

    if (auto* freeze = getContainer (freezeIndex))
        freeze->setCaptionVisible (false);

    if (auto* hfDamp = getContainer (hfDampIndex))
    {
        hfDamp->leftMargin = true;
        hfDamp->rightMargin = true;
        hfDamp->topMargin = true;
        hfDamp->bottomMargin = false;
        hfDamp->resized();
    }

    // Fully built: changes from other threads may arrive from here on. The filter type is read
    // once the listener is in place, so any later change reaches the view.
    startListening();
    showFilterType ((float) pluginProcessor.parameters.getParameterAsValue (filterTypeParameterID).getValue());
}

ReverbEditor::~ReverbEditor()
{
    stopListening();
}

int ReverbEditor::filterViewTypeFor (float filterTypeValue) noexcept
{
    return std::lround (filterTypeValue) == 1 ? highPassType : lowShelfType;
}

void ReverbEditor::showFilterType (float filterTypeValue)
{
    if (auto* pad = dynamic_cast<FilterContainer*> (getContainer (filterPadIndex)))
        pad->view->setFilterType (filterViewTypeFor (filterTypeValue));
}

void ReverbEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    Editor::parameterChanged (parameterID, newValue);

    // Any thread: the container map is complete before listening starts and is only read here.
    if (parameterID == filterTypeParameterID)
        showFilterType (newValue);
}
