#pragma once

#include "FolderChangeCheck.h"
#include "FolderListing.h"
#include "Preset.h"
#include "PresetDirectory.h"
#include "PresetManagerDelegate.h"
#include "PresetParser.h"
#include "Utf8StringKey.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class DSPKernel;

/** A preset's line in the favourites text (see FavouritesText): parent directory name, "/", preset name. */
juce::String favouriteLineFor (const Preset& preset);

/** Compares presets for the lists: "DEFAULT" first, then by name (code points). */
bool comparePresets (const Preset* a, const Preset* b);

/** Compares directories: "ALL", "USER", "FAVOURITES", then packs, then plain folders, each by name. */
bool comparePresetDirectories (const PresetDirectory* a, const PresetDirectory* b);

/** Builds and keeps the preset lists (factory presets from the embedded zip
    archive, the user's presets from the user data folder, the three fixed
    lists), loads presets into the processor's parameter tree, saves and
    deletes user presets, and keeps the favourites.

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
    A save or a delete changes the lists by its own file only; the folders
    are read whole again only when they may have changed since they were
    last read (see FolderChangeCheck). */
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
    bool savePreset (const juce::String& presetName, const std::vector<juce::String>& categories);

    /** True when saving under that name would replace a stored user preset: one
        listed under the same (upper-case) name, or a file already at the place
        the save would write. False for a name that cannot be saved at all. */
    bool wouldReplaceUserPreset (const juce::String& presetName) const;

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
        since it last loaded or saved them are written, merged into what is
        stored now under one hold of the settings lock: an instance that
        changed nothing writes nothing, and two instances never wipe each
        other's favourites. False when the delegate could not store them
        (getLastFavouritesFailure says why): the marks stay as set here, loads
        keep them on top of what is stored, and the next call stores them. */
    bool saveFavourites();

    /** Why the last saveFavourites failed, in a few words; empty after one that did not. */
    const juce::String& getLastFavouritesFailure() const { return lastFavouritesFailure; }

    /** Marks the presets listed in a favourites text (see FavouritesText), then
        puts back this instance's changes that could not be stored yet. */
    void loadFavourites (const juce::String& text);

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
        FileStamp stamp;
        Preset* folderPreset = nullptr;
    };

    struct CategoryResult
    {
        CategoryRequest request;
        std::vector<juce::String> categories;
    };

    /** A listed user preset file: its preset and what is known of its
        categories, for one version (stamp) of the file. */
    struct UserPresetFile
    {
        Preset* preset = nullptr;
        FileStamp stamp;
        /** False until read: the reader has been asked for them. */
        bool read = false;
        std::vector<juce::String> categories;
    };

    using UserPresetFiles = Utf8StringMap<UserPresetFile>;

    /** Favourites marked and unmarked by this instance since its baseline, as the keys of their lines (FavouritesText::matchingKey). */
    struct FavouriteChanges
    {
        Utf8StringSet added, removed;

        bool isEmpty() const { return added.empty() && removed.empty(); }
    };

    void scanEmbeddedArchive();
    void scanSharedPresetFolder();
    void addArchivePreset (int entryIndex, PresetDirectory* directory, const juce::String& presetName);
    void addFolderPreset (const juce::File& file, PresetDirectory* directory);
    /** Lists the user presets; returns the files whose categories must be read. */
    std::vector<CategoryRequest> listUserPresets();
    /** Lists a file (keeping its preset when it was listed before); returns its preset. */
    Preset* listUserPresetFile (const FolderListing::StampedFile& listed, UserPresetFiles& previous, std::vector<CategoryRequest>& toRead);
    /** Removes (and deletes) the presets of files that are no longer listed. */
    void removeUserPresets (const UserPresetFiles& gone);
    /** After listing or changing the user presets: the current and selected presets follow. */
    void finishListingUserPresets (const juce::String& currentName);

    /** The presets folder, then the older location of user presets. */
    std::vector<juce::File> userPresetFolders() const;
    /** The user preset folders just before a change made here. */
    struct UserFoldersBeforeChange
    {
        /** Nothing changed them since the lists were made. */
        bool listedAsTheyAre = false;
        /** No change so recent that another could still get the same time. */
        bool settled = false;
    };

    UserFoldersBeforeChange userFoldersBeforeChange() const;
    /** The files of that listed name in one of the user preset folders: from
        the lists when they are up to date, else read from the folder now. */
    std::vector<juce::File> filesNamedIn (const juce::File& folder, const juce::String& name, bool listsAreUpToDate) const;
    /** After a file of that (listed) name was written or deleted here:
        deletes its copies in the older location, then lists the files of the
        name as they are now, or all files when the lists were not up to date
        just before the change. */
    void listOwnChange (UserFoldersBeforeChange before, const juce::String& name, const juce::File& written);
    std::vector<CategoryRequest> relistUserPresetsNamed (const juce::String& name, const juce::File& written);
    /** The first file name by code points among the files of the name, of those that pass. */
    juce::String firstFileNameOf (const juce::String& name, const std::function<bool (const juce::File&)>& passes) const;
    juce::String readArchiveEntryText (int entryIndex) const;
    /** The preset's state, or nothing (with lastLoadFailure set) when its text cannot be read. */
    std::optional<ParsedPreset> readPresetState (const Preset& preset);

    juce::File findUserPresetFileToWrite (const juce::String& presetName, bool listsAreUpToDate) const;
    /** Why a save under that name is refused: empty for the name of a listed user preset,
        otherwise presetNameProblem. */
    juce::String saveNameProblem (const juce::String& presetName) const;
    /** The first (by file name) listed user preset file of that listed name; empty when none. */
    juce::String firstListedFileNameOf (const juce::String& name) const;
    void deleteLegacyCopies (const juce::String& name, bool listsAreUpToDate);
    bool isListed (const Preset* preset) const;
    /** After a rescan: when the current preset (of that name) is no longer listed. */
    void keepSettingsOfVanishedPreset (const juce::String& currentName);
    bool select (Preset* preset, bool load);
    bool failSave (const juce::String& reason);
    Preset* findPresetByFile (const juce::String& path) const;

    /** Marks exactly the presets these favourites lines name; they become the baseline. */
    void markFavourites (const juce::StringArray& lines);
    /** Marks newly listed presets as the favourites last loaded or stored here
        (with this instance's changes not stored yet) name them, reading nothing:
        a save or a delete here does not reload the favourites of a large library. */
    void markFavouritesOf (const std::vector<Preset*>& listedPresets);
    /** keys: the presets' keys (FavouritesText::matchingKey of their lines), in the order of presets. */
    FavouriteChanges favouriteChangesSinceBaseline (const std::vector<juce::String>& keys) const;
    void applyFavouriteChanges (const FavouriteChanges& changes, const std::vector<juce::String>& keys);
    /** The marked presets' lines, then the baseline's lines of presets not listed here (known: the
        presets' keys) and not removed. */
    juce::StringArray favouriteLinesToStore (const FavouriteChanges& changes, const Utf8StringSet& known) const;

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

    /** The favourites as last loaded or saved: the base that saving merges against. */
    juce::StringArray favouritesBaseline;
    /** Lines of deleted favourite presets, removed from the stored favourites at the next save. */
    juce::StringArray deletedFavourites;
    /** The changes the last save could not store, until one does. */
    FavouriteChanges unsavedFavourites;
    juce::String lastFavouritesFailure;
    /** The parameters as the current preset holds them (after a load or a save); invalid when unknown. */
    juce::ValueTree storedState;
    juce::File lastSavedFile;
    juce::String lastSaveFailure;
    juce::String lastLoadFailure;
    /** Every listed user preset file, by path. */
    UserPresetFiles userPresetFiles;
    /** Every file in the user preset folders as last read or changed here, by
        the name it is (or, behind a newer file of the name, would be) listed
        under: the case-insensitive look-up of a save without a folder read. */
    Utf8StringMap<std::vector<juce::File>> userFilesByName;
    FolderChangeCheck userFolderChanges;

    std::mutex categoryResultsLock;
    std::vector<CategoryResult> finishedCategories;
    std::atomic<bool> categoriesReady { false };
    std::vector<std::future<void>> backgroundTasks;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
