/*
 * Exercises BrowserListBoxModel and BrowserListBoxItem inside a juce::ListBox. It covers row
 * striping, pointer lookup, selection reports, icon and name layout at the 26-pixel reference row,
 * and star clicks. It also covers pass-through folder icons, reuse of row components, folder
 * emblems, and folder names for shared preset names. show wires the recording delegate and model
 * into the list before a test reads row components. EditorTest fixes the design metrics, so pixel
 * positions are stable.
 */
#include "BrowserTestSupport.h"
#include "browser/BrowserListBoxItem.h"
#include "browser/BrowserListBoxModel.h"

namespace
{
// Stores the model's callbacks in arrival order so tests can count and inspect them.
struct RecordingModelDelegate : public BrowserListBoxModelDelegate
{
    void rowSelected (BrowserListBoxModel*, PresetObject* item, int row) override { selections.push_back ({ item, row }); }
    void itemButtonClicked (PresetObject* item) override { clicked.push_back (item); }

    std::vector<std::pair<PresetObject*, int>> selections;
    std::vector<PresetObject*> clicked;
};

/** A list of 26-pixel rows (the reference size) over a model. */
class BrowserListTest : public EditorTest
{
protected:
    // The list needs bounds and visibility before updateContent so that row components exist. 200
    // pixels at 26 per row shows up to eight rows.
    void show (std::vector<PresetObject*> items)
    {
        model.delegate = &delegate;
        model.setItems (std::move (items));
        list.setModel (&model);
        list.setRowHeight (26);
        list.setBounds (0, 0, 300, 200);
        list.setVisible (true);
        list.updateContent();
    }

    BrowserListBoxItem& rowItem (int row)
    {
        // A null here means the row has no component on screen; the failed expectation names it.
        auto* item = dynamic_cast<BrowserListBoxItem*> (list.getComponentForRowNumber (row));
        EXPECT_NE (item, nullptr);
        return *item;
    }

    // Detaches the model before the members are destroyed, so the list does not refer to it during
    // teardown.
    ~BrowserListTest() override { list.setModel (nullptr); }

    PresetModelFixture presets;
    RecordingModelDelegate delegate;
    BrowserListBoxModel model;
    juce::ListBox list;
};
} // namespace

TEST_F (BrowserListTest, RowsAreZebraStripedInsetByOnePixelAndTheSelectedRowIsAccent)
{
    juce::Image image (juce::Image::ARGB, 100, 26, true);
    // Rows 0 and 1 alternate between two greys, and a selected row uses the accent. Pixels at
    // (1,1) and (98,24) are filled while the corners stay transparent, which shows the one-pixel
    // inset.
    for (auto [row, selected, expected] : { std::tuple { 0, false, 0xff252525u }, { 1, false, 0xff2d2d2du }, { 0, true, 0xff00b8f8u } })
    {
        // A fresh model and a cleared image per case keep one pass from showing through in the
        // next.
        BrowserListBoxModel stripes;
        stripes.setItems (presets.presetItems());
        image.clear (image.getBounds());
        juce::Graphics g (image);
        stripes.paintListBoxItem (row, g, 100, 26, selected);
        EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (expected)) << row;
        EXPECT_EQ (image.getPixelAt (98, 24), juce::Colour (expected)) << row;
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << row;
        EXPECT_EQ (image.getPixelAt (99, 25).getAlpha(), 0) << row;
    }
}

TEST_F (BrowserListTest, AnEmptyModelPaintsNothingAndFindsNothing)
{
    // With no items, painting row 0 leaves the image transparent, and both an unlisted pointer and
    // null give -1.
    BrowserListBoxModel empty;
    juce::Image image (juce::Image::ARGB, 50, 26, true);
    juce::Graphics g (image);
    empty.paintListBoxItem (0, g, 50, 26, true);

    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
    EXPECT_EQ (empty.getNumRows(), 0);
    EXPECT_EQ (empty.indexOf (presets.userPreset.get()), -1);
    EXPECT_EQ (empty.indexOf (nullptr), -1);
}

TEST_F (BrowserListTest, IndexOfFindsTheVeryPointer)
{
    show (presets.presetItems());
    // The user preset sits at index 2 of presetItems. The user directory is not in this list, so
    // the lookup goes by pointer and finds nothing.
    EXPECT_EQ (model.indexOf (presets.userPreset.get()), 2);
    EXPECT_EQ (model.indexOf (presets.user.get()), -1);
}

TEST_F (BrowserListTest, SelectingARowReportsItsItemAndClearingReportsNothing)
{
    show (presets.directoryItems());
    // Only the selection is reported: deselecting all rows calls rowSelected no further. Row 3 is
    // the factory folder.
    list.selectRow (3);
    list.deselectAllRows();

    ASSERT_EQ (delegate.selections.size(), 1u);
    EXPECT_EQ (delegate.selections[0].first, presets.factory.get());
    EXPECT_EQ (delegate.selections[0].second, 3);
}

TEST_F (BrowserListTest, AtReferenceRowHeightTheIconIsA24PixelSquareAndTheNameStartsAt30)
{
    show (presets.presetItems());
    auto& item = rowItem (0);
    // A 24-pixel square at (1,1) fills the 26-pixel row inside its one-pixel inset.
    EXPECT_EQ (item.button->getBounds(), juce::Rectangle<int> (1, 1, 24, 24));

    // The name's first glyph lies right of x 30, in white.
    const auto image = render (item);
    // Scans columns left to right, ignoring the icon up to x 25, and stops at the first column
    // holding a bright pixel. It should land between 30 and 35.
    int firstWhite = -1;
    for (int x = 0; x < image.getWidth() && firstWhite < 0; ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (x > 25 && image.getPixelAt (x, y).getBrightness() > 0.8f)
            {
                firstWhite = x;
                break;
            }
    EXPECT_GE (firstWhite, 30);
    EXPECT_LT (firstWhite, 36);
}

TEST_F (BrowserListTest, ClickingAStarMarksTheFavouriteOnceAndKeepsTheSelection)
{
    show (presets.presetItems());
    // Clearing after selecting row 0 leaves only selections caused by the star click.
    list.selectRow (0);
    delegate.selections.clear();

    auto& item = rowItem (2);
    const auto centre = list.getLocalPoint (item.button.get(), item.button->getLocalBounds().getCentre());
    // Confirms that a click at the star's centre reaches the button itself and not the row.
    ASSERT_EQ (list.getComponentAt (centre), item.button.get());

    item.button->triggerClick();
    // The click's effects are delivered through the message loop, so it is pumped before checking.
    pumpMessages();

    EXPECT_TRUE (presets.userPreset->favourite);
    EXPECT_TRUE (presets.userPreset->isListedIn ("FAVOURITES"));
    ASSERT_EQ (delegate.clicked.size(), 1u);
    EXPECT_EQ (delegate.clicked[0], presets.userPreset.get());
    EXPECT_TRUE (delegate.selections.empty());
    EXPECT_EQ (list.getSelectedRow(), 0);

    // The star is filled: its centre, empty before, is now white.
    const auto image = render (*item.button);
    // (12,12) is the centre of the 24-pixel star, where a filled star is white.
    EXPECT_GT (image.getPixelAt (12, 12).getBrightness(), 0.8f);
}

TEST_F (BrowserListTest, AFolderIconLetsTheClickThroughToTheRow)
{
    show (presets.directoryItems());
    auto& item = rowItem (3);
    // A folder icon is disabled, and a hit at its centre lands on an ancestor of the row, so the
    // list receives the click.
    const auto centre = list.getLocalPoint (item.button.get(), item.button->getLocalBounds().getCentre());
    auto* hit = list.getComponentAt (centre);

    EXPECT_NE (hit, item.button.get());
    EXPECT_NE (hit, &item);
    EXPECT_TRUE (hit->isParentOf (&item));
    EXPECT_FALSE (item.button->isEnabled());
}

TEST_F (BrowserListTest, AReusedRowFollowsItsNewItemAndItsFavouriteState)
{
    // Set before any row is built, so the reused row must show this preset's star as on.
    presets.factoryPreset->setFavourite (true);
    BrowserListBoxModel reuse;
    reuse.setItems ({ presets.user.get(), presets.factoryPreset.get(), presets.userPreset.get() });

    // With no existing component, a new one is made. Row 0 holds a directory, so its button is
    // disabled.
    auto* component = reuse.refreshComponentForRow (0, false, nullptr);
    auto* item = dynamic_cast<BrowserListBoxItem*> (component);
    ASSERT_NE (item, nullptr);
    EXPECT_FALSE (item->button->isEnabled());

    // Passing the old component returns the same object, rebound to the factory preset: enabled
    // and toggled on as a favourite.
    EXPECT_EQ (reuse.refreshComponentForRow (1, false, item), item);
    EXPECT_EQ (item->item, presets.factoryPreset.get());
    EXPECT_TRUE (item->button->isEnabled());
    EXPECT_TRUE (item->button->getToggleState());

    reuse.refreshComponentForRow (2, false, item);
    EXPECT_EQ (item->button->item, presets.userPreset.get());
    EXPECT_FALSE (item->button->getToggleState());

    // Row 7 is past the three items, so both the row and its button drop their item. The component
    // was never handed to a list, so the test deletes it.
    reuse.refreshComponentForRow (7, false, item);
    EXPECT_EQ (item->item, nullptr);
    EXPECT_EQ (item->button->item, nullptr);
    delete item;
}

TEST_F (BrowserListTest, FolderEmblemsFollowTheirType)
{
    juce::Image picture (juce::Image::ARGB, 4, 4, true);
    picture.clear (picture.getBounds(), juce::Colours::red);
    // The user folder carries a pack image, so its emblem is drawn from the picture and is red at
    // the centre.
    presets.user->packImage = picture;

    BrowserItemButton button;
    button.setBounds (0, 0, 24, 24);
    const auto sample = [&button] (PresetObject* item, int x, int y)
    {
        button.item = item;
        return render (button).getPixelAt (x, y);
    };

    // For ALL the centre stays empty, and FAVOURITES shows a filled star. The factory folder is an
    // outline with a visible bottom edge at y 18. An unmarked preset's star is hollow, and null
    // draws nothing.
    EXPECT_EQ (sample (presets.all.get(), 12, 12).getAlpha(), 0);
    EXPECT_EQ (sample (presets.user.get(), 12, 12), juce::Colours::red);
    EXPECT_GT (sample (presets.favourites.get(), 12, 12).getBrightness(), 0.8f); // filled star
    EXPECT_EQ (sample (presets.factory.get(), 12, 12).getAlpha(), 0); // folder outline only
    EXPECT_GT (sample (presets.factory.get(), 12, 18).getAlpha(), 0); // its bottom edge at 0.75 h
    EXPECT_EQ (sample (presets.userPreset.get(), 12, 12).getAlpha(), 0); // an unmarked star is hollow
    EXPECT_EQ (sample (nullptr, 12, 18).getAlpha(), 0);
}

TEST_F (BrowserListTest, PresetsOfOneNameFromDifferentFoldersNameTheirFolder)
{
    // A user preset named like the factory one, listed together (as under "ALL").
    std::unique_ptr<Preset> userHall (Preset::createUserPreset ("/tmp/none/Hall.rbprs", "HALL", presets.user.get(), {}));
    show ({ presets.defaultPreset.get(), presets.factoryPreset.get(), userHall.get(), presets.userPreset.get() });

    // Only the two HALL rows get their folder's name; the unique names have none.
    EXPECT_EQ (rowItem (1).folderName, "FACTORY");
    EXPECT_EQ (rowItem (2).folderName, "USER");
    EXPECT_EQ (rowItem (0).folderName, juce::String());
    EXPECT_EQ (rowItem (3).folderName, juce::String());

    // The folder's name is drawn at the right end of the row (the names are short); a row of its own has none.
    const auto drawsAtRight = [this] (int row)
    {
        const auto image = render (rowItem (row));
        for (int x = image.getWidth() / 2; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                    return true;
        return false;
    };
    EXPECT_TRUE (drawsAtRight (2));
    EXPECT_FALSE (drawsAtRight (3));

    // Once the name is no longer shared, the row shows the name alone.
    show ({ presets.factoryPreset.get(), presets.userPreset.get() });
    EXPECT_EQ (rowItem (0).folderName, juce::String());
    userHall.reset();
}
