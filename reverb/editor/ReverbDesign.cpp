/*
 * Describes the reverb editor's layout and controls as plain data. Four Sections, each a list of
 * columns of cells keyed by parameter index, sit on one Page in relative widths 6, 13, 3 and 2 (of
 * 24). getControlDesigns maps the same indices to a label and a control kind. The sections are
 * built before the page because the page keeps only their raw pointers. The embedded SVG icon is
 * parsed once in the constructor and lent out by getAppIcon.
 */
#include "ReverbDesign.h"

#include "TavrixImages.h"
#include "layout/Page.h"
#include "layout/Section.h"

namespace
{
// The defaults give a cell one unit high, with no gap, spanning one width; the last member is
// value-initialised.
SectionCell cell (int parameterIndex, float heightUnits = 1.0f, float gapUnits = 0.0f, float widthSpan = 1.0f)
{
    return { parameterIndex, heightUnits, gapUnits, widthSpan, {} };
}

// The float nearest to 5/3: three of them add up to exactly 5 in float arithmetic.
constexpr float thirdOfFiveUnits = 1.6666666f;

// Reads the embedded bytes as UTF-8 text of the stated size and parses them; JUCE returns a null
// pointer when the text is not well-formed XML.
std::unique_ptr<juce::XmlElement> parseAppIcon()
{
    return juce::XmlDocument::parse (juce::String::fromUTF8 (TavrixImages::AppIcon_svg, TavrixImages::AppIcon_svgSize));
}

// Moves the label, the linked indices and the texts into the design; the two flags start false and
// the last member is value-initialised.
ControlDesign control (std::string label, int kind, std::vector<int> linked = {}, std::vector<std::string> texts = {})
{
    return { std::move (label), kind, std::move (linked), std::move (texts), { false, false }, {} };
}

// Control-type ids of the container builder.
namespace Kind
{
    constexpr int slider = 0;
    constexpr int knob = 2;
    constexpr int onOffButton = 4;
    constexpr int xyPad = 8;
    constexpr int filterPad = 11;
    constexpr int radioButtons = 13;
    constexpr int peakMeter = 14;
} // namespace Kind
} // namespace

ReverbDesign::ReverbDesign (int width, int height)
    : PluginDesign (width, height, 0.8f, 1.5f), appIconSvg (parseAppIcon())
{
    // The first column stacks the filter pad (index 3, widthSpan 3) over gain; predelay and filter
    // type each get a column of their own, one unit high after a one-unit gap.
    inputSection = std::make_unique<Section> (std::vector<SectionColumn> {
                                                  { { cell (3, 1.0f, 0.0f, 3.0f), cell (0) }, 1.0f },
                                                  { { cell (4, 1.0f, 1.0f) }, 1.0f },
                                                  { { cell (1, 1.0f, 1.0f) }, 1.0f },
                                              },
                                              "INPUT",
                                              0xff54bd61);

    // Every column totals five height units: three knobs of 5/3, the length slider at 5, HF damp
    // at 4 plus freeze at 1, and the transform pad at 5.
    reverbSection = std::make_unique<Section> (std::vector<SectionColumn> {
                                                   { { cell (5, thirdOfFiveUnits), cell (6, thirdOfFiveUnits), cell (7, thirdOfFiveUnits) }, 3.0f },
                                                   { { cell (8, 5.0f) }, 2.0f },
                                                   { { cell (9, 4.0f), cell (10) }, 2.0f },
                                                   { { cell (11, 5.0f) }, 6.0f },
                                               },
                                               "REVERB",
                                               0xff00b8f8);

    // Three one-unit knobs beside a three-unit meter keep both columns three units tall.
    duckerSection = std::make_unique<Section> (std::vector<SectionColumn> {
                                                   { { cell (13), cell (14), cell (15) }, 3.0f },
                                                   { { cell (16, 3.0f) }, 1.0f },
                                               },
                                               "DUCKER",
                                               0xffffa600);

    mixSection = std::make_unique<Section> (std::vector<SectionColumn> { { { cell (17) }, 1.0f } }, "MIX", 0xff808080);

    page = std::make_unique<Page> (std::vector<PageEntry> {
                                       { inputSection.get(), 6.0f, 0, 1.0f, 0 },
                                       { reverbSection.get(), 13.0f, 0, 1.0f, 0 },
                                       { duckerSection.get(), 3.0f, 0, 1.0f, 0 },
                                       { mixSection.get(), 2.0f, 0, 1.0f, 0 },
                                   },
                                   std::string());
}

// Defined here, where Page and Section are complete types, so the unique_ptr members can delete
// them.
ReverbDesign::~ReverbDesign() = default;

std::vector<Page*> ReverbDesign::getPages() { return { page.get() }; }

std::map<int, ControlDesign> ReverbDesign::getControlDesigns()
{
    // Indices 2 and 12 are the second axes of the filter pad and the XY pad: no control of their own.
    return {
        { 0, control ("Gain", Kind::slider) },
        { 1, control ("Filter Type", Kind::radioButtons, {}, { "lowshelf", "hipass" }) },
        { 3, control ("Filter", Kind::filterPad, { 2 }) },
        { 4, control ("Predelay", Kind::slider) },
        { 5, control ("Room Size", Kind::knob) },
        { 6, control ("Mod. Rate", Kind::knob) },
        { 7, control ("Mod. Amount", Kind::knob) },
        { 8, control ("Length", Kind::slider) },
        { 9, control ("HF Damp", Kind::slider) },
        { 10, control ("Freeze", Kind::onOffButton, {}, { "FREEZE", "FREEZE" }) },
        { 11, control ("Transform", Kind::xyPad, { 12 }) },
        { 13, control ("Threshold", Kind::knob) },
        { 14, control ("Attack", Kind::knob) },
        { 15, control ("Release", Kind::knob) },
        { 16, control ("", Kind::peakMeter) },
        { 17, control ("Dry/Wet", Kind::slider) },
    };
}

// Non-owning; the pointer stays valid as long as the design does.
juce::XmlElement* ReverbDesign::getAppIcon() const { return appIconSvg.get(); }
