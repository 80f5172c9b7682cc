#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

class UIContainer;

/**
    What the editor makes for one parameter: the builder's control kind with
    its caption, extra parameters, texts and numbers, or a ready-made
    container. A plain value record; designs fill a map of them by parameter
    index and the editor copies the section colour into `colour`.
*/
struct ControlDesign
{
    /** No control: kind -1, no container. */
    ControlDesign() = default;

    ControlDesign (std::string controlLabel,
                   int kind,
                   std::vector<int> linked,
                   std::vector<std::string> controlTexts,
                   std::vector<bool> separatorFlags,
                   std::vector<float> controlValues)
        : label (std::move (controlLabel)),
          controlKind (kind),
          linkedParameters (std::move (linked)),
          texts (std::move (controlTexts)),
          separators (std::move (separatorFlags)),
          values (std::move (controlValues))
    {
    }

    /** The control's name as the builder gets it (containers upper-case it). */
    std::string label;
    /** The builder's control-type id; -1 means no container. */
    int controlKind = -1;
    /** Further parameter indices the control edits, e.g. a pad's Y axis. */
    std::vector<int> linkedParameters;
    /** Button texts, glyph names or choice names for the builder. */
    std::vector<std::string> texts;
    /** [0] left and [1] right separator tick of the container. */
    std::vector<bool> separators { false, false };
    /** Numbers for the builder. */
    std::vector<float> values;
    /** ARGB colour of the section that hosts the parameter. */
    juce::uint32 colour = 0xff000000;
    /** A ready-made container used instead of the builder; not owned here. */
    UIContainer* customContainer = nullptr;
};
