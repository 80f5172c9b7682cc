// Presets loaded by a host that drives the real VST3 straight through its VST3 interfaces
// (LockedPresetLoad in tavrix_host), each case in a process of its own with a time bound:
// - a plain host: every parameter-values restart comes from inside setComponentState, on the
//   host's thread, and none from any other thread;
// - a host that loads as Ardour 7.3 does, named as Ardour names itself: it holds a lock of its own
//   around the load that its restartComponent takes too, so a callback from inside the load hangs
//   it for ever; and it keeps its own copy of the values set through it, which a read right after
//   the load hands back to the plug-in, so the load must leave that copy with the preset's values.
// Both with the editor closed (the plug-in's messages run on its own thread) and open (on the
// host's). Each load must leave the preset's values and state in the plug-in.
#include "EnvironmentNumber.h"
#include "HostToolRun.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
struct Case
{
    const char* host;
    bool editor;

    friend void PrintTo (const Case& c, std::ostream* out) { *out << c.host << (c.editor ? " host, editor open" : " host, editor closed"); }
};

class LockedPresetLoad : public testing::TestWithParam<Case>
{
};
} // namespace

TEST_P (LockedPresetLoad, RestartsOnlyOnTheHostsThreadAndThePresetStaysLoaded)
{
    ASSERT_TRUE (HostToolRun::toolsAreBuilt());

    const auto [host, editor] = GetParam();
    const auto loads = positiveNumberFromEnvironment ("TAVRIX_LOCKED_PRESET_LOADS", 20);
    const auto timeout = std::chrono::seconds (positiveNumberFromEnvironment ("TAVRIX_LOCKED_PRESET_LOAD_TIMEOUT_SECONDS", 60));

    juce::StringArray options { "--direct-preset-loads", host, "--loads", juce::String (loads) };

    if (editor)
        options.add ("--editor");

    HostToolRun::expectSucceeds (options, juce::String ("preset-loads-") + host + (editor ? "-editor" : ""), timeout);
}

INSTANTIATE_TEST_SUITE_P (HostLock, LockedPresetLoad, testing::Values (Case { "plain", false }, Case { "plain", true }, Case { "ardour", false }, Case { "ardour", true }), [] (const testing::TestParamInfo<Case>& tested)
                          { return std::string (tested.param.host) + (tested.param.editor ? "Editor" : "NoEditor"); });
