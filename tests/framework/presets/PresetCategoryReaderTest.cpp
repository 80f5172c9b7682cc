#include "PresetTestSupport.h"

#include <gtest/gtest.h>

TEST (PresetCategoryReader, TheFactoryPresetsAloneStartNoReader)
{
    // Their categories come with the archive: with no user or pack files there is nothing to read.
    PresetSandbox sandbox;
    PresetInstance instance;
    ASSERT_GT (instance.presetNames().size(), 10);
    EXPECT_FALSE (instance.manager->isReadingCategories());
}
