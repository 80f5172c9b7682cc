/*
 * Support for the browser tests. EditorTest sets the global DesignMetrics to the reference size
 * for each test, resets them afterwards, and offers message pumping, rendering and colour
 * comparison. PresetModelFixture builds a small model of four directories and three presets.
 * RecordingBrowserDelegate turns each browser request into one text entry in calls.
 */
#include "BrowserTestSupport.h"
#include "MessageLoopWaits.h"

#include "metrics/DesignMetrics.h"

#include <cstdlib>

EditorTest::EditorTest()
{
    // Reset first, so every test starts from the same metrics whatever the previous one left
    // behind.
    DesignMetrics::get().reset();
    DesignMetrics::get().setReference (692.0f, 330.0f, 1, false, 865.0f);
    DesignMetrics::get().setCurrentHeight (330.0f);
}

EditorTest::~EditorTest()
{
    DesignMetrics::get().reset();
}

void EditorTest::pumpMessages (int milliseconds)
{
    // Runs the dispatch loop for the given number of milliseconds.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    // A loaded machine may not have got through what the step posted within that time.
    MessageLoopWaits::deliverPosted();
}

juce::Image EditorTest::render (juce::Component& component)
{
    // At least one pixel per side, so a component with zero width or height still gets a valid
    // image.
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

bool EditorTest::nearColour (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // With the default tolerance of 3, channels of 250 and 253 agree but 250 and 254 do not.
    const auto close = [tolerance] (int a, int b)
    { return std::abs (a - b) <= tolerance; };
    return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
           && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
}

PresetModelFixture::PresetModelFixture()
{
    all = std::make_unique<PresetDirectory> (PresetDirectoryType::all, "ALL");
    user = std::make_unique<PresetDirectory> (PresetDirectoryType::user, "USER");
    favourites = std::make_unique<PresetDirectory> (PresetDirectoryType::favourites, "FAVOURITES");
    // The factory folder is built from a path, unlike the three typed lists above.
    factory = std::make_unique<PresetDirectory> ("Presets/Factory");

    defaultPreset = std::make_unique<Preset> ("DEFAULT", all.get(), std::vector<juce::String>(), std::vector<juce::String>());
    factoryPreset = std::make_unique<Preset> ("HALL", factory.get(), std::vector<juce::String> { "FACTORY" }, std::vector<juce::String> { "ambient" });
    // Marks the factory preset as an archive entry.
    factoryPreset->kind = PresetKind::archiveEntry;
    // createUserPreset returns a raw pointer, which reset takes over.
    userPreset.reset (Preset::createUserPreset ("/tmp/none/MY ROOM.rbprs", "MY ROOM", user.get(), { "drums" }));
}

PresetModelFixture::~PresetModelFixture()
{
    // Frees the presets explicitly, before the directories they point to are destroyed.
    userPreset.reset();
    factoryPreset.reset();
    defaultPreset.reset();
}

std::vector<PresetObject*> PresetModelFixture::directoryItems() const
{
    // Tests rely on this order: index 3 is the factory folder.
    return { all.get(), user.get(), favourites.get(), factory.get() };
}

std::vector<PresetObject*> PresetModelFixture::presetItems() const
{
    // Tests rely on this order: index 1 is HALL and index 2 is MY ROOM.
    return { defaultPreset.get(), factoryPreset.get(), userPreset.get() };
}

void RecordingBrowserDelegate::directorySelected (PresetDirectory* directory)
{
    // A null directory is recorded as "directory:null".
    calls.push_back ("directory:" + (directory != nullptr ? directory->name : juce::String ("null")));
}

void RecordingBrowserDelegate::presetSelected (Preset* preset)
{
    calls.push_back ("preset:" + (preset != nullptr ? preset->name : juce::String ("null")));
}

void RecordingBrowserDelegate::savePresetAs (juce::String name, std::vector<juce::String> categories)
{
    juce::StringArray list;
    for (const auto& category : categories)
        list.add (category);
    // For example, name A with categories drums and bass records "saveAs:[A]drums,bass".
    calls.push_back ("saveAs:[" + name + "]" + list.joinIntoString (","));
}

void RecordingBrowserDelegate::categoriesChanged (std::vector<juce::String> categories)
{
    juce::StringArray list;
    for (const auto& category : categories)
        list.add (category);
    // An empty category list records just "categories:".
    calls.push_back ("categories:" + list.joinIntoString (","));
}
