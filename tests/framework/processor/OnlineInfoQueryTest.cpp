/*
 * Tests OnlineInfoQuery against a LocalHttpServer or against an injected fetch function. run asks
 * for the latest version and then the help page, each with a product query. It returns both texts,
 * leaving a text empty when its reply is unusable, its server is missing or its endpoint is
 * refused. The injected fetch lets tests count requests, cancel between them and watch the
 * progress callback with no network.
 */
#include "OnlineInfoQuery.h"
#include "JuceTestPrinters.h"
#include "LocalHttpServer.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock bytesOf (std::initializer_list<unsigned char> bytes)
{
    juce::MemoryBlock block;
    for (auto b : bytes)
        block.append (&b, 1);
    return block;
}

// The server is destroyed on return, so the port it bound is expected to have nothing listening
// when the query runs.
int portWithNoServer()
{
    LocalHttpServer closed;
    return closed.getPort();
}
} // namespace

TEST (OnlineInfoQuery, AsksForVersionThenHelpWithTheProductIdentifier)
{
    LocalHttpServer server;
    server.setReply ("/latest-version", "1.8.0");
    server.setReply ("/help-page", "https://help.example.invalid/reverb");

    // A base address with a trailing slash still yields single-slash targets.
    const auto info = OnlineInfoQuery (server.getBaseAddress() + "/").run ("tvrxreverb");

    EXPECT_EQ (info.latestVersionText, "1.8.0");
    EXPECT_EQ (info.helpPageAddress, "https://help.example.invalid/reverb");
    // The version is requested before the help page, and both carry the product as a query
    // parameter, which the server strips before looking up the path.
    EXPECT_EQ (server.getRequestTargets(), juce::StringArray ({ "/latest-version?product=tvrxreverb", "/help-page?product=tvrxreverb" }));
}

TEST (OnlineInfoQuery, KeepsATrailingNewline)
{
    LocalHttpServer server;
    server.setReply ("/latest-version", "1.8.0\n");
    server.setReply ("/help-page", "https://help.example.invalid/\r\n");

    const auto info = OnlineInfoQuery (server.getBaseAddress()).run ("tvrxreverb");

    // Texts come back as received, trailing newline and carriage return included.
    EXPECT_EQ (info.latestVersionText, "1.8.0\n");
    EXPECT_EQ (info.helpPageAddress, "https://help.example.invalid/\r\n");
}

TEST (OnlineInfoQuery, UnusableRepliesGiveEmptyTexts)
{
    struct Case
    {
        const char* name;
        LocalHttpServer::Reply reply;
    };

    LocalHttpServer::Reply oversized;
    // One byte over maximumReplyBytes is enough to get the reply rejected.
    oversized.body.setSize ((size_t) OnlineInfoQuery::maximumReplyBytes + 1);
    oversized.body.fillWith ('7');

    LocalHttpServer::Reply garbage;
    // Not valid UTF-8, and it holds a zero byte.
    garbage.body = bytesOf ({ 0xff, 0xfe, 0x31, 0x00, 0x32 });

    LocalHttpServer::Reply controlCharacters;
    // An escape control character inside an otherwise short reply.
    controlCharacters.body = bytesOf ({ '1', 0x1b, '[', '2', 'J' });

    LocalHttpServer::Reply missingPage;
    missingPage.status = 404;
    // A plausible body still counts for nothing when the status is not a success.
    missingPage.body = bytesOf ({ '1', '.', '9' });

    for (const auto& c : { Case { "oversized", oversized }, Case { "garbage", garbage }, Case { "control characters", controlCharacters }, Case { "missing page", missingPage } })
    {
        LocalHttpServer server;
        server.setReply ("/latest-version", c.reply);
        server.setReply ("/help-page", c.reply);

        const auto info = OnlineInfoQuery (server.getBaseAddress()).run ("tvrxreverb");

        EXPECT_TRUE (info.latestVersionText.isEmpty()) << c.name;
        EXPECT_TRUE (info.helpPageAddress.isEmpty()) << c.name;
    }
}

TEST (OnlineInfoQuery, NoServerGivesEmptyTexts)
{
    const auto info = OnlineInfoQuery ("http://127.0.0.1:" + juce::String (portWithNoServer())).run ("tvrxreverb");

    EXPECT_TRUE (info.latestVersionText.isEmpty());
    EXPECT_TRUE (info.helpPageAddress.isEmpty());
}

TEST (OnlineInfoQuery, MakesNoRequestWithoutAnAllowedEndpoint)
{
    // An empty endpoint, plain http to a non-loopback host, and the ftp and file schemes are all
    // refused before fetch is ever called.
    for (auto endpoint : { "", "http://updates.example.invalid", "ftp://127.0.0.1", "file:///etc" })
    {
        int calls = 0;
        const OnlineInfoQuery query (endpoint, [&calls] (const juce::URL&)
                                     { ++calls; return juce::String ("1.0"); });

        EXPECT_TRUE (query.run ("tvrxreverb").latestVersionText.isEmpty()) << endpoint;
        EXPECT_EQ (calls, 0) << endpoint;
    }
}

TEST (OnlineInfoQuery, CancellationSkipsTheRequestsNotYetStarted)
{
    std::atomic<bool> cancelled { false };
    juce::StringArray fetched;
    const OnlineInfoQuery query ("https://updates.example.invalid", [&] (const juce::URL& url)
                                 {
        fetched.add (url.toString (false));
        // The flag is set while the first request runs: its result is kept, but the help request
        // is skipped.
        cancelled = true;
        return juce::String ("1.8.0"); });

    const auto info = query.run ("tvrxreverb", &cancelled);

    EXPECT_EQ (fetched, juce::StringArray ({ "https://updates.example.invalid/latest-version" }));
    EXPECT_EQ (info.latestVersionText, "1.8.0");
    EXPECT_TRUE (info.helpPageAddress.isEmpty());
}

TEST (OnlineInfoQuery, TellsEachResultAsSoonAsItsRequestEnds)
{
    std::vector<OnlineInfo> told;
    size_t toldBeforeTheHelpRequest = 0;
    const OnlineInfoQuery query ("https://updates.example.invalid", [&] (const juce::URL& url)
                                 {
        if (url.toString (false).endsWith ("/help-page"))
        {
            // Records how many progress reports had arrived when the help request began; a count
            // of one shows the version was reported first.
            toldBeforeTheHelpRequest = told.size();
            return juce::String ("https://help.example.invalid");
        }
        return juce::String ("1.8.0"); });

    const auto info = query.run ("tvrxreverb", nullptr, [&told] (const OnlineInfo& soFar)
                                 { told.push_back (soFar); });

    EXPECT_EQ (toldBeforeTheHelpRequest, 1u);
    ASSERT_EQ (told.size(), 2u);
    EXPECT_EQ (told[0].latestVersionText, "1.8.0");
    EXPECT_TRUE (told[0].helpPageAddress.isEmpty());
    EXPECT_EQ (told[1].latestVersionText, "1.8.0");
    EXPECT_EQ (told[1].helpPageAddress, "https://help.example.invalid");
    EXPECT_EQ (info.helpPageAddress, told[1].helpPageAddress);
}

TEST (OnlineInfoQuery, EndpointRules)
{
    EXPECT_TRUE (OnlineInfoQuery::isAllowedEndpoint ("https://updates.example.invalid/reverb"));
    EXPECT_TRUE (OnlineInfoQuery::isAllowedEndpoint ("http://127.0.0.1:8080"));
    EXPECT_TRUE (OnlineInfoQuery::isAllowedEndpoint ("http://localhost:8080/api"));
    EXPECT_FALSE (OnlineInfoQuery::isAllowedEndpoint ("http://updates.example.invalid"));
    EXPECT_FALSE (OnlineInfoQuery::isAllowedEndpoint ("http://127.0.0.1.example.invalid"));
    EXPECT_FALSE (OnlineInfoQuery::isAllowedEndpoint (""));

    EXPECT_EQ (OnlineInfoQuery::getOpenableWebAddress ("https://help.example.invalid/reverb?x=1"), "https://help.example.invalid/reverb?x=1");
    // Unlike fetched texts, an address made openable loses its trailing newline.
    EXPECT_EQ (OnlineInfoQuery::getOpenableWebAddress ("http://help.example.invalid\n"), "http://help.example.invalid");

    // Non-web schemes, bare paths, https with no host, and text with a quote and a space all give
    // an empty address.
    for (auto unsafe : { "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://", "https://a.invalid/\" --x", "" })
        EXPECT_EQ (OnlineInfoQuery::getOpenableWebAddress (unsafe), "") << unsafe;
}
