/*
 * Provides the fixtures that the preset tests share. PresetSandbox creates a unique temporary
 * folder, redirects the platform folders into it for its lifetime, and removes it afterwards.
 * FakePresetProcessor builds a parameter state from the parameter list and routes favourites
 * between its settings and a preset manager. PresetInstance creates that manager with the factory
 * archive and connects the two, and on destruction it saves favourites, destroys the manager and
 * clears the processor's pointer, in that order. The remaining helpers run code in a forked child,
 * optionally under a file-size limit, wait for the manager's category reading, and write test
 * files.
 */
#include "PresetTestSupport.h"

#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
// Parameters are added in list.ordered order, each with version 1 and its id as its name. A toggle
// becomes a bool that is on when its default is non-zero; every other unit becomes a float with a
// linear range from min to max.
juce::AudioProcessorValueTreeState::ParameterLayout createLayout (const ParameterList& list)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto* parameter : list.ordered)
    {
        const juce::ParameterID identifier (parameter->parameterID, 1);

        if (parameter->unit == ParameterUnit::toggle)
            layout.add (std::make_unique<juce::AudioParameterBool> (identifier, parameter->parameterID, parameter->defaultValue != 0.0f));
        else
            layout.add (std::make_unique<juce::AudioParameterFloat> (identifier,
                                                                     parameter->parameterID,
                                                                     juce::NormalisableRange<float> (parameter->min, parameter->max),
                                                                     parameter->defaultValue));
    }

    return layout;
}
} // namespace

PresetSandbox::PresetSandbox()
    : root (createUniqueTemporaryFolder ("tavrix-presets-test"))
{
    // The scoped sandbox is made only once the folder exists.
    sandbox = std::make_unique<PlatformFolders::ScopedSandbox> (root);
}

PresetSandbox::~PresetSandbox()
{
    // The scoped sandbox is released before its folder is deleted.
    sandbox.reset();
    root.deleteRecursively();
}

// createLayout reads parameterList, so parameterList must be declared, and therefore built, before
// parameters.
FakePresetProcessor::FakePresetProcessor (std::chrono::milliseconds settingsLockWait)
    : parameters (*this, &undoManager, "Parameters", createLayout (parameterList)),
      settings (settingsLockWait)
{
}

void FakePresetProcessor::setState (juce::ValueTree newState)
{
    ++setStateCalls;
    // Clearing the undo history after the replacement means a loaded preset cannot be undone back
    // to the previous state.
    parameters.replaceState (newState);
    undoManager.clearUndoHistory();
}

FavouritesSaved FakePresetProcessor::saveFavourites (const FavouritesMerge& merge, const FavouriteChanges& changes)
{
    return settings.mergeFavourites (merge, changes);
}

void FakePresetProcessor::loadFavourites()
{
    // Without a manager, there is nowhere to load favourites into.
    if (manager == nullptr)
        return;

    // The settings take in the stored favourites, and the callback lets the manager add the
    // favourites it has set aside. The manager loads the result only when it is not empty.
    const auto stored = settings.takeInFavourites ([this] (const StoredFavourites& now)
                                                   { return manager->withSetAsideFavourites (now); });

    if (! stored.isEmpty())
        manager->loadFavourites (stored);
}

float FakePresetProcessor::getValue (const juce::String& parameterID)
{
    // Converts the normalised 0 to 1 value back into the parameter's plain range.
    return parameters.getParameter (parameterID)->convertFrom0to1 (parameters.getParameter (parameterID)->getValue());
}

void FakePresetProcessor::setValue (const juce::String& parameterID, float plainValue)
{
    auto* parameter = parameters.getParameter (parameterID);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

PresetInstance::PresetInstance (std::chrono::milliseconds settingsLockWait)
    : processor (settingsLockWait)
{
    // The processor's manager pointer is set before initialise runs, so that if initialise calls
    // back into loadFavourites, it finds a manager instead of returning early.
    manager = std::make_unique<PresetManager> ("rbprs",
                                               PresetManager::ArchiveData { TavrixFactoryPresets::FactoryPresets_zip,
                                                                            (size_t) TavrixFactoryPresets::FactoryPresets_zipSize },
                                               "Default",
                                               std::make_unique<PresetParser>());
    processor.manager = manager.get();
    manager->initialise (&processor, nullptr, processor.parameters.copyState());
}

PresetInstance::~PresetInstance()
{
    // The processor saves the favourites before its preset manager goes.
    manager->saveFavourites();
    manager.reset();
    processor.manager = nullptr;
}

Preset* PresetInstance::find (const juce::String& upperCaseName) const
{
    // The match is exact, so callers must pass the upper-cased form of the name.
    for (auto* preset : manager->presets)
        if (preset->name == upperCaseName)
            return preset;

    return nullptr;
}

juce::StringArray PresetInstance::presetNames() const
{
    juce::StringArray names;

    for (auto* preset : manager->presets)
        names.add (preset->name);

    return names;
}

#if ! JUCE_WINDOWS
int exitCodeInChildProcess (const std::function<int()>& body)
{
    // In the child, _exit ends the process with body's result without running the parent's copied
    // exit handlers or static destructors. The parent gets -1 if fork or waitpid fails, or if the
    // child does not exit normally (for example, when it is killed by a signal); only the low 8
    // bits of the exit code reach it.
    const auto child = fork();

    if (child == 0)
        _exit (body());

    int status = 0;
    return child > 0 && waitpid (child, &status, 0) == child && WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

int exitCodeUnderFileSizeLimit (const std::function<int()>& body)
{
    return exitCodeInChildProcess ([&body]
                                   {
                                       // SIGXFSZ is ignored, so a write past the limit fails with
                                       // an error instead of killing the child. Both the soft and
                                       // hard limits are 512 bytes, which applies only inside the
                                       // forked child.
                                       std::signal (SIGXFSZ, SIG_IGN);
                                       const rlimit limit { 512, 512 };
                                       setrlimit (RLIMIT_FSIZE, &limit);
                                       return body(); });
}
#endif

bool takeOverCategoriesOnceRead (PresetManager& manager)
{
    // Polls every 5 ms for up to 60 seconds. Pending updates are performed even after a timeout,
    // and the return value tells the caller whether reading had really finished.
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;

    while (manager.isReadingCategories() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (5);

    const auto finished = ! manager.isReadingCategories();
    manager.performPendingUpdates();
    return finished;
}

void writeTextFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    // A null line-ending argument leaves the text's own CR and LF characters as given, which
    // matters for the line-ending tests. A failed assertion returns only from this function, not
    // from the calling test.
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}
