// Presets loaded by a host that drives the real VST3 straight through its VST3 interfaces
// (LockedPresetLoad in tavrix_host), each case in a process of its own with a time bound:
// - a plain host: every parameter-values restart comes from inside setComponentState, on the
//   host's thread, and none from any other thread;
// - a host that loads as Ardour 7.3 does: it holds a lock of its own around the load that its
//   restartComponent takes too, so a callback from inside the load hangs it for ever; and it keeps
//   its own copy of the values set through it, which a read right after the load hands back to the
//   plug-in, so the load must leave that copy with the preset's values.
// The locking host goes by each name builds of Ardour's code give (any case, anything after the
// name); the plain host by names that must keep the restart, one of them holding "Ardour" after
// another word. Both default names also with the editor open (the plug-in's messages then run on
// the host's thread, else on its own). Each load must leave the preset's values and state.
#include "EnvironmentNumber.h"
#include "HostToolRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace
{
struct Case
{
    const char* host; // the host's behaviour: "plain" or "ardour"
    const char* name;
    bool editor;

    friend void PrintTo (const Case& c, std::ostream* out)
    {
        *out << c.host << " host named \"" << c.name << (c.editor ? "\", editor open" : "\", editor closed");
    }
};

class LockedPresetLoad : public testing::TestWithParam<Case>
{
};

/** The case as a test or folder name: letters and digits kept, anything else an underscore. */
std::string nameOf (const Case& c)
{
    auto text = std::string (c.host) + "_" + c.name + (c.editor ? "_Editor" : "_NoEditor");

    for (auto& character : text)
        if (! std::isalnum ((unsigned char) character))
            character = '_';

    return text;
}
} // namespace

TEST_P (LockedPresetLoad, RestartsOnlyOnTheHostsThreadAndThePresetStaysLoaded)
{
    ASSERT_TRUE (HostToolRun::toolsAreBuilt());

    const auto [host, name, editor] = GetParam();
    const auto loads = positiveNumberFromEnvironment ("TAVRIX_LOCKED_PRESET_LOADS", 20);
    const auto timeout = std::chrono::seconds (positiveNumberFromEnvironment ("TAVRIX_LOCKED_PRESET_LOAD_TIMEOUT_SECONDS", 60));

    juce::StringArray options { "--direct-preset-loads", host, "--host-name", name, "--loads", juce::String (loads) };

    if (editor)
        options.add ("--editor");

    HostToolRun::expectSucceeds (options, "preset-loads-" + nameOf (GetParam()), timeout);
}

INSTANTIATE_TEST_SUITE_P (HostLock,
                          LockedPresetLoad,
                          testing::Values (Case { "plain", "tavrix_host", false },
                                           Case { "plain", "tavrix_host", true },
                                           Case { "plain", "REAPER", false },
                                           Case { "plain", "Bitwig Studio", false },
                                           Case { "plain", "Not Ardour", false },
                                           Case { "ardour", "Ardour", false },
                                           Case { "ardour", "Ardour", true },
                                           Case { "ardour", "ardour", false },
                                           Case { "ardour", "ARDOUR", false },
                                           Case { "ardour", "Ardour8", false },
                                           Case { "ardour", "Ardour 8.1", false },
                                           Case { "ardour", " Ardour", false },
                                           Case { "ardour", "Mixbus", false },
                                           Case { "ardour", "Mixbus32C", false }),
                          [] (const testing::TestParamInfo<Case>& tested)
                          { return nameOf (tested.param); });
