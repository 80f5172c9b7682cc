#pragma once

#include "ProcessorTestSupport.h"
#include "ReverbProcessor.h"

#include <gtest/gtest.h>

struct ReverbProcessorFixture : public ::testing::Test
{
    SandboxedFolders folders;

    static std::vector<float> valuesOf (ReverbProcessor& processor)
    {
        std::vector<float> values;
        for (size_t i = 0; i < processor.getKernel()->parameterList->ordered.size(); ++i)
            values.push_back (processor.getParameterValue ((int) i));
        return values;
    }

    static juce::MemoryBlock stateOf (ReverbProcessor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    static void setPlain (ReverbProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    static std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& blob)
    {
        return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9));
    }

    static juce::MemoryBlock blobOf (const juce::String& xmlText)
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), blob);
        return blob;
    }
};
