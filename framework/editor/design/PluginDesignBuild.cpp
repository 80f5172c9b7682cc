#include "design/PluginDesign.h"
#include "header/PluginHeader.h"

namespace
{
void deleteHeader (PluginHeader* header) { delete header; }
} // namespace

// Kept apart from the design's defaults: only this step needs the header's
// full type (and with it the overlays and the preset browser).
void PluginDesign::build (const std::string& applicationName)
{
    pages = getPages();
    controlDesigns = getControlDesigns();

    // The old header goes only after the new one exists, so a throwing
    // constructor leaves the design with a working header.
    std::unique_ptr<PluginHeader, void (*) (PluginHeader*)> newHeader (
        new PluginHeader (getAppIcon(), getHeaderImage(), getAboutImage(), getPresetCategories(), showsPresetPackInfo(), applicationName),
        &deleteHeader);
    header = std::move (newHeader);
}
