#include "PresetManager.h"

#include "PresetFileText.h"
#include "SafeXml.h"

#include <algorithm>
#include <iterator>

namespace
{
/** Pause after each preset, so that reading many files does not take a core while the host runs. */
constexpr int pauseAfterEachPresetMs = 4;

/** Results are handed over in batches of this many (about two seconds of
    reading), so that a large library gets its categories bit by bit while
    the lists are refreshed only now and then. */
constexpr size_t resultsPerBatch = 500;
} // namespace

void PresetManager::startCategoryReader()
{
    // The files among the presets in list order: user preset files unless
    // their categories are known already, and pack folders' files. The
    // factory presets' categories come with the archive.
    std::vector<CategoryRequest> requests;
    requests.reserve (presets.size());

    for (auto* preset : presets)
    {
        if (preset->kind == PresetKind::userFile)
        {
            if (const auto* known = userPresets.find (preset->path); known != nullptr && ! known->read)
                requests.push_back ({ preset->path, known->stamp, nullptr });
        }
        else if (preset->kind == PresetKind::folderFile)
        {
            requests.push_back ({ preset->path, {}, preset });
        }
    }

    readCategoriesInBackground (std::move (requests));
}

void PresetManager::readCategoriesInBackground (std::vector<CategoryRequest> requests)
{
    if (requests.empty())
        return;

    // Readers that have finished are let go (destroying a ready future does not wait).
    backgroundTasks.erase (std::remove_if (backgroundTasks.begin(), backgroundTasks.end(), [] (const std::future<void>& task)
                                           { return task.wait_for (std::chrono::seconds (0)) == std::future_status::ready; }),
                           backgroundTasks.end());

    // The reader gets the paths to read and never sees the lists, which
    // rescans and re-sorts change on the message thread.
    backgroundTasks.push_back (std::async (std::launch::async, [this, snapshot = std::move (requests)]() mutable
                                           { readCategoriesTask (std::move (snapshot)); }));
}

void PresetManager::readCategoriesTask (std::vector<CategoryRequest> requests)
{
    std::vector<CategoryResult> results;

    for (auto& request : requests)
    {
        if (! running)
            return;

        if (request.path.isNotEmpty())
        {
            // Stamped before it is read: a version written meanwhile has another stamp and is read again.
            const juce::File file (request.path);
            const auto stamp = FileStamp::of (file);
            auto categories = PresetParser::readCategoriesFromText (PresetFileText::readFile (file));
            results.push_back ({ std::move (request), std::move (categories), stamp });
        }

        if (results.size() >= resultsPerBatch)
            publishCategories (results);

        juce::Thread::sleep (pauseAfterEachPresetMs);
    }

    publishCategories (results);
}

void PresetManager::publishCategories (std::vector<CategoryResult>& results)
{
    if (results.empty())
        return;

    {
        const std::lock_guard<std::mutex> guard (categoryResultsLock);
        std::move (results.begin(), results.end(), std::back_inserter (finishedCategories));
    }

    results.clear();
    categoriesReady = true;
}

void PresetManager::applyFinishedCategories()
{
    if (! categoriesReady.exchange (false))
        return;

    std::vector<CategoryResult> results;

    {
        const std::lock_guard<std::mutex> guard (categoryResultsLock);
        results.swap (finishedCategories);
    }

    // The lists are refreshed only when a preset's categories changed.
    const auto takeOver = [this] (Preset& preset, const std::vector<juce::String>& categories)
    {
        if (preset.categories != categories)
        {
            preset.categories = categories;
            listChanged = true;
        }
    };

    for (auto& result : results)
    {
        if (auto* folderPreset = result.request.folderPreset)
        {
            takeOver (*folderPreset, result.categories);
            continue;
        }

        // A file listed again since with another version waits for that version's result.
        auto* found = userPresets.find (result.request.path);

        if (found == nullptr || found->stamp != result.request.stamp || found->read)
            continue;

        auto& known = *found;
        known.read = true;
        known.categories = std::move (result.categories);

        // Listed without a stamp (at start-up): the version read is the one known.
        if (known.stamp == FileStamp())
            known.stamp = result.stamp;

        if (known.preset != nullptr)
            takeOver (*known.preset, known.categories);
    }
}

void PresetManager::readCategoriesNow (Preset* preset)
{
    if (preset == nullptr || preset->kind != PresetKind::userFile)
        return;

    auto* found = userPresets.find (preset->path);

    if (found == nullptr || found->read)
        return;

    // The reader's result for this version, when it comes, is the same.
    auto& known = *found;

    if (known.stamp == FileStamp())
        known.stamp = FileStamp::of (juce::File (preset->path));

    known.read = true;
    known.categories = PresetParser::readCategoriesFromText (PresetFileText::readFile (juce::File (preset->path)));
    preset->categories = known.categories;
}

void PresetManager::rememberCategoriesOfSavedFile (const juce::File& file, const juce::MemoryBlock& text)
{
    // The rescan that follows lists the file (making its preset when it is new).
    auto& known = userPresets.entryFor (file.getFullPathName());
    known.stamp = FileStamp::of (file);
    known.read = true;
    known.categories = PresetParser::readCategoriesFromText (text.toString());

    if (known.preset != nullptr)
        known.preset->categories = known.categories;
}

std::vector<juce::String> PresetManager::categoriesForSave (const Preset& preset) const
{
    // A file that holds no readable preset (damaged, cut short by a writer, unreadable) tells
    // nothing of its categories: writing none would drop them without the user knowing, so
    // the listed ones go on while the save replaces the file. A factory preset has no path,
    // which reads as no file.
    const auto root = SafeXml::parse (PresetFileText::readFile (juce::File (preset.path)));
    return PresetParser::isPropertyList (root.get()) ? PresetParser::readCategories (root.get()) : preset.categories;
}

bool PresetManager::isReadingCategories() const
{
    for (const auto& task : backgroundTasks)
        if (task.valid() && task.wait_for (std::chrono::seconds (0)) != std::future_status::ready)
            return true;

    return false;
}
