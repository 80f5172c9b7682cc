// Real clicks and key presses, each made with the pointer at rest and followed by no other input,
// in the Standalone and in the editor inside tavrix_host: each must show its effect on the screen
// within a bound. An input that waits for another event (X events that Xlib read into its own
// queue during a round trip, while the loop waits on the quiet connection) shows nothing until the
// next input. The app runs
// in a process of its own with a home folder of its own, driven through XTest and read back from
// the screen, as a user sees it.
//
// TAVRIX_INPUT_ROUNDS sets the number of rounds (three inputs each); TAVRIX_INPUT_STANDALONE,
// TAVRIX_INPUT_HOST_TOOL and TAVRIX_INPUT_BUNDLE run other builds of the apps, to measure them.

#include "ChildProcess.h"
#include "EnvironmentNumber.h"
#include "WindowTestDisplay.h"
#include "XTestInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#ifndef TAVRIX_BUILT_VST3_PATH
#define TAVRIX_BUILT_VST3_PATH ""
#endif
#ifndef TAVRIX_HOST_TOOL_PATH
#define TAVRIX_HOST_TOOL_PATH ""
#endif
#ifndef TAVRIX_STANDALONE_PATH
#define TAVRIX_STANDALONE_PATH ""
#endif

namespace
{
using Clock = std::chrono::steady_clock;
using Rect = XTestInput::Rect;
using Pixels = std::vector<std::uint32_t>;

/** Well above any delay of a loaded machine: an input not shown by then waits for another event. */
constexpr auto shownWithin = std::chrono::milliseconds (2000);

/** The editor opens at its default size, the layout the targets below are taken from. */
constexpr int editorWidth = 692, editorHeight = 330;

/** Points of the editor at its default size: the header's dice and preset name buttons. */
constexpr int diceX = 460, diceY = 16, presetNameX = 345, presetNameY = 16;

/** Below the header: what the dice, the preset browser and closing it change, and the pointer's
    hovering over a header button does not. */
constexpr int bodyTop = 40;

void pause (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

juce::String fromEnvironment (const char* name, const char* fallback)
{
    const auto* value = std::getenv (name);
    return value != nullptr && *value != 0 ? juce::String (value) : juce::String (fallback);
}

/** Writes a grab as a PNG, to see what the test saw. */
void saveGrab (const Pixels& pixels, const Rect& area, const juce::File& file)
{
    if (pixels.size() != (size_t) (area.width * area.height))
        return;

    juce::Image image (juce::Image::RGB, area.width, area.height, false);

    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff000000u | pixels[(size_t) (y * area.width + x)])));

    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** One app in a process of its own, killed at the end. */
class RunningApp
{
public:
    RunningApp (const juce::StringArray& command, const juce::String& name)
        : home (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("resting-input-" + name, ""))
    {
        home.createDirectory();
        log = home.getChildFile ("output.txt");
        processId = ChildProcess::start (command, home, log);
    }

    ~RunningApp()
    {
        ChildProcess::stop (processId);
        home.deleteRecursively();
    }

    pid_t processId = -1;
    juce::File home, log;
};

/** Drives the editor in the app's largest window and counts the inputs it did not show in time. */
class Driver
{
public:
    Driver (XTestInput& inputToUse, const juce::File& shotsFolderToUse)
        : input (inputToUse), shotsFolder (shotsFolderToUse) {}

    /** Waits for the app's window; the editor lies at the bottom centre of it, with equal
        borders left, right and below (none inside tavrix_host, a frame around it in the Standalone). */
    bool findEditor (pid_t processId)
    {
        const auto deadline = Clock::now() + std::chrono::seconds (60);

        while (Clock::now() < deadline)
        {
            const auto windows = input.windowsOfProcess (processId);

            if (! windows.empty() && windows[0].width >= editorWidth && windows[0].height >= editorHeight)
            {
                const auto& window = windows[0];
                const auto border = (window.width - editorWidth) / 2;
                editor = { window.x + border, window.y + window.height - border - editorHeight, editorWidth, editorHeight };
                body = { editor.x, editor.y + bodyTop, editor.width, editor.height - bodyTop };
                return true;
            }

            pause (100);
        }

        return false;
    }

    /** Moves the pointer to a point of the editor, lets it rest there until the editor is still,
        makes the input and waits for the body of the editor to change. */
    void step (const juce::String& name, int x, int y, const std::function<void()>& makeInput)
    {
        input.movePointer (editor.x + x, editor.y + y);
        pause (300);
        const auto before = grabWhenStill();

        ++inputs;
        const auto start = Clock::now();
        makeInput();

        while (input.grab (body) == before)
        {
            if (Clock::now() - start > shownWithin)
            {
                ++notShown;
                failures.add (name + " (input " + juce::String (inputs) + ")");
                saveGrab (input.grab (editor), editor, shotsFolder.getChildFile ("not-shown-" + juce::String (inputs) + ".png"));
                return;
            }

            pause (2);
        }

        slowestMs = juce::jmax (slowestMs, std::chrono::duration<double, std::milli> (Clock::now() - start).count());
    }

    /** The body once three grabs 50 ms apart agree (an opening panel has finished its fade). */
    Pixels grabWhenStill()
    {
        auto previous = input.grab (body);
        int agreeing = 0;
        const auto deadline = Clock::now() + std::chrono::seconds (20);

        while (agreeing < 2 && Clock::now() < deadline)
        {
            pause (50);
            auto next = input.grab (body);
            agreeing = next == previous ? agreeing + 1 : 0;
            previous = std::move (next);
        }

        return previous;
    }

    juce::String summary() const
    {
        return juce::String (notShown) + " of " + juce::String (inputs) + " inputs not shown within "
               + juce::String ((int) shownWithin.count()) + " ms; slowest shown " + juce::String (slowestMs, 1) + " ms"
               + (failures.isEmpty() ? juce::String() : ": " + failures.joinIntoString (", "));
    }

    XTestInput& input;
    juce::File shotsFolder;
    Rect editor, body;
    int inputs = 0, notShown = 0;
    double slowestMs = 0.0;
    juce::StringArray failures;
};

class RestingPointerInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TAVRIX_REQUIRE_DISPLAY();
        ASSERT_TRUE (input.isAvailable()) << "the display has no XTest extension";
    }

    /** Rounds of: a click on the dice (new parameter values), a click on the preset name (the
        browser opens) and Escape (it closes), the pointer at rest before each. */
    void drive (const juce::StringArray& command, const juce::String& name)
    {
        const auto rounds = positiveNumberFromEnvironment ("TAVRIX_INPUT_ROUNDS", 12);
        RunningApp app (command, name);
        ASSERT_GT (app.processId, 0) << "could not start " << command[0];

        Driver driver (input, app.home.getParentDirectory());
        ASSERT_TRUE (driver.findEditor (app.processId)) << "no window of the editor's size: " << app.log.loadFileAsString();
        driver.grabWhenStill();

        for (int round = 0; round < rounds; ++round)
        {
            driver.step ("dice click", diceX, diceY, [this]
                         { input.click (1); });
            driver.step ("click on the preset name", presetNameX, presetNameY, [this]
                         { input.click (1); });
            driver.step ("Escape", presetNameX, presetNameY, [this]
                         { input.tapKey ("Escape"); });
        }

        std::cout << name << ": " << driver.summary() << std::endl;
        EXPECT_EQ (driver.notShown, 0) << driver.summary();
    }

    XTestInput input;
};

TEST_F (RestingPointerInputTest, EveryClickAndKeyInTheStandaloneShowsWithoutAnotherEvent)
{
    drive ({ fromEnvironment ("TAVRIX_INPUT_STANDALONE", TAVRIX_STANDALONE_PATH) }, "standalone");
}

TEST_F (RestingPointerInputTest, EveryClickAndKeyInTheEditorInsideTheHostShowsWithoutAnotherEvent)
{
    drive ({ fromEnvironment ("TAVRIX_INPUT_HOST_TOOL", TAVRIX_HOST_TOOL_PATH),
             fromEnvironment ("TAVRIX_INPUT_BUNDLE", TAVRIX_BUILT_VST3_PATH),
             "--editor", "--editor-seconds", "1800" },
           "host");
}
} // namespace
