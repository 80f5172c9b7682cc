/*
 * Fetches the version text and the help address through a Fetcher, and vets what replies and
 * stored addresses may be used for. The endpoint and fetcher overrides are process-wide and share
 * one mutex. The constructor trims the base address and strips trailing slashes. run makes no
 * request unless the base passes isAllowedEndpoint and a fetcher exists, then asks for each page
 * as base/page with the product parameter, telling the handler after each one. fetchTextOverHttp
 * reads within a size cap and a deadline, returns "" on any failure, and lets isAcceptableReply
 * judge the bytes.
 */
#include "OnlineInfoQuery.h"

#include <cstring>
#include <mutex>

#ifndef TAVRIX_ONLINE_INFO_ENDPOINT
#define TAVRIX_ONLINE_INFO_ENDPOINT ""
#endif

namespace
{
// Guards both overrides below. The getters return copies taken under it.
std::mutex overrideMutex;
std::optional<juce::String> endpointOverride;
OnlineInfoQuery::Fetcher fetcherOverride;

bool isLoopbackHost (const juce::String& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Tab, carriage return and line feed pass. Every other character below 0x20, and 0x7f, counts as a
// control character.
bool hasControlCharacters (const juce::String& text)
{
    for (auto c : text)
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f)
            return true;

    return false;
}
} // namespace

OnlineInfoQuery::OnlineInfoQuery (juce::String baseAddress, Fetcher fetcher)
    : base (baseAddress.trim()), fetch (std::move (fetcher))
{
    // requestText then adds exactly one slash before the page name, however many trailing slashes
    // the base had.
    while (base.endsWithChar ('/'))
        base = base.dropLastCharacters (1);
}

OnlineInfo OnlineInfoQuery::run (const juce::String& productIdentifier,
                                 const std::atomic<bool>* cancelled,
                                 const ResultHandler& onResult) const
{
    OnlineInfo info;
    auto isCancelled = [cancelled]
    { return cancelled != nullptr && cancelled->load(); };
    auto tell = [&onResult, &info]
    {
        if (onResult != nullptr)
            onResult (info);
    };

    // No request is made and the handler is not called, so the caller gets both texts empty.
    if (! isAllowedEndpoint (base) || fetch == nullptr || isCancelled())
        return info;

    // The help request may take its whole time-out: the version must not wait for it.
    info.latestVersionText = requestText (versionPage, productIdentifier);
    tell();

    // Cancellation is checked only between the two requests. A request already in progress runs to
    // its own bounds.
    if (isCancelled())
        return info;

    info.helpPageAddress = requestText (helpPage, productIdentifier);
    tell();
    return info;
}

juce::String OnlineInfoQuery::requestText (const char* page, const juce::String& productIdentifier) const
{
    const auto url = juce::URL (base + "/" + page).withParameter (productParameterName, productIdentifier);
    return fetch (url);
}

juce::String OnlineInfoQuery::getEndpoint()
{
    const std::lock_guard<std::mutex> lock (overrideMutex);
    return endpointOverride.has_value() ? *endpointOverride : juce::String (TAVRIX_ONLINE_INFO_ENDPOINT);
}

void OnlineInfoQuery::setEndpointOverride (std::optional<juce::String> endpoint)
{
    const std::lock_guard<std::mutex> lock (overrideMutex);
    endpointOverride = std::move (endpoint);
}

OnlineInfoQuery::Fetcher OnlineInfoQuery::getFetcher()
{
    const std::lock_guard<std::mutex> lock (overrideMutex);
    return fetcherOverride != nullptr ? fetcherOverride : Fetcher (fetchTextOverHttp);
}

void OnlineInfoQuery::setFetcherOverride (Fetcher fetcher)
{
    const std::lock_guard<std::mutex> lock (overrideMutex);
    fetcherOverride = std::move (fetcher);
}

bool OnlineInfoQuery::isAllowedEndpoint (const juce::String& address)
{
    const juce::URL url (address);

    // An address with no host, such as a bare scheme, is refused before its scheme is looked at.
    if (address.isEmpty() || url.getDomain().isEmpty())
        return false;

    if (address.startsWithIgnoreCase ("https://"))
        return true;

    // Plain HTTP only to this machine, so that tests can serve the replies themselves.
    const auto host = url.getDomain().upToFirstOccurrenceOf (":", false, false);
    return address.startsWithIgnoreCase ("http://") && isLoopbackHost (host);
}

juce::String OnlineInfoQuery::getOpenableWebAddress (const juce::String& address)
{
    const auto trimmed = address.trim();
    const bool isWeb = trimmed.startsWithIgnoreCase ("https://") || trimmed.startsWithIgnoreCase ("http://");

    // Refuses blanks, quotes, angle brackets, backslashes and control characters, as well as any
    // address without an http(s) scheme and a host.
    if (! isWeb || juce::URL (trimmed).getDomain().isEmpty() || trimmed.containsAnyOf (" \t\r\n\"'<>\\") || hasControlCharacters (trimmed))
        return {};

    return trimmed;
}

bool OnlineInfoQuery::isAcceptableReply (const juce::MemoryBlock& body)
{
    if (body.getSize() > (size_t) maximumReplyBytes)
        return false;

    // An empty body is accepted, and it yields the same "" that a failure gives.
    if (body.getSize() == 0)
        return true;

    const auto* bytes = static_cast<const char*> (body.getData());
    const auto size = (int) body.getSize();

    // A zero byte is refused on its own before the UTF-8 check, since it would cut the decoded
    // text short.
    if (std::memchr (bytes, 0, body.getSize()) != nullptr || ! juce::CharPointer_UTF8::isValidString (bytes, size))
        return false;

    return ! hasControlCharacters (juce::String::fromUTF8 (bytes, size));
}

juce::String OnlineInfoQuery::fetchTextOverHttp (const juce::URL& url)
{
    int statusCode = 0;
    const auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                             .withConnectionTimeoutMs (connectionTimeoutMs)
                             .withNumRedirectsToFollow (0)
                             .withStatusCode (&statusCode);

    // The deadline is fixed before the stream opens, so connecting counts against totalTimeoutMs
    // too.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) totalTimeoutMs;
    auto stream = url.createInputStream (options);

    // No redirect is followed, so a redirect reply fails here like any status other than 200.
    if (stream == nullptr || statusCode != 200)
        return {};

    juce::MemoryBlock body;
    char chunk[1024];

    while (! stream->isExhausted())
    {
        // The deadline is checked only between chunks. A read that blocks is not cut short here.
        if (juce::Time::getMillisecondCounter() > deadline)
            return {};

        const auto numRead = stream->read (chunk, (int) sizeof (chunk));

        if (numRead <= 0)
            break;

        body.append (chunk, (size_t) numRead);

        // Reading stops as soon as the cap is passed, so at most maximumReplyBytes plus one chunk
        // is ever held.
        if (body.getSize() > (size_t) maximumReplyBytes)
            return {};
    }

    if (! isAcceptableReply (body))
        return {};

    return juce::String::fromUTF8 (static_cast<const char*> (body.getData()), (int) body.getSize());
}
