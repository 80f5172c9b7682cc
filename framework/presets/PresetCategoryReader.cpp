#include "PresetManager.h"

#include "PresetFileText.h"

#include <unordered_map>

namespace
{
/** Pause after each preset, so that reading many files does not take a core while the host runs. */
constexpr int pauseAfterEachPresetMs = 4;
} // namespace

void PresetManager::startCategoryReader()
{
    // The reader gets a snapshot of the paths to read and never sees the
    // lists, which rescans and re-sorts change on the message thread.
    std::vector<juce::String> paths;
    paths.reserve (presets.size());

    for (auto* preset : presets)
        paths.push_back (preset->kind != PresetKind::archiveEntry ? preset->path : juce::String());

    backgroundTasks.push_back (std::async (std::launch::async,
                                           [this, snapshot = std::move (paths), generation = userScanGeneration]() mutable
                                           { readCategoriesTask (std::move (snapshot), generation); }));
}

void PresetManager::readCategoriesTask (std::vector<juce::String> paths, int generation)
{
    std::vector<CategoryResult> results;

    for (const auto& path : paths)
    {
        if (! running)
            return;

        if (path.isNotEmpty())
            results.push_back ({ path, PresetParser::readCategoriesFromText (PresetFileText::readFile (juce::File (path))) });

        juce::Thread::sleep (pauseAfterEachPresetMs);
    }

    {
        const std::lock_guard<std::mutex> guard (categoryResultsLock);
        finishedCategories = std::move (results);
        finishedCategoriesGeneration = generation;
    }

    categoriesReady = true;
}

void PresetManager::applyFinishedCategories()
{
    if (! categoriesReady.exchange (false))
        return;

    std::vector<CategoryResult> results;
    int generation = 0;

    {
        const std::lock_guard<std::mutex> guard (categoryResultsLock);
        results = std::move (finishedCategories);
        generation = finishedCategoriesGeneration;
    }

    // Path to result, so that each preset finds its own in one look-up.
    std::unordered_map<juce::String, size_t> resultOfPath;
    resultOfPath.reserve (results.size());

    for (size_t index = 0; index < results.size(); ++index)
        resultOfPath.emplace (results[index].path, index);

    for (auto* preset : presets)
    {
        // User presets re-created by a later rescan read their categories then.
        if (preset->kind == PresetKind::archiveEntry || preset->path.isEmpty()
            || (preset->kind == PresetKind::userFile && generation != userScanGeneration))
            continue;

        if (const auto found = resultOfPath.find (preset->path); found != resultOfPath.end())
            preset->categories = results[found->second].categories;
    }

    listChanged = true;
}

bool PresetManager::isReadingCategories() const
{
    for (const auto& task : backgroundTasks)
        if (task.valid() && task.wait_for (std::chrono::seconds (0)) != std::future_status::ready)
            return true;

    return false;
}
