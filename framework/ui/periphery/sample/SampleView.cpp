/*
 * Ties dragging, zooming and file drops to the sample window. A left press records the start point
 * and the current window geometry. Each drag point then goes through updateLayout, which sets the
 * window's bounds from the zoom step and gives every waveform the matching visible range. The
 * release hides the anchor and returns the pointer to its starting height. Cursor setters copy a
 * position into the strip and into the waveform markers, and flag the waveforms for a later
 * repaint. Dropped files are opened with the registered formats, and the reader goes to the load
 * listener.
 */
#include "periphery/sample/SampleView.h"

SampleView::SampleView (SampleControlViewDelegate* controlDelegate)
    : window (std::make_unique<SampleWindow> (controlDelegate))
{
    content = window.get();
    addAndMakeVisible (*window);
    // Registering the basic formats is what lets the drag checks, drops and wildcard list
    // recognise audio files.
    formatManager.registerBasicFormats();
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

SampleView::~SampleView() = default;

juce::String SampleView::getWildcardForAllFormats() const
{
    juce::StringArray patterns;

    for (int i = 0; i < formatManager.getNumKnownFormats(); ++i)
        for (const auto& extension : formatManager.getKnownFormat (i)->getFileExtensions())
            patterns.add ("*" + extension);

    return patterns.joinIntoString (",");
}

void SampleView::setWaveformMode (bool reversed)
{
    for (auto& waveform : window->waveforms)
    {
        waveform->reversed = reversed;
        // Reversing changes which sample positions are read, so the peaks are computed again
        // before the outline is rebuilt.
        waveform->computePeaks();
        waveform->pathDirty = true;
        waveform->needsRepaint = true;
    }
}

void SampleView::setFirstCursor (float position)
{
    auto& strip = *window->controlView;
    strip.cursors[0]->position = position;
    strip.resized();

    for (auto& waveform : window->waveforms)
    {
        waveform->firstMarker = position;
        waveform->needsRepaint = true;
    }
}

void SampleView::setSecondCursor (float position)
{
    auto& strip = *window->controlView;
    strip.cursors[1]->position = position;
    strip.resized();
    strip.repaint();

    for (auto& waveform : window->waveforms)
    {
        waveform->secondMarker = position;
        waveform->needsRepaint = true;
    }
}

void SampleView::setThirdCursor (float position)
{
    auto& strip = *window->controlView;
    strip.cursors[2]->position = position;
    strip.resized();
    strip.repaint();
}

void SampleView::showAnchorLine()
{
    window->controlView->showAnchor = true;
    window->controlView->repaint();
}

void SampleView::hideAnchorLine()
{
    window->controlView->showAnchor = false;
    window->controlView->repaint();
}

void SampleView::setVisibleRange (float start, float end, float anchorPosition)
{
    for (auto& waveform : window->waveforms)
    {
        waveform->visibleStart = start;
        waveform->visibleEnd = end;
        waveform->computePeaks();
        waveform->pathDirty = true;
        waveform->needsRepaint = true;
    }

    window->controlView->anchorPosition = anchorPosition;
    window->controlView->repaint();
}

void SampleView::updateLayout()
{
    const auto step = stepTowards (currentPoint);

    anchor = currentPoint;
    panOffset = step.panOffset;
    verticalOffset = 0.0f;
    widthFactor = step.widthFactor;
    heightFactor = 1.0f;

    const auto viewWidth = (float) getWidth();
    window->setBounds ((int) (viewWidth * panOffset), 0, (int) (viewWidth * widthFactor), getHeight());
    // The visible range inverts the window placement: view 400, panOffset -0.5 and widthFactor 2
    // put the window at x -200, 800 wide, showing 0.25..0.75 of the sample.
    setVisibleRange (-panOffset / widthFactor, (1.0f - panOffset) / widthFactor, step.anchorAlongContent);
}

juce::Point<float> SampleView::fractionOfView (const juce::MouseEvent& event) const
{
    // Dividing by at least 1 keeps a zero-sized view from dividing by zero.
    return { event.position.x / (float) juce::jmax (1, getWidth()), event.position.y / (float) juce::jmax (1, getHeight()) };
}

void SampleView::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    showAnchorLine();
    setMouseCursor (juce::MouseCursor::NoCursor);
    // The screen position is scaled by the desktop factor, so mouseUp can restore it in the same
    // units.
    dragStartScreenPosition = event.source.getScreenPosition() * juce::Desktop::getInstance().getGlobalScaleFactor();
    anchor = currentPoint = fractionOfView (event);

    const auto viewWidth = (float) juce::jmax (1, getWidth());
    // Reading pan and width from the window's current bounds lets a new drag carry on from the
    // present zoom.
    panOffset = (float) window->getX() / viewWidth;
    verticalOffset = 0.0f;
    widthFactor = (float) window->getWidth() / viewWidth;
    heightFactor = 1.0f;
    updateLayout();
}

void SampleView::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    currentPoint = fractionOfView (event);
    updateLayout();
}

void SampleView::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    hideAnchorLine();
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    const auto now = event.source.getScreenPosition() * scale;
    auto source = event.source;
    // Only y is reset: the pointer keeps its final x but goes back to the height where the drag
    // began, in unscaled screen units.
    source.setScreenPosition (juce::Point<float> (now.x, dragStartScreenPosition.y) / scale);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void SampleView::paint (juce::Graphics& g)
{
    if (dragOver)
        g.fillAll (juce::Colour (0xffeee2df).withAlpha ((juce::uint8) 0x0d));
}

void SampleView::resized()
{
    updateLayout();
}

bool SampleView::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (loadListener == nullptr || files.isEmpty())
        return false;

    // Only the first file is tested, and the reader is deleted on return.
    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (juce::File (files[0])));
    return reader != nullptr && loadListener->isInterestedInReader (reader.get());
}

void SampleView::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void SampleView::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void SampleView::filesDropped (const juce::StringArray& files, int, int)
{
    if (! files.isEmpty())
        loadFile (juce::File (files[0]));

    dragOver = false;
    repaint();
}

void SampleView::loadFile (const juce::File& file)
{
    if (loadListener == nullptr)
        return;

    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file));

    if (reader != nullptr)
        loadListener->audioFileLoaded (reader.get());
}
