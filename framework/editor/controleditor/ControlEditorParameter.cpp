#include "controleditor/ControlEditorParameter.h"

#include "Parameter.h"
#include "ParameterEdit.h"
#include "PlistNumberText.h"
#include "containers/ParameterWriter.h"
#include "metrics/AppTypeface.h"

#include <cmath>
#include <optional>

namespace
{
juce::Font appFontWithHeight (float height)
{
    auto font = getAppTypeface();
    font.setHeight (juce::jlimit (0.1f, 10000.0f, height));
    return font;
}

/** The number a text reads as: one whole finite number (PlistNumberText's
    strict reading), optionally followed by the unit shown beside the field.
    Nothing for any other text. */
std::optional<float> readTypedNumber (const juce::String& typed, const juce::String& unit)
{
    auto text = typed.trim();

    if (unit.isNotEmpty() && text.endsWithIgnoreCase (unit))
        text = text.dropLastCharacters (unit.length());

    const auto value = PlistNumberText::parse (text);
    return value.has_value() ? std::optional<float> ((float) *value) : std::nullopt;
}

void setPanelButtonColours (juce::TextButton& button, juce::Colour textOnColour)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff252525));
    button.setColour (juce::TextButton::textColourOnId, textOnColour);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1d1d1d));
}
} // namespace

ControlEditorParameter::ControlEditorParameter()
{
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueEditor);
    addAndMakeVisible (okButton);
    addAndMakeVisible (defaultButton);
    addAndMakeVisible (unitLabel);

    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    nameLabel.setJustificationType (juce::Justification::centred);
    unitLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    unitLabel.setJustificationType (juce::Justification::centredLeft);

    valueEditor.setLookAndFeel (&lookAndFeel);
    valueEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1d1d1d).brighter (0.04f));
    valueEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::white);
    valueEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff00b8f8));
    valueEditor.setSelectAllWhenFocused (true);
    valueEditor.onReturnKey = [this]
    { applyValue(); };
    valueEditor.onEscapeKey = [this]
    {
        if (delegate != nullptr)
            delegate->editFinished();
    };

    okButton.setLookAndFeel (&lookAndFeel);
    setPanelButtonColours (okButton, juce::Colour (0xff00b8f8));
    okButton.onClick = [this]
    { applyValue(); };

    defaultButton.setLookAndFeel (&lookAndFeel);
    setPanelButtonColours (defaultButton, juce::Colour (0xff808080));
    defaultButton.onClick = [this]
    { resetToDefault(); };
}

ControlEditorParameter::~ControlEditorParameter()
{
    // The look-and-feel is declared after the widgets, so it goes first.
    valueEditor.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
    defaultButton.setLookAndFeel (nullptr);
}

bool ControlEditorParameter::showsPeriod() const noexcept
{
    return kernelParameter != nullptr && kernelParameter->unit == ParameterUnit::rate && ! kernelParameter->hasFlag (ParameterFlag::rateInHertz);
}

void ControlEditorParameter::setParameter (const ControlEditorTarget& target, juce::AudioProcessorValueTreeState* undoState)
{
    parameter = target.parameter;
    kernelParameter = target.entry.parameter;
    state = undoState;

    hasCustomMapping = target.entry.hasCustomMapping;

    if (hasCustomMapping)
    {
        defaultValue = target.entry.defaultValue;
        unitText = target.entry.unitText;
        rangeStart = target.entry.rangeStart;
        rangeEnd = target.entry.rangeEnd;
        toNormalised = target.entry.toNormalised;
        fromNormalised = target.entry.fromNormalised;
    }

    showCurrentValue();
    nameLabel.setText (target.entry.caption, juce::dontSendNotification);

    const bool customUnit = hasCustomMapping && target.entry.unitText.isNotEmpty();
    unitLabel.setText (customUnit ? target.entry.unitText : (kernelParameter != nullptr ? getUnitText (*kernelParameter) : juce::String()),
                       juce::dontSendNotification);
    fitUnitInsets();

    valueEditor.toFront (true);
}

void ControlEditorParameter::showCurrentValue()
{
    auto value = readPlainValue (parameter);

    if (showsPeriod())
        value = 1000.0f / value;

    if (hasCustomMapping)
    {
        if (fromNormalised != nullptr)
            fromNormalised (rangeStart, rangeEnd, &value, 1);
        else
            value = rangeStart + (rangeEnd - rangeStart) * value;
    }

    valueEditor.setText (juce::String (value), true);
}

void ControlEditorParameter::applyValue()
{
    const auto typed = readTypedNumber (valueEditor.getText(), unitLabel.getText());

    // Text that is no value changes nothing: the field shows the value again, ready to retype.
    if (! typed.has_value())
    {
        showCurrentValue();
        valueEditor.selectAll();
        return;
    }

    // The steps of showCurrentValue undone in the reverse order: first the mapping, then the period.
    auto value = *typed;

    if (hasCustomMapping)
    {
        if (toNormalised != nullptr)
            toNormalised (rangeStart, rangeEnd, &value, 1);
        else
            value = (value - rangeStart) / (rangeEnd - rangeStart);
    }

    if (showsPeriod())
        value = 1000.0f / value;

    writeAndFinish (value);
}

void ControlEditorParameter::resetToDefault()
{
    if (hasCustomMapping)
        writeAndFinish (defaultValue);
    else if (kernelParameter != nullptr)
        writeAndFinish (kernelParameter->defaultValue);
    else if (delegate != nullptr)
        delegate->editFinished();
}

void ControlEditorParameter::writeAndFinish (float plainValue)
{
    // A period of 0 ms reads as an infinite rate and an empty mapping range as
    // an infinite value: both are held to the parameter's range like any other
    // value out of range. Only a value that is no number at all is dropped.
    if (parameter != nullptr && ! std::isnan (plainValue))
    {
        const auto& range = parameter->getNormalisableRange();
        ParameterEdit::writeOnce (state, parameter, juce::jlimit (range.start, range.end, plainValue));
    }

    if (delegate != nullptr)
        delegate->editFinished();
}

juce::String ControlEditorParameter::getUnitText (const Parameter& kernelParameter)
{
    switch (kernelParameter.unit)
    {
        case ParameterUnit::percent:
            return "%";
        case ParameterUnit::seconds:
            return "s";
        case ParameterUnit::milliseconds:
            return "ms";
        case ParameterUnit::degrees:
        case 11:
            return juce::String (juce::CharPointer_UTF8 ("\xc2\xb0"));
        case ParameterUnit::rate:
            return kernelParameter.hasFlag (ParameterFlag::rateInHertz) ? "Hz" : "ms";
        case ParameterUnit::frequency:
            return "Hz";
        case 9:
            return "st";
        case ParameterUnit::decibels:
            return "dB";
        default:
            return {};
    }
}

void ControlEditorParameter::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    nameLabel.setBounds (0, 0, w, h / 3);
    valueEditor.setBounds (4, h / 3 + 4, 3 * w / 6 - 4, h / 3 - 8);
    unitLabel.setBounds (3 * w / 6 + 4, h / 3 + 4, w / 6 - 4, h / 3 - 8);
    okButton.setBounds (4 * w / 6 + 4, h / 3 + 4, 2 * w / 6 - 8, h / 3 - 8);
    defaultButton.setBounds (4, 2 * h / 3 + 4, w - 8, h / 3 - 8);

    nameLabel.setFont (appFontWithHeight (0.25f * (float) h));
    const auto smallFont = appFontWithHeight (0.2f * (float) h);
    unitLabel.setFont (smallFont);
    valueEditor.setFont (smallFont);
    valueEditor.applyFontToAllText (smallFont);
    fitUnitInsets();
}

void ControlEditorParameter::fitUnitInsets()
{
    // A label insets its text 5 pixels each side and puts "..." in place of a text that does not
    // fit between the insets even squeezed (to 0.7 of its width). A knob's row at the smallest
    // window sizes leaves the unit too little room for that: there the insets give way, as far
    // as the unit needs, so that it shows whole; wherever it fits they stay JUCE's own.
    constexpr int standardSide = 5;
    const auto minimumScale = unitLabel.getMinimumHorizontalScale() > 0.0f ? unitLabel.getMinimumHorizontalScale()
                                                                           : juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const auto squeezedWidth = unitLabel.getFont().getStringWidthFloat (unitLabel.getText().trim()) * minimumScale;
    auto side = standardSide;

    while (side > 0 && (float) (unitLabel.getWidth() - 2 * side) <= squeezedWidth)
        --side;

    unitLabel.setBorderSize ({ 1, side, 1, side });
}
