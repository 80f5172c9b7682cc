#include "ReverbProcessorFixture.h"

namespace
{
Preset* findPreset (ReverbProcessor& processor, const juce::String& name)
{
    for (auto* preset : processor.getPresetManager().presets)
        if (preset->name == name)
            return preset;

    return nullptr;
}
} // namespace

TEST_F (ReverbProcessorFixture, FavouritesOutliveTheInstanceThroughTheSettingsStore)
{
    {
        ReverbProcessor processor;
        auto* plate = findPreset (processor, "PLATE");
        ASSERT_NE (plate, nullptr);
        plate->setFavourite (true);
    } // closing the plug-in saves the favourites

    ReverbProcessor reopened;
    auto* plate = findPreset (reopened, "PLATE");
    ASSERT_NE (plate, nullptr);
    EXPECT_TRUE (plate->favourite);
    EXPECT_FALSE (findPreset (reopened, "HALL")->favourite);
    EXPECT_TRUE (reopened.getSettingsStore().getFile().isAChildOf (folders.root));
}
