#pragma once

class BrowserListBoxModel;
class PresetObject;

/** Told by a browser list about selections and icon clicks (implemented by the preset browser). */
class BrowserListBoxModelDelegate
{
public:
    virtual ~BrowserListBoxModelDelegate() = default;
    /** A row of the model became the selected row (never called for a cleared selection). */
    virtual void rowSelected (BrowserListBoxModel* model, PresetObject* item, int row) = 0;
    /** A preset's star was clicked; its favourite flag already follows the star. */
    virtual void itemButtonClicked (PresetObject* item) = 0;
};

/** Told by a list row when its icon was clicked (implemented by the list model). */
class BrowserListBoxItemDelegate
{
public:
    virtual ~BrowserListBoxItemDelegate() = default;
    virtual void itemButtonClicked (PresetObject* item) = 0;
};
