#pragma once

#include "containers/ControlEditorEntry.h"

#include <vector>

/** The editor's side of a container: a right click asks it to open the
    control editor for the container's parameters. Message thread only. */
class UIContainerDelegate
{
public:
    virtual ~UIContainerDelegate() = default;
    virtual void showControlEditor (std::vector<ControlEditorEntry> entries) = 0;
};
