/*
 * Tests the processor's background query of an online service for a latest-version text and a help
 * page address. Each test installs scoped overrides for the endpoint or the fetcher before it
 * builds the processor, so the processor's requests go to a local server or to an in-process
 * function. Because the answers arrive asynchronously, the tests poll the processor until it
 * reports arrival. The cases are: both answers published; the version published while the help
 * request is still held; a missing service leaving audio and the editor working; and destruction
 * during a hanging request staying within the query's timeout.
 */
#include "LocalHttpServer.h"
#include "ReverbProcessorFixture.h"

#include <cmath>

namespace
{
// Points the plug-in's requests at the given base address while it lives; the destructor resets
// the override with an empty string. Declared before the processor, it is destroyed after it.
struct ScopedEndpoint
{
    explicit ScopedEndpoint (const juce::String& endpoint) { OnlineInfoQuery::setEndpointOverride (endpoint); }
    ~ScopedEndpoint() { OnlineInfoQuery::setEndpointOverride ({}); }
};

/** Replaces the plug-in's fetcher while it lives: no request leaves the process. */
struct ScopedFetcher
{
    explicit ScopedFetcher (OnlineInfoQuery::Fetcher fetcher) { OnlineInfoQuery::setFetcherOverride (std::move (fetcher)); }
    ~ScopedFetcher() { OnlineInfoQuery::setFetcherOverride (nullptr); }
};

// Polls up to 500 times at 20 ms, about 10 s, then returns the flag itself, so an arrival during
// the last sleep still counts.
bool waitForOnlineInfo (const PluginProcessor& processor)
{
    for (int i = 0; i < 500 && ! processor.hasOnlineInfoArrived(); ++i)
        juce::Thread::sleep (20);

    return processor.hasOnlineInfoArrived();
}

// Prepares at 48 kHz with 512-sample blocks and renders 20 blocks. Only sample 0 of block 0 is 1
// on both channels; every later block is rewritten as silence, so any further output comes from
// the processor's own tail. Once one sample is not finite, the result stays false.
bool rendersFiniteAudio (ReverbProcessor& processor)
{
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    bool finite = true;

    for (int block = 0; block < 20; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, i == 0 && block == 0 ? 1.0f : 0.0f);

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                finite = finite && std::isfinite (buffer.getSample (ch, i));
    }

    return finite;
}
} // namespace

TEST_F (ReverbProcessorFixture, PublishesTheServiceAnswers)
{
    LocalHttpServer server;
    server.setReply ("/latest-version", "1.8.0\n");
    server.setReply ("/help-page", "https://help.example.invalid/reverb");
    ScopedEndpoint endpoint (server.getBaseAddress());

    ReverbProcessor processor;
    ASSERT_TRUE (waitForOnlineInfo (processor));

    EXPECT_EQ (processor.getLatestVersionText(), "1.8.0\n");
    EXPECT_EQ (processor.getHelpPageAddress(), "https://help.example.invalid/reverb");
    // The version is asked for before the help page, and each request carries the product as a
    // query parameter.
    EXPECT_EQ (server.getRequestTargets(), juce::StringArray ({ "/latest-version?product=tvrxreverb", "/help-page?product=tvrxreverb" }));
}

TEST_F (ReverbProcessorFixture, PublishesTheVersionWithoutWaitingForTheHelpRequest)
{
    juce::WaitableEvent helpMayAnswer;
    ScopedEndpoint endpoint ("https://updates.example.invalid");
    // Holds the help-page request until the test signals it, so the version answer can be checked
    // while that request is still open.
    ScopedFetcher fetcher ([&helpMayAnswer] (const juce::URL& url)
                           {
        if (url.toString (false).endsWith ("/help-page"))
        {
            helpMayAnswer.wait (30000); // held until the test has looked (bounded, should it never)
            return juce::String ("https://help.example.invalid/reverb");
        }
        return juce::String ("1.8.0"); });

    ReverbProcessor processor;
    // Releases the held request on every exit, including a failed ASSERT, so the fetcher's thread
    // does not wait out its 30 s.
    const juce::ScopeGuard releaseTheHelpRequest { [&helpMayAnswer]
                                                   { helpMayAnswer.signal(); } };

    for (int i = 0; i < 500 && processor.getLatestVersionText().isEmpty(); ++i)
        juce::Thread::sleep (20);

    EXPECT_EQ (processor.getLatestVersionText(), "1.8.0");
    EXPECT_TRUE (processor.getHelpPageAddress().isEmpty());
    EXPECT_FALSE (processor.hasOnlineInfoArrived()) << "the help request is still open";

    helpMayAnswer.signal();
    ASSERT_TRUE (waitForOnlineInfo (processor));
    EXPECT_EQ (processor.getLatestVersionText(), "1.8.0");
    EXPECT_EQ (processor.getHelpPageAddress(), "https://help.example.invalid/reverb");
}

TEST_F (ReverbProcessorFixture, WithoutTheServiceItStartsAndProcessesNormally)
{
    int closedPort = 0;
    {
        LocalHttpServer closed;
        closedPort = closed.getPort();
    }
    // The port was just bound and then released, so nothing is expected to answer there.
    ScopedEndpoint endpoint ("http://127.0.0.1:" + juce::String (closedPort));

    ReverbProcessor processor;
    EXPECT_TRUE (rendersFiniteAudio (processor));
    // Arrival is reported even when both requests fail, and both texts stay empty.
    ASSERT_TRUE (waitForOnlineInfo (processor));
    EXPECT_TRUE (processor.getLatestVersionText().isEmpty());
    EXPECT_TRUE (processor.getHelpPageAddress().isEmpty());

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    EXPECT_NE (editor, nullptr);
    // The processor is told before the unique_ptr deletes the editor at scope end.
    processor.editorBeingDeleted (editor.get());
}

TEST_F (ReverbProcessorFixture, ClosingWhileARequestHangsWaitsOnlyForTheBoundedTimeOut)
{
    LocalHttpServer server;
    LocalHttpServer::Reply hanging;
    // 60 s is far beyond the query's total timeout, so neither reply would arrive before the
    // processor is destroyed.
    hanging.delayMs = 60000;
    server.setReply ("/latest-version", hanging);
    server.setReply ("/help-page", hanging);
    ScopedEndpoint endpoint (server.getBaseAddress());

    const auto started = juce::Time::getMillisecondCounter();
    {
        ReverbProcessor processor;
        juce::Thread::sleep (200);
        EXPECT_FALSE (processor.hasOnlineInfoArrived());
    }
    const auto elapsed = juce::Time::getMillisecondCounter() - started;

    // A hang guard, not a performance figure: one request's bound, the second one is skipped.
    EXPECT_LT (elapsed, (juce::uint32) (OnlineInfoQuery::totalTimeoutMs + 5000));
    // Only the first request reached the server; destruction stopped the second before it was
    // sent.
    EXPECT_EQ (server.getRequestTargets().size(), 1);
}
