#pragma once

#include "controleditor/ControlEditorParameterDelegate.h"
#include "controleditor/ControlEditorTarget.h"
#include "lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Parameter;

/**
    One row of the control editor: the parameter's name, its value in an
    editable text field, its unit, "OK" and "Set to default value". Rates
    that are not shown in hertz are edited as periods in milliseconds;
    an entry with its own mapping is edited in that mapping's range.
    Confirming writes the plain value as one undoable user edit and tells the
    delegate. Message thread only.
*/
class ControlEditorParameter : public juce::Component
{
public:
    ControlEditorParameter();
    ~ControlEditorParameter() override;

    /** Shows the target's value, name and unit; the text field takes the focus.
      @param undoState  the state whose undo manager records the edit; may be null */
    void setParameter (const ControlEditorTarget& target, juce::AudioProcessorValueTreeState* undoState = nullptr);
    /** Reads the text field and writes its value; "OK" and the return key. Text that
        does not read as a number (optionally followed by the unit) leaves the
        parameter alone: the field shows the current value again and the row stays open. */
    void applyValue();
    /** Writes the default value; "Set to default value". */
    void resetToDefault();
    /** The unit shown next to a parameter's value. */
    static juce::String getUnitText (const Parameter& kernelParameter);

    void resized() override;

    ControlEditorParameterDelegate* delegate = nullptr;
    juce::RangedAudioParameter* parameter = nullptr;
    Parameter* kernelParameter = nullptr;
    bool hasCustomMapping = false;
    float defaultValue = 0.0f;
    juce::String unitText;
    float rangeStart = 0.0f;
    float rangeEnd = 0.0f;
    ConversionCallback toNormalised = nullptr;
    ConversionCallback fromNormalised = nullptr;
    juce::Label nameLabel;
    juce::TextEditor valueEditor;
    juce::Label unitLabel;
    juce::TextButton okButton { "OK" };
    juce::TextButton defaultButton { "Set to default value" };
    PresetButtonLookAndFeel lookAndFeel;

private:
    bool showsPeriod() const noexcept;
    /** The field's text: the parameter's value as the row shows it. */
    void showCurrentValue();
    void writeAndFinish (float plainValue);
    /** The unit label's side insets: JUCE's own, or less where the unit would not fit between them. */
    void fitUnitInsets();

    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorParameter)
};
