#pragma once

#include "JuceTestPrinters.h"
#include "Preset.h"
#include "PresetDirectory.h"
#include "PresetPrinters.h"
#include "browser/PresetBrowserDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** The reverb's design metrics at the reference size (margin 1.8206) for the
    life of a test; reset afterwards. */
class EditorTest : public ::testing::Test
{
protected:
    EditorTest();
    ~EditorTest() override;

    /** Runs the message loop briefly, for asynchronous clicks. */
    static void pumpMessages (int milliseconds = 30);
    /** Paints the component and its children into an ARGB image. */
    static juce::Image render (juce::Component& component);
    /** Colours agree within a rounding step per channel. */
    static bool nearColour (juce::Colour actual, juce::Colour expected, int tolerance = 3);
};

/** A small preset model: the three fixed lists, a factory folder, a user
    preset, a factory preset and the default state. Presets go before their
    directories. */
struct PresetModelFixture
{
    PresetModelFixture();
    ~PresetModelFixture();

    std::vector<PresetObject*> directoryItems() const;
    std::vector<PresetObject*> presetItems() const;

    std::unique_ptr<PresetDirectory> all, user, favourites, factory;
    std::unique_ptr<Preset> defaultPreset, factoryPreset, userPreset;
};

/** Records the browser's requests in order, as text. */
struct RecordingBrowserDelegate : public PresetBrowserDelegate
{
    void directorySelected (PresetDirectory* directory) override;
    void presetSelected (Preset* preset) override;
    void saveCurrentPreset() override { calls.push_back ("save"); }
    void savePresetAs (juce::String name, std::vector<juce::String> categories) override;
    void deleteCurrentPreset() override { calls.push_back ("delete"); }
    void categoriesChanged (std::vector<juce::String> categories) override;
    void searchTextChanged (juce::String text) override { calls.push_back ("search:" + text); }
    void favouritesChanged() override { calls.push_back ("favourites"); }

    std::vector<juce::String> calls;
};
