#pragma once

#include "ProcessorTestSupport.h"
#include "ReverbProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <iostream>

/** Runs work on a thread of its own while this (the message) thread waits without dispatching, as
    a host's UI thread does in join, and returns what it returns. A call that waits for the message
    thread never returns: after the bound the test process stops, since that thread can no longer
    be ended. */
template <typename Work>
auto runWhileTheMessageThreadWaits (Work work)
{
    auto done = std::async (std::launch::async, work);

    if (done.wait_for (std::chrono::seconds (60)) != std::future_status::ready)
    {
        std::cerr << "A call from a host thread waited for the message thread" << std::endl;
        std::abort();
    }

    return done.get();
}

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
