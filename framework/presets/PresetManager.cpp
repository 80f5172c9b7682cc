#include "PresetManager.h"

#include "AtomicFileWriter.h"
#include "FileSystemHelpers.h"
#include "FolderListing.h"
#include "MessageThreadCheck.h"
#include "NameFold.h"
#include "PresetFileText.h"
#include "PresetFolders.h"
#include "PresetNameRules.h"
#include "SafeXml.h"
#include "SmallFileReader.h"
#include "XmlCharacters.h"

#include <TavrixImages.h>

#include <algorithm>

namespace
{
constexpr const char* packInfoFileName = "packInfo.plist";
constexpr const char* packImageFileName = "packImage.png";

/** Whether two parameter states hold the same value for every parameter. */
bool haveSameParameterValues (const juce::ValueTree& a, const juce::ValueTree& b)
{
    static const juce::Identifier id ("id"), value ("value");

    if (a.getNumChildren() != b.getNumChildren())
        return false;

    for (const auto& child : a)
    {
        const auto other = b.getChildWithProperty (id, child.getProperty (id));

        if (! other.isValid() || (float) child.getProperty (value) != (float) other.getProperty (value))
            return false;
    }

    return true;
}

juce::Image loadImage (const juce::File& file)
{
    const auto read = SmallFileReader::read (file, PresetFileText::maximumSize);
    return read.wasRead() ? juce::ImageFileFormat::loadFrom (read.bytes.getData(), read.bytes.getSize()) : juce::Image();
}
} // namespace

PresetManager::PresetManager (std::string presetExtension,
                              ArchiveData factoryArchive,
                              std::string defaultPresetToSelect,
                              std::unique_ptr<PresetParser> presetParser)
    : parser (presetParser != nullptr ? std::move (presetParser) : std::make_unique<PresetParser>()),
      extension (std::move (presetExtension)),
      defaultPresetName (std::move (defaultPresetToSelect)),
      archiveData (factoryArchive)
{
    directories.push_back (new PresetDirectory (PresetDirectoryType::all, "ALL"));
    directories.push_back (new PresetDirectory (PresetDirectoryType::favourites, "FAVOURITES"));
    userDirectory = new PresetDirectory (PresetDirectoryType::user, "USER");
    directories.push_back (userDirectory);
}

PresetManager::~PresetManager()
{
    running = false;
    backgroundTasks.clear(); // waits for the category reader

    // The directories go next, so the presets need not leave their lists one
    // by one (which goes quadratic with a large library).
    favourites.clear();

    for (auto* preset : presets)
    {
        preset->parent = nullptr;
        delete preset;
    }

    presets.clear();

    for (auto* directory : directories)
        delete directory;

    directories.clear();
}

void PresetManager::initialise (PresetManagerDelegate* newDelegate, DSPKernel* kernel, juce::ValueTree initialState)
{
    delegate = newDelegate;
    defaultState = initialState;
    onInitialise (kernel);

    if (sourceMode == sourceEmbeddedArchive)
    {
        if (archiveData.data != nullptr && archiveData.size > 0)
        {
            archiveStream = std::make_unique<juce::MemoryInputStream> (archiveData.data, archiveData.size, false);
            archive = std::make_unique<juce::ZipFile> (archiveStream.get(), false);
            scanEmbeddedArchive();
        }
    }
    else if (sourceMode == sourceSharedFolder)
    {
        scanSharedPresetFolder();
    }

    finaliseLists();
    listUserPresets (false); // the category reader started below reads and stamps them; the favourites are loaded
    // Sorted and marked already: the first tick has nothing to do again.
    needsResort = false;
    onScanFinished();
    onBeforeDefaultSelection();

    userDirectory->packInfo.name = "User Presets";
    userDirectory->packInfo.description = "Your own amazing presets!";
    userDirectory->packImage = juce::ImageFileFormat::loadFrom (TavrixImages::UserFolder_png, (size_t) TavrixImages::UserFolder_pngSize);

    if (! defaultPresetName.empty())
        selectPresetByName (juce::String (defaultPresetName), true);

    startCategoryReader();
}

//==============================================================================
void PresetManager::scanEmbeddedArchive()
{
    PresetDirectory* currentDirectory = nullptr;
    const auto presetExtension = juce::String (extension);

    for (int index = 0; index < archive->getNumEntries(); ++index)
    {
        const auto* entry = archive->getEntry (index);
        const auto entryName = entry->filename;

        if (entryName == "Presets/")
            continue;

        // As in the folders on disk, a name that XML cannot hold is not listed.
        if (! XmlCharacters::areAllAllowed (entryName))
        {
            if (entryName.endsWithChar ('/'))
                currentDirectory = nullptr; // and neither is what that folder holds

            continue;
        }

        if (entryName.endsWithChar ('/'))
        {
            const auto folderName = NameFold::toUpperCase (entryName.dropLastCharacters (1)).fromFirstOccurrenceOf ("/", false, false);
            currentDirectory = new PresetDirectory (PresetDirectoryType::folder, folderName);
            currentDirectory->delegate = this;
            directories.push_back (currentDirectory);
        }
        else if (currentDirectory == nullptr)
        {
            continue; // an entry outside any folder has no directory to list it in
        }
        else if (presetExtension.isEmpty() || entryName.contains (presetExtension))
        {
            auto presetName = entryName.dropLastCharacters (presetExtension.length() + 1).fromFirstOccurrenceOf ("/", false, false);

            if (presetName.containsChar ('/'))
                presetName = presetName.fromFirstOccurrenceOf ("/", false, false);

            addArchivePreset (index, currentDirectory, NameFold::toUpperCase (presetName));
        }
        else if (entryName.contains (packInfoFileName))
        {
            currentDirectory->packInfo = parser->readPackInfoText (readArchiveEntryText (index));
        }
        else if (entryName.contains (packImageFileName))
        {
            if (entry->uncompressedSize <= PresetFileText::maximumSize)
                if (std::unique_ptr<juce::InputStream> stream { archive->createStreamForEntry (index) })
                    currentDirectory->packImage = juce::ImageFileFormat::loadFrom (*stream);
        }
    }
}

void PresetManager::addArchivePreset (int entryIndex, PresetDirectory* directory, const juce::String& presetName)
{
    auto categories = PresetParser::readCategoriesFromText (readArchiveEntryText (entryIndex));
    auto* preset = addToLists (new Preset (presetName, directory, { directory->name }, std::move (categories)));
    preset->kind = PresetKind::archiveEntry;
    preset->archiveEntryIndex = entryIndex;
}

juce::String PresetManager::readArchiveEntryText (int entryIndex) const
{
    if (archive == nullptr)
        return {};

    const auto* entry = archive->getEntry (entryIndex);

    if (entry == nullptr || entry->uncompressedSize > PresetFileText::maximumSize)
        return {};

    const std::unique_ptr<juce::InputStream> stream (archive->createStreamForEntry (entryIndex));
    return stream != nullptr ? PresetFileText::readStream (*stream) : juce::String();
}

void PresetManager::scanSharedPresetFolder()
{
    const auto folder = getSharedDataFolder ("Presets");

    if (! folder.isDirectory())
        return;

    for (const auto& subFolder : FolderListing::findFolders (folder))
    {
        auto* directory = new PresetDirectory (subFolder.getFullPathName());
        directory->delegate = this;
        directories.push_back (directory);

        for (const auto& file : FolderListing::findFiles (subFolder, juce::String (extension)))
            addFolderPreset (file, directory);

        const auto packInfoFile = subFolder.getChildFile (packInfoFileName);

        if (packInfoFile.existsAsFile())
            directory->packInfo = parser->readPackInfoText (PresetFileText::readFile (packInfoFile));

        directory->packImage = loadImage (subFolder.getChildFile (packImageFileName));
    }
}

void PresetManager::addFolderPreset (const juce::File& file, PresetDirectory* directory)
{
    addToLists (new Preset (file.getFullPathName(),
                            NameFold::toUpperCase (file.getFileNameWithoutExtension()),
                            directory,
                            { directory->name },
                            {}));
}

Preset* PresetManager::addToLists (Preset* preset)
{
    presets.push_back (preset);
    favourites.add (preset);
    return preset;
}

//==============================================================================
bool PresetManager::isListed (const Preset* preset) const
{
    return preset != nullptr && std::find (presets.begin(), presets.end(), preset) != presets.end();
}

Preset* PresetManager::findPresetByFile (const juce::String& path) const
{
    return userPresets.presetOf (path);
}

namespace
{
/** Why a stored preset's text cannot be loaded, in a few words; empty when it can. */
juce::String unreadableReason (const juce::String& text, const juce::XmlElement* root, const juce::File& file)
{
    const auto damaged = "its file is damaged or cut short";

    if (text.isEmpty())
    {
        if (file != juce::File() && file.existsAsFile() && file.getSize() == 0)
            return "its file is empty";

        if (file != juce::File() && file.getSize() > PresetFileText::maximumSize)
            return "its file is too large";

        // A regular file of a readable size that could be read gave no text: its bytes are not text.
        if (isRegularFile (file) && file.hasReadAccess())
            return damaged;

        return "its file cannot be opened";
    }

    if (root == nullptr)
        return damaged;

    // A document the reader takes but that sets nothing (an empty "plist") loads as the defaults;
    // any other document is not a preset at all.
    return PresetParser::isPropertyList (root) ? juce::String() : "its file is not a preset";
}
} // namespace

std::optional<ParsedPreset> PresetManager::readPresetState (const Preset& preset)
{
    auto* list = delegate != nullptr ? delegate->getParameterList() : nullptr;
    juce::String text;
    juce::File file;

    switch (preset.kind)
    {
        case PresetKind::userFile:
        case PresetKind::folderFile:
            file = juce::File (preset.path);
            text = PresetFileText::readFile (file);
            break;
        case PresetKind::archiveEntry:
            text = readArchiveEntryText (preset.archiveEntryIndex);
            break;
        default:
        {
            ParsedPreset result;
            result.state = defaultState.createCopy();
            return result;
        }
    }

    const auto root = SafeXml::parse (text);
    lastLoadFailure = unreadableReason (text, root.get(), file);

    if (lastLoadFailure.isNotEmpty())
        return std::nullopt;

    return parser->read (defaultState, root.get(), list);
}

bool PresetManager::loadPreset (Preset* preset)
{
    lastLoadFailure = {};

    if (! isListed (preset))
        return false;

    if (preset == currentPreset)
    {
        selectedPreset = preset;
        readCategoriesNow (preset);
        return false;
    }

    // A file that cannot be read changes nothing: the settings, the current preset and the
    // selection stay, so a later SAVE goes on writing the preset they came from.
    auto parsed = readPresetState (*preset);

    if (! parsed.has_value())
        return false;

    selectedPreset = preset;
    readCategoriesNow (preset);

    if (delegate != nullptr)
        delegate->setState (parsed->state);

    modified = false;
    nameChanged = true;
    storedState = delegate != nullptr ? delegate->getState() : juce::ValueTree();
    onPresetLoaded (preset, std::move (*parsed));
    currentPreset = preset;
    return true;
}

bool PresetManager::selectPresetByName (const juce::String& presetName, bool load)
{
    const auto upperCaseName = NameFold::toUpperCase (presetName);
    auto found = std::find_if (presets.begin(), presets.end(), [&upperCaseName] (const Preset* preset)
                               { return preset->name == upperCaseName; });

    // A name a host stored under a Turkish locale ("MİX" for the file "Mix").
    if (found == presets.end())
    {
        const auto key = NameFold::matchingKey (presetName);
        found = std::find_if (presets.begin(), presets.end(), [&key] (const Preset* preset)
                              { return NameFold::matchingKey (preset->name) == key; });
    }

    return found != presets.end() && select (*found, load);
}

void PresetManager::selectNoPreset (const juce::String& presetName)
{
    currentPreset = nullptr;
    selectedPreset = nullptr;
    currentPresetName = presetName;
    // Unmodified, the settings are what that preset held: an undo back to them is unmodified.
    storedState = ! modified && delegate != nullptr ? delegate->getState() : juce::ValueTree();
    nameChanged = true;
}

bool PresetManager::selectPresetByFile (const juce::File& file, bool load)
{
    auto* preset = file != juce::File() ? findPresetByFile (file.getFullPathName()) : nullptr;
    return preset != nullptr && select (preset, load);
}

bool PresetManager::select (Preset* preset, bool load)
{
    if (load)
    {
        loadPreset (preset);
    }
    else
    {
        currentPreset = preset;
        selectedPreset = preset;
        readCategoriesNow (preset);
        // Selected for restored settings: they are the preset's own unless marked modified.
        storedState = ! modified && delegate != nullptr ? delegate->getState() : juce::ValueTree();
    }

    return true;
}

//==============================================================================
juce::File PresetManager::findUserPresetFileToWrite (const juce::String& presetName, bool listsAreUpToDate, const juce::String& listedFileName) const
{
    const auto presetsFolder = getUserDataFolder ("Presets");

    if (presetsFolder == juce::File())
        return {};

    // Overwriting keeps the existing file's own spelling (the list shows it
    // upper-cased): the file of that exact spelling wins, else the first by
    // name. The folder is read when the lists may not know it as it is, so
    // that a file another instance wrote under the name in another letter
    // case is found too.
    const auto name = NameFold::toUpperCase (presetName);
    const auto ownFileName = presetName + "." + juce::String (extension);
    juce::String fileName;

    for (const auto& existing : userPresets.filesNamedIn (presetsFolder, name, juce::String (extension), listsAreUpToDate))
    {
        const auto existingName = existing.getFileName();

        if (existingName == ownFileName)
            return existing;

        if (fileName.isEmpty() || existingName < fileName)
            fileName = existingName;
    }

    // None there: a listed preset keeps the spelling its file had (one from
    // the older location moves to the presets folder, one deleted elsewhere is
    // written again as it was).
    if (fileName.isEmpty())
        fileName = listedFileName;

    if (fileName.isEmpty())
        fileName = ownFileName;

    // Not getChildFile, which reads a leading "~" as the home folder.
    const auto file = juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (presetsFolder.getFullPathName()) + fileName);
    return isDirectChildOf (file, presetsFolder) ? file : juce::File();
}

void PresetManager::deleteLegacyCopies (const juce::String& name)
{
    const auto legacyFolder = getUserDataFolder ({});
    const auto presetsFolder = getUserDataFolder ("Presets");

    if (legacyFolder == juce::File() || legacyFolder == presetsFolder)
        return;

    for (const auto& file : userPresets.filesNamedIn (legacyFolder, name, juce::String (extension), true))
        file.deleteFile();
}

juce::String PresetManager::saveNameProblem (const juce::String& presetName) const
{
    // The rules are for new names: a listed user preset's file (one made by hand or on another
    // system, "Q?" or "CON", say) is written again under the name it has.
    return userPresets.firstListedFileNameOf (NameFold::toUpperCase (presetName)).isNotEmpty() ? juce::String() : presetNameProblem (presetName);
}

bool PresetManager::savePreset (const juce::String& nameToSave, const std::vector<juce::String>& categoriesToSave)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    // Copies: the arguments may be a listed preset's own, which listing the folders again deletes.
    const auto presetName = nameToSave;
    const auto categories = categoriesToSave;
    lastSavedFile = juce::File();
    lastSaveFailure = saveNameProblem (presetName);

    if (lastSaveFailure.isNotEmpty())
        return false;

    if (delegate == nullptr)
        return failSave ("Nothing to save");

    // Every file another process made, removed or renamed is seen before the
    // file to write is chosen; a preset listed until then keeps its file's spelling.
    const auto listedFileName = userPresets.firstListedFileNameOf (NameFold::toUpperCase (presetName));
    listUserPresetsIfChanged();
    const auto file = findUserPresetFileToWrite (presetName, true, listedFileName);

    if (file == juce::File())
        return failSave ("The presets folder cannot be made");

    if (file.isDirectory())
        return failSave ("A folder has that name");

    const std::unique_ptr<juce::XmlElement> xml (parser->write (delegate->getState(), delegate->getParameterList(), categories));

    if (xml == nullptr)
        return failSave ("Nothing to save");

    juce::MemoryOutputStream text;
    xml->writeTo (text, {});

    // Replaced only by a complete copy: a failed or short write leaves the old preset as it was.
    if (const auto written = AtomicFileWriter::replaceWithVerifiedBytes (file, text.getMemoryBlock()); written.failed())
        return failSave (written.getErrorMessage());

    rememberCategoriesOfSavedFile (file, text.getMemoryBlock());
    listOwnChange (NameFold::toUpperCase (presetName), file);
    lastSavedFile = file;
    return true;
}

bool PresetManager::wouldReplaceUserPreset (const juce::String& presetName)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    // A listed user preset is saved under its own name whatever it is (see saveNameProblem).
    if (userPresets.firstListedFileNameOf (NameFold::toUpperCase (presetName)).isNotEmpty())
        return true;

    if (presetNameProblem (presetName).isNotEmpty())
        return false;

    // Not listed yet (another instance may have just written it), or the file system ignores case.
    const auto upToDate = userPresets.isUpToDate() || userPresets.holdsTheListedFiles (juce::String (extension));
    const auto file = findUserPresetFileToWrite (presetName, upToDate, {});
    return file != juce::File() && file.existsAsFile();
}

bool PresetManager::adoptSavedPreset()
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    auto* saved = lastSavedFile != juce::File() ? findPresetByFile (lastSavedFile.getFullPathName()) : nullptr;

    if (saved == nullptr)
        return false;

    currentPreset = saved;
    selectedPreset = saved;
    modified = false;
    nameChanged = true;
    storedState = delegate != nullptr ? delegate->getState() : juce::ValueTree();
    return true;
}

void PresetManager::updateModifiedFromStoredState()
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    const auto unchanged = currentPreset != nullptr && storedState.isValid() && delegate != nullptr
                           && haveSameParameterValues (delegate->getState(), storedState);
    modified = ! unchanged;
    nameChanged = true;
}

bool PresetManager::failSave (const juce::String& reason)
{
    lastSaveFailure = reason;
    return false;
}

bool PresetManager::deletePreset (Preset* preset)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    if (! isListed (preset) || preset->kind != PresetKind::userFile)
        return false;

    const juce::File file (preset->path);

    // The lists as the folders are now: a preset whose file another process removed goes from them.
    listUserPresetsIfChanged();
    preset = findPresetByFile (file.getFullPathName());
    const auto presetsFolder = getUserDataFolder ("Presets");
    const auto legacyFolder = getUserDataFolder ({});

    if (preset == nullptr || presetsFolder == juce::File() || ! file.existsAsFile())
        return false;

    if (! isDirectChildOf (file, presetsFolder) && ! isDirectChildOf (file, legacyFolder))
        return false;

    if (! file.deleteFile())
        return false;

    favourites.deleted (*preset);
    const auto name = preset->name;
    listOwnChange (name, {}); // keeps the current and selected presets unless their file went

    // Stored again when this (or an earlier store that failed) changed them:
    // a star set here is stored at once, so nothing else is waiting.
    if (favourites.hasChanges())
        saveFavourites();
    else
        lastFavouritesFailure.clear();
    return true;
}

bool PresetManager::forgetPresetIfFileIsGone (Preset* preset)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    if (! isListed (preset) || preset->kind != PresetKind::userFile || juce::File (preset->path).existsAsFile())
        return false;

    favourites.deleted (*preset);
    rescanUserPresets(); // the preset goes, and the current one with it when that was it
    return true;
}

void PresetManager::directoryUpdated (PresetDirectory*)
{
    needsResort = true;
}

void PresetManager::setUserDirectoryImage (const juce::Image& image)
{
    userDirectory->packImage = image;
}

//==============================================================================
void PresetManager::onInitialise (DSPKernel*) {}

void PresetManager::onPresetLoaded (Preset*, ParsedPreset) {}

void PresetManager::onScanFinished() {}

void PresetManager::onBeforeDefaultSelection() {}
