#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <optional>

/** The two texts that the maker's web service publishes for a product. Both are empty when the
    service could not be reached or gave no usable answer. */
struct OnlineInfo
{
    juce::String latestVersionText;
    juce::String helpPageAddress;
};

/** Asks the maker's web service, once, for the product's latest published version and the address
    of its help page: two GET requests, one after the other, each carrying the product identifier.

    run() blocks on the network: call it only from a background task, never from the message or the
    audio thread. Each request is bounded (connection time-out, total deadline, reply-size cap), so an
    owner that waits for the task when it is destroyed is never held for long.
*/
class OnlineInfoQuery
{
public:
    /** Returns the body of a GET request, or "" on any failure. Called on the query's thread. */
    using Fetcher = std::function<juce::String (const juce::URL&)>;

    static constexpr int maximumReplyBytes = 4096;
    static constexpr int connectionTimeoutMs = 3000;
    static constexpr int totalTimeoutMs = 8000;

    static constexpr const char* versionPage = "latest-version";
    static constexpr const char* helpPage = "help-page";
    static constexpr const char* productParameterName = "product";

    /** baseAddress: the service's base address; "" (or an address that is neither HTTPS nor a
        loopback test address) means that no request is made. */
    explicit OnlineInfoQuery (juce::String baseAddress, Fetcher fetcher = fetchTextOverHttp);

    /** Told the texts gathered so far as soon as each request ends: first with the version text,
        then with both. Called on the query's thread. */
    using ResultHandler = std::function<void (const OnlineInfo& soFar)>;

    /** Makes the two requests in order. When cancelled becomes true (e.g. the owner is closing), the
        requests not yet started are skipped. */
    OnlineInfo run (const juce::String& productIdentifier,
                    const std::atomic<bool>* cancelled = nullptr,
                    const ResultHandler& onResult = nullptr) const;

    /** The base address the plug-in uses: the one fixed at build time unless a test replaced it. */
    static juce::String getEndpoint();

    /** Replaces the build-time endpoint for this process (tests). An empty optional restores it. */
    static void setEndpointOverride (std::optional<juce::String> endpoint);

    /** The fetcher the plug-in uses: fetchTextOverHttp unless a test replaced it. */
    static Fetcher getFetcher();

    /** Replaces the plug-in's fetcher for this process (tests); null restores fetchTextOverHttp. */
    static void setFetcherOverride (Fetcher fetcher);

    /** HTTPS addresses, and plain HTTP only to the loopback host (local test servers). */
    static bool isAllowedEndpoint (const juce::String& address);

    /** The help address is stored as received; what may be opened is only this: the trimmed address
        when it is an http(s) URL with a host and no blanks or quotes, else "". */
    static juce::String getOpenableWebAddress (const juce::String& address);

    /** The default fetcher: JUCE's URL stream with the bounds above; no redirects are followed. */
    static juce::String fetchTextOverHttp (const juce::URL& url);

    /** A reply is used only when it is valid UTF-8 text without control characters other than
        tab, carriage return and line feed, and not longer than maximumReplyBytes. */
    static bool isAcceptableReply (const juce::MemoryBlock& body);

private:
    juce::String requestText (const char* page, const juce::String& productIdentifier) const;

    juce::String base;
    Fetcher fetch;
};
