#include "WebPageLauncher.h"

bool isWebPageAddress (const juce::URL& address)
{
    const auto text = address.toString (false).trim();
    return text.startsWithIgnoreCase ("https://") || text.startsWithIgnoreCase ("http://");
}

bool openWebPage (const juce::URL& address)
{
    if (! isWebPageAddress (address))
        return false;

    return address.launchInDefaultBrowser();
}
