#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The maker's web site, opened from the about box and the header's logo. */
inline constexpr const char* makerSiteAddress = "https://www.tavrix.com";

/** True for an address the panels may hand to the default browser: http or https only,
    so an address read from a pack's files can never start a program or open a local file. */
bool isWebPageAddress (const juce::URL& address);

/** Opens an http(s) address in the default browser; anything else is refused (false).
    Message thread only. */
bool openWebPage (const juce::URL& address);

/** How a panel opens a web page; tests replace it to see the request without a browser. */
using WebPageLauncher = std::function<bool (const juce::URL&)>;
