#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

TEST (PresetFileNames, NamesUpToTheFileSystemsLimitSave)
{
    PresetSandbox sandbox;
    PresetInstance instance;
    auto& manager = *instance.manager;

    // With ".rbprs" the longest of these is 255 bytes, the usual limit for one name.
    for (int length = 240; length <= 249; ++length)
    {
        const auto name = juce::String::repeatedString ("n", length);
        ASSERT_TRUE (manager.savePreset (name, {})) << length << ": " << manager.getLastSaveFailure();
        EXPECT_EQ (manager.getLastSavedFile().getFileName(), name + ".rbprs");
        EXPECT_NE (instance.find (name.toUpperCase()), nullptr) << length;
    }

    // One byte more cannot be a file name: the save fails and says why.
    EXPECT_FALSE (manager.savePreset (juce::String::repeatedString ("n", 250), {}));
#if ! JUCE_WINDOWS
    EXPECT_EQ (manager.getLastSaveFailure(), juce::String (std::generic_category().message (ENAMETOOLONG)));
#endif
    EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 10) << "no temporary file is left";
}
