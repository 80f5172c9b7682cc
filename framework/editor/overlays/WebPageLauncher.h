#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

/** The maker's web site, opened from the about box and the header's logo. */
inline constexpr const char* makerSiteAddress = "https://www.tavrix.com";

/** True for an address the panels may hand to the default browser: http or https only,
    so an address read from a pack's files can never start a program or open a local file. */
bool isWebPageAddress (const juce::URL& address);

/** How a panel opens a web page: false when the address is refused. Tests replace it to see
    the request without a browser. */
using WebPageLauncher = std::function<bool (const juce::URL&)>;

/**
    Opens http(s) pages in the user's web browser, and tells its owner when no browser could
    open one.

    On Linux the programs of `browsers` are tried in turn until one starts: one that starts
    and fails is not followed by another, as a browser that ran until the user quit it may
    exit non-zero and the next would open the page again. A fixed shell script does so, handed
    the address as an argument of its own: no address can change the command. The script goes
    on in the background and the shell that started it is waited for at once, so the plug-in
    is left with no process to reap, however long a browser runs. The script tells through a
    pipe whether a program opened the page; a timer reads the answer on the message thread and
    calls whenNoBrowser when none did (none of the programs could be started, or the one
    started failed) or when the script could not start. Elsewhere JUCE's launchInDefaultBrowser
    opens it, which knows at once.

    Message thread only: created, used and destroyed there; the callback comes there too, and
    never after the opener is gone.
*/
class WebPageOpener : private juce::Timer
{
public:
    explicit WebPageOpener (std::function<void()> whenNoBrowser);
    ~WebPageOpener() override;

    /** Starts opening the page. False, starting nothing, for an address that is not http(s);
        otherwise true, and whenNoBrowser follows (once for this page) if no browser could open it. */
    bool open (const juce::URL& address);

    /** True while a page is being opened and whether a browser opened it is not known yet. */
    bool isWaitingForAnswers() const noexcept { return ! pendingAnswers.empty(); }

    /** The programs tried in turn on Linux, by name (looked up on the PATH) or path. */
    std::vector<juce::String> browsers { "xdg-open", "/etc/alternatives/x-www-browser", "firefox", "mozilla", "google-chrome", "chromium-browser", "opera", "konqueror" };

private:
    void timerCallback() override;

    std::function<void()> onNoBrowser;
    /** The read ends of the pipes whose answers have not come yet (Linux). */
    std::vector<int> pendingAnswers;

    JUCE_DECLARE_NON_COPYABLE (WebPageOpener)
};
