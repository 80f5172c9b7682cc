#pragma once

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

    /** The width the first editor opens at on this desktop: the design width, or less on a small display. */
    static int expectedInitialWidth()
    {
        const auto display = getMainDisplayUserAreaWidth();
        return (int) (display.has_value() ? std::min (692.0f, 0.8f * *display) : 692.0f);
    }

    std::unique_ptr<ReverbProcessor> processor = std::make_unique<ReverbProcessor>();
};
