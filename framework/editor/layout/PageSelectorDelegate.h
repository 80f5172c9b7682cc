#pragma once

/** The editor's side of the page selector. Message thread only. */
class PageSelectorDelegate
{
public:
    virtual ~PageSelectorDelegate() = default;
    /** Shows the page with this index (also when it is already shown). */
    virtual void pageSelected (int pageIndex) = 0;
};
