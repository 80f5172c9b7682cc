#pragma once

#include "PresetManager.h"
#include "PresetPrinters.h"
#include "ReverbProcessorFixture.h"
#include "metrics/DesignMetrics.h"

#include <memory>

/** A reverb processor in the processor tests' sandbox of user folders, with the design metrics
    reset before and after the test. */
struct EditorFixture : public ReverbProcessorFixture
{
    EditorFixture() { DesignMetrics::get().reset(); }
    ~EditorFixture() override
    {
        processor.reset();
        DesignMetrics::get().reset();
    }

    void setPlain (const juce::String& id, float value) { ReverbProcessorFixture::setPlain (*processor, id, value); }

    /** Every host parameter's normalised value. */
    std::vector<float> hostValues() const
    {
        std::vector<float> values;
        for (auto* parameter : processor->getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    /** The first listed preset of that (upper-case) name, or null. */
    Preset* findPreset (const juce::String& name) const
    {
        for (auto* preset : processor->getPresetManager().presets)
            if (preset->name == name)
                return preset;
        return nullptr;
    }

    /** The width the first editor opens at on this desktop: the design width, or less on a small display. */
    static int expectedInitialWidth()
    {
        const auto display = getMainDisplayUserAreaWidth();
        return (int) (display.has_value() ? std::min (692.0f, 0.8f * *display) : 692.0f);
    }

    std::unique_ptr<ReverbProcessor> processor = std::make_unique<ReverbProcessor>();
};
