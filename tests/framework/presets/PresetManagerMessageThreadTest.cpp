#include "OffMessageThread.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// What the editor asks of the preset manager runs on the message thread only, or on a thread that
// holds its lock while it waits; the host's threads reach the manager only through the processor,
// which keeps to that (its constructor and destructor aside, when no tick runs).
TEST (PresetManagerMessageThread, TheEditorsOperationsReportACallFromAnotherThread)
{
    PresetSandbox sandbox;
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Gone.rbprs"), "<plist/>");
    PresetInstance instance;
    auto& manager = *instance.manager;
    ASSERT_TRUE (sandbox.getPresetsFolder().getChildFile ("Gone.rbprs").deleteFile());

    const struct
    {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        { "savePreset", [&]
          { manager.savePreset ("Mine", {}); } },
        { "wouldReplaceUserPreset", [&]
          { manager.wouldReplaceUserPreset ("MINE"); } },
        { "adoptSavedPreset", [&]
          { manager.adoptSavedPreset(); } },
        { "updateModifiedFromStoredState", [&]
          { manager.updateModifiedFromStoredState(); } },
        { "getFilteredPresets", [&]
          { manager.getFilteredPresets(); } },
        { "performPendingUpdates", [&]
          { manager.performPendingUpdates(); } },
        { "deletePreset", [&]
          { manager.deletePreset (instance.find ("MINE")); } },
        { "forgetPresetIfFileIsGone", [&]
          { manager.forgetPresetIfFileIsGone (instance.find ("GONE")); } },
    };

    // Each call twice: from a thread holding the lock (which does the work), then from one without.
    for (const auto& call : calls)
    {
        EXPECT_EQ (OffMessageThread::countFailedChecks (call.call, true), 0) << call.what << ", holding the lock";
        EXPECT_EQ (OffMessageThread::countFailedChecks (call.call), 1) << call.what;
    }

    EXPECT_EQ (instance.find ("GONE"), nullptr);
    EXPECT_EQ (instance.find ("MINE"), nullptr);
}
