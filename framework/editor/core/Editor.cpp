/*
 * Builds the plugin window from its design, then lays it out in proportion to the window's height.
 * The constructor has the design build its pages and header, turns each parameter that has a
 * control design into a container placed on the pages, collects the visibility and switch rules,
 * sizes itself, and only then builds the preset list. The processor holds the shared state: the
 * current page and the editor's size, which resized keeps up to date once construction is done.
 * Parameter listening is started and stopped separately, and each of the two runs at most once per
 * state.
 */
#include "core/Editor.h"

#include "DSPKernel.h"
#include "Parameter.h"
#include "ParameterList.h"
#include "PluginProcessor.h"
#include "PresetManager.h"
#include "browser/PresetBrowser.h"
#include "containers/ContainerBuilder.h"
#include "controleditor/ControlEditorOverlay.h"
#include "design/PluginDesign.h"
#include "header/PluginHeader.h"
#include "layout/Page.h"
#include "layout/PageSelector.h"
#include "layout/Section.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>
#include <stdexcept>

namespace
{
const juce::Colour editorBackground (0xff1d1d1d);
// The control kind that createContainers treats as a dropdown: when the design gives no texts, it
// takes its items from the parameter's choice labels.
constexpr int dropdownControlKind = 16;

// The kernel and its list are dereferenced without a check.
ParameterList& parameterListOf (PluginProcessor& processor)
{
    return *processor.getKernel()->parameterList;
}

/** The first combo box among the component's descendants (depth first), or null. */
juce::ComboBox* findComboBox (juce::Component& component)
{
    // Each child is tested before its own descendants, so a combo box nested in the first child is
    // found before a second child that is itself a combo box.
    for (auto* child : component.getChildren())
    {
        if (auto* combo = dynamic_cast<juce::ComboBox*> (child))
            return combo;
        if (auto* nested = findComboBox (*child))
            return nested;
    }
    return nullptr;
}
} // namespace

// builderToUse may be null, in which case no containers are made; designToUse is dereferenced
// without a check.
Editor::Editor (PluginProcessor& processorToEdit, PluginDesign* designToUse, ContainerBuilder* builderToUse)
    : juce::AudioProcessorEditor (processorToEdit),
      pluginProcessor (processorToEdit),
      design (designToUse)
{
    // The builder is only needed while the containers are made.
    std::unique_ptr<ContainerBuilder> builder (builderToUse);

    // The overlay makes its two hidden rows itself, with itself as their delegate.
    controlEditor = std::make_unique<ControlEditorOverlay>();

    pageSelector = std::make_unique<PageSelector> (this);
    presetManager = &pluginProcessor.getPresetManager();

    // The header and pages read below exist only after this build.
    design->build (pluginProcessor.getName().toStdString());
    header = design->header.get();
    header->presetBrowser->categoriesSelector->setSelectedCategories (presetManager->selectedCategories);

    if (builder != nullptr)
        createContainers (*builder);

    for (auto* page : design->pages)
        for (auto* section : page->getSections())
            section->applyColours();

    header->presetManager = presetManager;
    header->delegate = this;
    // "DEFAULT" is shown while the preset manager has no current preset.
    header->setPresetName (presetManager->currentPreset != nullptr ? presetManager->currentPreset->name : juce::String ("DEFAULT"));

    // The containers are made and placed by now, so the builder is no longer needed.
    builder.reset();

    // ruleGroups lists every group to evaluate, from the sections and from the design. The
    // design's groups are also kept in ownedRuleGroups, which the destructor clears after
    // ruleGroups.
    for (auto* page : design->pages)
        for (auto* section : page->getSections())
            if (section->ruleGroup != nullptr)
                ruleGroups.push_back (section->ruleGroup.get());

    for (auto* group : design->getVisibilityRules())
    {
        ownedRuleGroups.emplace_back (group);
        ruleGroups.push_back (group);
    }

    switchRules = design->getSwitchRules();
    for (auto* rule : switchRules)
        ownedSwitchRules.emplace_back (rule);

    // A rate below 1 stops the timer. Otherwise the interval is 1000 / rate in whole milliseconds,
    // so a rate of 30 gives 33 ms.
    const auto rate = design->getRefreshRate();
    if (rate < 1)
        stopTimer();
    else
        startTimer (1000 / rate);

    addAndMakeVisible (*header);
    addPages();

    // These are added after the header and pages, so they are drawn above them while shown.
    addChildComponent (*controlEditor);
    addChildComponent (*header->presetBrowser);
    addChildComponent (*header->overlaysManager->aboutOverlay);
    controlEditor->setVisible (false);
    header->presetBrowser->setVisible (false);
    header->overlaysManager->aboutOverlay->setVisible (false);

    header->presetBrowser->setDirectories (std::vector<PresetObject*> (presetManager->directories.begin(), presetManager->directories.end()));

    initialiseVisibilityRules();

    // The window can only be resized from a corner, within the limits and aspect ratio that
    // setInitialSize sets.
    setResizable (false, true);
    setInitialSize();

    // The preset list is built once, for the editor's final size.
    refreshPresetList();

    // Only text fields take the keyboard focus, and only while typed in.
    KeyboardFocusPolicy::keepFocusAway (*this);
    focusReleaser = std::make_unique<KeyboardFocusPolicy::FocusReleaser> (*this);
    // Until this is set, resized leaves the processor's stored size alone, so sizes set while the
    // editor is being built do not overwrite it.
    constructed = true;
}

// Makes one container for each entry whose design asks for a control, attaches it to the parameter
// tree, stores it by index and offers it to every page. Dropdowns with links are coloured only at
// the end, after every placement has recorded its section's colour.
void Editor::createContainers (ContainerBuilder& builder)
{
    auto& list = parameterListOf (pluginProcessor);
    std::vector<int> dropdownIndices;

    for (auto* entry : list.byIndex)
    {
        if (entry == nullptr)
            continue;

        const auto index = entry->index;

        auto& controlDesign = design->controlDesigns[index];
        // A negative control kind with no custom container means this parameter gets no control.
        if (controlDesign.controlKind < 0 && controlDesign.customContainer == nullptr)
            continue;

        // A linked index outside the list is a design error: it is left out.
        std::vector<ParameterBase*> linked;
        // With a list of 10 entries, linked indices 3 and 12 give one linked parameter: 12 is
        // dropped.
        for (auto linkedIndex : controlDesign.linkedParameters)
            if (linkedIndex >= 0 && (size_t) linkedIndex < list.byIndex.size())
                linked.push_back (list.byIndex[(size_t) linkedIndex]);

        if (controlDesign.controlKind == dropdownControlKind && controlDesign.texts.empty())
        {
            // Only kernel Parameters have choice labels. Only those with links get coloured items
            // later.
            if (auto* parameter = dynamic_cast<Parameter*> (entry))
            {
                controlDesign.texts = parameter->choiceLabels;
                if (parameter->links != nullptr && ! parameter->links->empty())
                    dropdownIndices.push_back (index);
            }
        }

        std::unique_ptr<UIContainer> container;
        if (controlDesign.customContainer != nullptr)
        {
            // The editor takes over the design's custom container and gives it the entry directly,
            // without going through the builder.
            container.reset (controlDesign.customContainer);
            container->setParameter (entry);
        }
        else
        {
            try
            {
                container = builder.build (entry, controlDesign.label, controlDesign.controlKind, linked, controlDesign.texts, controlDesign.values);
            }
            catch (const std::out_of_range&)
            {
                // Fewer linked parameters than the control needs: a design error, so no control.
                jassertfalse;
            }
        }

        // A design without a custom container whose builder returned no container, or threw,
        // leaves the parameter without a control.
        if (container == nullptr)
            continue;

        container->delegate = this;
        container->attach (pluginProcessor.parameters);
        container->separators = controlDesign.separators;
        auto* placed = container.get();
        containers[index] = std::move (container);

        for (auto* page : design->pages)
        {
            // Every page is asked to place the container. Each section that places it gives its
            // colour to this control and to the controls linked to it, so the last such section
            // decides.
            if (auto* section = page->placeContainer (index, placed))
            {
                design->controlDesigns[index].colour = section->colour;
                for (auto linkedIndex : design->controlDesigns[index].linkedParameters)
                    design->controlDesigns[linkedIndex].colour = section->colour;
            }
        }
    }

    // This runs last because link colours read the section colours recorded above.
    colourDropdownItems (dropdownIndices);
}

// A link's colour is its named parameter's control colour if the list knows that name, otherwise
// the design's theme colour of that name.
void Editor::colourDropdownItems (const std::vector<int>& dropdownIndices)
{
    auto& list = parameterListOf (pluginProcessor);

    for (auto index : dropdownIndices)
    {
        auto* parameter = list.getParameter (index);
        auto* container = getContainer (index);
        auto* combo = container != nullptr ? findComboBox (*container) : nullptr;
        if (parameter == nullptr || combo == nullptr)
            continue;

        std::vector<juce::Colour> colours;
        for (const auto& link : *parameter->links)
        {
            if (auto* named = list.findByID (link.name))
                colours.emplace_back (design->controlDesigns[named->index].colour);
            else
                colours.push_back (design->getThemeColour (link.name));
        }

        // The texts are copied because clear removes the items. They are added back with IDs 1, 2,
        // … because a combo box item ID cannot be 0.
        juce::StringArray itemTexts;
        for (int item = 0; item < combo->getNumItems(); ++item)
            itemTexts.add (combo->getItemText (item));

        combo->clear (juce::dontSendNotification);
        for (int item = 0; item < itemTexts.size(); ++item)
        {
            // Items beyond the links stay white: three items with two links leave the third one
            // white.
            const auto colour = (size_t) item < colours.size() ? colours[(size_t) item] : juce::Colours::white;
            combo->getRootMenu()->addColouredItem (item + 1, itemTexts[item], colour);
        }
    }
}

// Adds every page, and a page selector only when there are two or more pages. Only the selected
// page gets its sections now; pageSelected adds them to the other pages later.
void Editor::addPages()
{
    const auto numberOfPages = (int) design->pages.size();
    std::vector<std::string> names;

    for (auto* page : design->pages)
    {
        addAndMakeVisible (*page);
        names.push_back (page->name);
    }

    // A stored page that this design does not have shows the first page.
    const auto selected = juce::isPositiveAndBelow (pluginProcessor.currentPage, numberOfPages) ? pluginProcessor.currentPage : 0;

    if (numberOfPages > 1)
    {
        pageSelector->setPages (names, selected);
        addAndMakeVisible (*pageSelector);
    }

    for (int j = 0; j < numberOfPages; ++j)
    {
        auto* page = design->pages[(size_t) j];
        if (j == selected)
            for (auto* section : page->getSections())
                page->addAndMakeVisible (section);
        page->setVisible (j == selected);
    }
}

// With a design of 1000×600 on a display 1000 wide, w = min(1000, 800) = 800 and h = 480. The
// aspect ratio is w / h, which is the design's own ratio.
void Editor::setInitialSize()
{
    const auto designWidth = (float) design->designWidth;
    const auto designHeight = (float) design->designHeight;
    const auto displayWidth = getMainDisplayUserAreaWidth();

    auto w = designWidth;
    if (displayWidth.has_value())
        w = std::min (w, 0.8f * *displayWidth);
    const auto h = w * designHeight / designWidth;

    setResizeLimits ((int) (design->minimumScale * designWidth),
                     (int) (design->minimumScale * designHeight),
                     (int) (design->maximumScale * designWidth),
                     (int) (design->maximumScale * designHeight));
    getConstrainer()->setFixedAspectRatio (std::max (0.0, (double) (w / h)));

    // A stored size wins. In that case the metrics' reference is not set here.
    if (pluginProcessor.editorSizeStored)
    {
        setSize ((int) pluginProcessor.editorWidth, (int) pluginProcessor.editorHeight);
        return;
    }

    DesignMetrics::get().setReference (designWidth, designHeight, (int) design->pages.size(), pluginProcessor.usesMidi(), displayWidth);
    setSize ((int) w, (int) h);
    pluginProcessor.editorWidth = w;
    pluginProcessor.editorHeight = h;
    pluginProcessor.editorSizeStored = true;
}

// Registers for every entry's ID, then evaluates the rules again.
void Editor::startListening()
{
    if (listening)
        return;

    // Adding a listener for the display-only entry, which the tree does not hold, does nothing.
    for (auto* entry : parameterListOf (pluginProcessor).byIndex)
        if (entry != nullptr)
            pluginProcessor.parameters.addParameterListener (entry->parameterID, this);

    listening = true;

    // A change made on another thread before the listener was in place is read here.
    initialiseVisibilityRules();
}

void Editor::stopListening()
{
    if (! listening)
        return;

    // The tree calls its listeners under a lock that removal takes too: once this returns,
    // no parameterChanged is running or can start.
    for (auto* entry : parameterListOf (pluginProcessor).byIndex)
        if (entry != nullptr)
            pluginProcessor.parameters.removeParameterListener (entry->parameterID, this);

    listening = false;
}

// Listening stops first, so no parameterChanged can run during the teardown. The lists pointing
// into the design's sections, and the header taken from the design, are cleared before
// design.reset().
Editor::~Editor()
{
    stopListening();
    focusReleaser.reset();

    containers.clear();
    ruleGroups.clear();
    ownedRuleGroups.clear();
    switchRules.clear();
    ownedSwitchRules.clear();
    header = nullptr;
    design.reset();
    pageSelector.reset();
    controlEditor.reset();
    stopTimer();
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (editorBackground);
}

// The bands scale with height against the metrics' reference. With a reference height of 600 and a
// height of 480, the scale is 0.8 and a header height of 50 becomes 40. The pages start below the
// header and the selector band and stop above the bottom bar.
void Editor::resized()
{
    const auto width = getWidth();
    const auto height = (float) getHeight();
    auto& metrics = DesignMetrics::get();
    metrics.setCurrentHeight (height);

    const auto scale = height / metrics.referenceHeight;
    const auto headerH = scale * metrics.headerHeight;
    const auto selectorH = scale * metrics.pageSelectorHeight;
    const auto bottomH = scale * metrics.bottomBarHeight;

    if (header != nullptr)
        header->setBounds (0, 0, width, (int) headerH);

    if (design != nullptr)
        for (auto* page : design->pages)
            page->setBounds (0, (int) (selectorH + headerH), width, (int) (height - headerH - selectorH - bottomH));

    if (design != nullptr && design->pages.size() > 1)
        pageSelector->setBounds (0, (int) headerH, width, (int) selectorH);

    // The overlays also cover the page-selector band.
    const juce::Rectangle<int> overlayBounds (0, juce::roundToInt (headerH), width, juce::roundToInt (height - headerH - bottomH));
    if (controlEditor != nullptr)
        controlEditor->setBounds (overlayBounds);
    if (header != nullptr)
    {
        header->presetBrowser->setBounds (overlayBounds);
        header->overlaysManager->aboutOverlay->setBounds (overlayBounds);
    }

    if (constructed)
    {
        pluginProcessor.editorWidth = (float) width;
        pluginProcessor.editorHeight = height;
    }
}

// pageIndex is stored as given. An index that matches no page leaves every page hidden.
void Editor::pageSelected (int pageIndex)
{
    for (int j = 0; j < (int) design->pages.size(); ++j)
    {
        auto* page = design->pages[(size_t) j];
        if (j == pageIndex)
            for (auto* section : page->getSections())
                page->addAndMakeVisible (section);
        page->setVisible (j == pageIndex);
    }

    pluginProcessor.currentPage = pageIndex;
}

void Editor::showControlEditor (std::vector<ControlEditorEntry> entries)
{
    // Nothing is shown when no entry has a known host parameter.
    controlEditor->showEntries (entries, pluginProcessor.parameters);
}

UIContainer* Editor::getContainer (int parameterIndex) const
{
    const auto found = containers.find (parameterIndex);
    // Null for an index that got no container.
    return found != containers.end() ? found->second.get() : nullptr;
}

const ParameterBase* Editor::getParameterEntry (int parameterIndex) const noexcept
{
    const auto& entries = parameterListOf (pluginProcessor).byIndex;
    // Null for an index outside the list.
    return juce::isPositiveAndBelow (parameterIndex, (int) entries.size()) ? entries[(size_t) parameterIndex] : nullptr;
}
