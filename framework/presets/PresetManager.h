#pragma once

#include "FavouriteMarks.h"
#include "FolderListing.h"
#include "Preset.h"
#include "PresetDirectory.h"
#include "PresetManagerDelegate.h"
#include "PresetOrder.h"
#include "PresetParser.h"
#include "UserPresetIndex.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class DSPKernel;

/** Compares directories: "ALL", "USER", "FAVOURITES", then packs, then plain folders, each by name. */
bool comparePresetDirectories (const PresetDirectory* a, const PresetDirectory* b);

/** Builds and keeps the preset lists (factory presets from the embedded zip
    archive, the user's presets from the user data folder, the three fixed
    lists), loads presets into the processor's parameter tree, saves and
    deletes user presets, and keeps the favourites (their marks are
    FavouriteMarks', the user preset files' index UserPresetIndex's).

    Threads: everything runs on the message thread, except the flags, which
    any thread may set (the processor's parameter listener sets modified and
    nameChanged), and the background category reader, which works on a
    snapshot of file paths and never touches the lists. The re-sort and
    favourites reload that needsResort asks for, and the hand-over of what the
    reader has read, are done by performPendingUpdates, which the processor
    calls from its timer on the message thread: nothing here runs on the audio
    thread. The host's thread works here too (the processor makes sure of it):
    in the processor's constructor, before the timer starts; in its state
    calls, while the message thread waits; in its destructor, after the timer
    has stopped.

    Listing the user presets reads none of their files, so that a library of
    tens of thousands never holds up the message thread: their categories
    come from the background reader, or, for a file unchanged since it was
    last read (same size, time and file number), from what was read then.
    A save or a delete changes the lists by its own file only; before a save
    or a delete, the folders' names are read again when the folders may have
    changed since they were last read, as they may after every change made
    here, and the folders are listed whole only when the names differ from
    the lists (see UserPresetIndex). */
class PresetManager : public PresetDirectoryDelegate
{
public:
    /** The embedded factory archive: bytes that outlive the manager (not copied). */
    struct ArchiveData
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    /** Source of the factory presets. */
    static constexpr int sourceEmbeddedArchive = 3;
    static constexpr int sourceSharedFolder = 4;

    PresetManager (std::string presetExtension,
                   ArchiveData factoryArchive,
                   std::string defaultPresetToSelect,
                   std::unique_ptr<PresetParser> presetParser);

    /** Stops the category reader and waits for it before anything is freed. */
    ~PresetManager() override;

    /** Where factory presets come from (sourceEmbeddedArchive unless changed); call before initialise. */
    void setSourceMode (int mode) { sourceMode = mode; }

    /** Builds the lists, loads the default preset and starts the category reader. */
    void initialise (PresetManagerDelegate* newDelegate, DSPKernel* kernel, juce::ValueTree initialState);

    /** Loads a preset into the parameter tree. False for a null or unknown
        preset and for the preset that is already current (nothing reloaded).
        A file that cannot be read (missing, empty, too large, not well-formed)
        changes nothing, the current and selected presets included: false, and
        getLastLoadFailure says why. */
    virtual bool loadPreset (Preset* preset);

    /** Why the last loadPreset could not read its preset, in a few words; empty otherwise. */
    const juce::String& getLastLoadFailure() const { return lastLoadFailure; }

    /** Makes the first preset of that name (compared upper-cased) current,
        loading it when asked. Names are not unique across folders: a preset
        whose file is known is found with selectPresetByFile. */
    bool selectPresetByName (const juce::String& presetName, bool load);

    /** For settings that came under a name no listed preset has (a host state from another
        machine): no preset is current or selected, and currentPresetName keeps that name. */
    void selectNoPreset (const juce::String& presetName);

    /** Makes the user preset stored in that file current, loading it when asked. */
    bool selectPresetByFile (const juce::File& file, bool load);

    /** Saves the current state as a user preset. False, with nothing written,
        for a new name that is not a safe file name (see presetNameProblem; a
        listed user preset is saved under its own name whatever it is) or when
        the file cannot be written completely; a failed write leaves an existing
        preset of that name intact. An existing user preset of the same
        (upper-case) name is overwritten in its own file, also one that another
        instance wrote (the presets folder is read for a file of the name in
        any letter case when it changed since the lists were made), and a
        listed one whose file went is written again under its file's
        spelling. Afterwards
        getLastSavedFile names the file written, or getLastSaveFailure says
        why nothing was. */
    bool savePreset (const juce::String& nameToSave, const std::vector<juce::String>& categoriesToSave);

    /** The categories a SAVE of that preset (under its own name) writes: those
        its file holds now, which another process may have changed since they
        were listed (the user here changes them only with SAVE AS); the listed
        ones when it has no file (a factory preset) or the file holds no
        readable preset, the last known then. Reads the file: message thread. */
    std::vector<juce::String> categoriesForSave (const Preset& preset) const;

    /** True when saving under that name would replace a stored user preset: one
        listed under the same (upper-case) name, or a file already at the place
        the save would write. False for a name that cannot be saved at all.
        Reads the user preset folders' names when they may have changed since
        the lists were made, and the presets folder whole when the names
        differ from the lists. */
    bool wouldReplaceUserPreset (const juce::String& presetName);

    /** After a successful save: the preset just written becomes the current and
        selected one without being loaded, so the parameters (and the sound)
        stay exactly as they are, and it counts as unmodified. False when the
        last save wrote nothing or its preset is not listed. */
    bool adoptSavedPreset();

    /** After an undo or redo: the preset counts as modified exactly when the
        parameters differ from the current preset as it was loaded or saved
        (when that is not known, as after a host restored modified settings,
        they count as modified). */
    void updateModifiedFromStoredState();

    /** The file the last successful save wrote; empty after a failed one. */
    const juce::File& getLastSavedFile() const { return lastSavedFile; }

    /** Why the last save failed, in a few words; empty after a successful one. */
    const juce::String& getLastSaveFailure() const { return lastSaveFailure; }

    /** Deletes a user preset's file (found from its stored path). False for
        anything that is not a listed user preset file. Deleting the current
        preset leaves no preset current or selected: the settings stay, marked
        modified, and currentPresetName keeps the name they were loaded under.
        Deleting any other preset leaves the current one as it was. */
    bool deletePreset (Preset* preset);

    /** For a listed user preset whose file has gone (another instance deleted
        it): lists the user presets again and returns true. When it was the
        current preset, its settings stay, marked modified under its name, as
        after deleting it here. False, changing nothing, while the file is there. */
    bool forgetPresetIfFileIsGone (Preset* preset);

    void directoryUpdated (PresetDirectory* directory) override;

    /** The presets that pass the directory, category and search filters, in list order. */
    std::vector<Preset*> getFilteredPresets() const;

    /** Stores the favourites through the delegate. Only this instance's changes
        since it last loaded or saved them are written into what is stored
        now, under one hold of the settings lock (see FavouriteMarks): an
        instance that changed nothing writes nothing, and two instances never
        wipe each other's favourites. True also when the delegate set them aside
        for the next holder of the settings lock. False when it could not store them
        (getLastFavouritesFailure says why): the marks stay as set here, loads
        keep them on top of what is stored, and the next call stores them. */
    bool saveFavourites();

    /** Why the last saveFavourites failed, in a few words; empty after one that did not. */
    const juce::String& getLastFavouritesFailure() const { return lastFavouritesFailure; }

    /** Marks the presets a favourites text marks (see FavouriteMarks), then
        puts back this instance's changes that could not be stored yet. */
    void loadFavourites (const juce::String& text);

    /** The same for what the settings hold: the stored text with the changes set aside on top. */
    void loadFavourites (const StoredFavourites& stored);

    /** The stored favourites text with the changes set aside written in (see FavouriteMarks). */
    juce::String withSetAsideFavourites (const StoredFavourites& stored) const;

    /** The favourites text of the presets marked now, in list order. */
    juce::String getFavouritesText() const;

    /** Message thread, from the processor's timer: re-sorts the presets and
        reloads the favourites when needsResort is set, and takes over the
        categories the background reader has read so far. */
    void performPendingUpdates();

    /** Lists the user presets again from disk. The preset of a file listed
        again stays the same object (current, selected, favourite as it was);
        the presets of files that went are deleted, and a current preset that
        went leaves its settings marked modified under its name. Files not read
        before, or changed since, get their categories from the background
        reader (the current and selected presets' are read at once). */
    void rescanUserPresets();

    /** Replaces the picture the "USER" directory shows (initialise gives it the compiled-in one). */
    void setUserDirectoryImage (const juce::Image& image);

    /** True while the background category reader is still running. */
    bool isReadingCategories() const;

    /** For tests: runs inside a save or a delete just after its file was
        written or deleted, before the lists take that in (where another
        process's change is the hardest to see). Message thread. */
    std::function<void()> onOwnChangeMade;

    PresetParser& getParser() { return *parser; }
    const juce::ValueTree& getDefaultState() const { return defaultState; }

    // Flags shared with the processor (any thread) and the editor (message thread).
    std::atomic<bool> modified { false };
    std::atomic<bool> nameChanged { true };
    std::atomic<bool> listChanged { false };
    std::atomic<bool> needsResort { true };

    // The lists and the browser's selection: message thread only.
    /** The name from the host state, or of the deleted preset the settings came from. */
    juce::String currentPresetName;
    PresetDirectory* userDirectory = nullptr;
    std::vector<PresetDirectory*> directories;
    std::vector<Preset*> presets;
    std::vector<juce::String> selectedCategories;
    juce::String searchText;
    Preset* currentPreset = nullptr;
    Preset* selectedPreset = nullptr;
    /** Null shows "ALL". */
    PresetDirectory* selectedDirectory = nullptr;

protected:
    /** Hooks for products; they do nothing here. */
    virtual void onInitialise (DSPKernel* kernel);
    virtual void onPresetLoaded (Preset* preset, ParsedPreset parsed);
    virtual void onScanFinished();
    virtual void onBeforeDefaultSelection();

    /** Sorts the lists and puts "DEFAULT" first. */
    void finaliseLists();

private:
    /** What the category reader is asked to read. An empty path only pauses
        (for an archive entry). A folder preset lives as long as the manager,
        so the reader's result may name it directly. */
    struct CategoryRequest
    {
        juce::String path;
        /** The version listed; unknown (FileStamp()) after the first listing, which stats no file. */
        FileStamp stamp;
        Preset* folderPreset = nullptr;
    };

    struct CategoryResult
    {
        CategoryRequest request;
        std::vector<juce::String> categories;
        /** The version read. */
        FileStamp stamp;
    };

    void scanEmbeddedArchive();
    void scanSharedPresetFolder();
    void addArchivePreset (int entryIndex, PresetDirectory* directory, const juce::String& presetName);
    void addFolderPreset (const juce::File& file, PresetDirectory* directory);
    /** Lists the user presets; returns the files whose categories must be read. The first listing
        (stampFiles false) leaves each file's stamp to the category reader: one look-up a file less
        on the message thread at start-up. */
    std::vector<CategoryRequest> listUserPresets (bool stampFiles = true);
    /** Lists a file (keeping its preset when it was listed before); returns its preset. */
    Preset* listUserPresetFile (const FolderListing::StampedFile& listed, UserPresetIndex::Files& previous, std::vector<CategoryRequest>& toRead);
    /** Removes (and deletes) the presets of files that are no longer listed. */
    void removeUserPresets (const UserPresetIndex::Files& gone);
    /** After listing or changing the user presets: the current and selected presets follow. */
    void finishListingUserPresets (const juce::String& currentName);

    /** Before a save or a delete: when the user preset folders may have
        changed since they were listed (another process, or a change made
        here) and their names differ from the lists, they are listed again,
        so that the change sees every file. */
    void listUserPresetsIfChanged();
    /** After a file of that (listed) name was written or deleted here:
        deletes its copies in the older location, then lists the files of the
        name as they are now. */
    void listOwnChange (const juce::String& name, const juce::File& written);
    std::vector<CategoryRequest> relistUserPresetsNamed (const juce::String& name, const juce::File& written);
    juce::String readArchiveEntryText (int entryIndex) const;
    /** The preset's state, or nothing (with lastLoadFailure set) when its text cannot be read. */
    std::optional<ParsedPreset> readPresetState (const Preset& preset);

    /** listedFileName: the file name a listed preset of that name has (or had), used when no file of the name is there. */
    juce::File findUserPresetFileToWrite (const juce::String& presetName, bool listsAreUpToDate, const juce::String& listedFileName) const;
    /** Why a save under that name is refused: empty for the name of a listed user preset,
        otherwise presetNameProblem. */
    juce::String saveNameProblem (const juce::String& presetName) const;
    void deleteLegacyCopies (const juce::String& name);
    bool isListed (const Preset* preset) const;
    /** After a rescan: when the current preset (of that name) is no longer listed. */
    void keepSettingsOfVanishedPreset (const juce::String& currentName);
    bool select (Preset* preset, bool load);
    bool failSave (const juce::String& reason);
    Preset* findPresetByFile (const juce::String& path) const;

    /** A preset made for the lists (owned by presets from now on) becomes known to the favourite marks. */
    Preset* addToLists (Preset* preset);

    void startCategoryReader();
    void readCategoriesInBackground (std::vector<CategoryRequest> requests);
    void readCategoriesTask (std::vector<CategoryRequest> requests);
    void publishCategories (std::vector<CategoryResult>& results);
    void applyFinishedCategories();
    /** For a user preset whose categories the reader has yet to deliver: reads them now. */
    void readCategoriesNow (Preset* preset);
    /** Keeps what was just written to a user preset file, so that listing it reads nothing. */
    void rememberCategoriesOfSavedFile (const juce::File& file, const juce::MemoryBlock& text);

    std::unique_ptr<PresetParser> parser;
    std::atomic<bool> running { true };
    int sourceMode = sourceEmbeddedArchive;
    PresetManagerDelegate* delegate = nullptr;
    juce::ValueTree defaultState;
    std::string extension;
    std::string defaultPresetName;
    ArchiveData archiveData;
    std::unique_ptr<juce::MemoryInputStream> archiveStream;
    std::unique_ptr<juce::ZipFile> archive;

    FavouriteMarks favourites;
    juce::String lastFavouritesFailure;
    /** The parameters as the current preset holds them (after a load or a save); invalid when unknown. */
    juce::ValueTree storedState;
    juce::File lastSavedFile;
    juce::String lastSaveFailure;
    juce::String lastLoadFailure;
    UserPresetIndex userPresets { presets };

    std::mutex categoryResultsLock;
    std::vector<CategoryResult> finishedCategories;
    std::atomic<bool> categoriesReady { false };
    std::vector<std::future<void>> backgroundTasks;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
