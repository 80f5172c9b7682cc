#pragma once

#include "periphery/sample/SampleWindow.h"
#include "periphery/sample/ZoomAndPanView.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** Receives the audio files dropped on a sample view. Message thread. */
class SampleLoadListener
{
public:
    virtual ~SampleLoadListener() = default;
    /** Whether a dragged file is wanted; the reader belongs to the view and is gone after the call. */
    virtual bool isInterestedInReader (juce::AudioFormatReader* reader) = 0;
    /** A dropped file; the reader belongs to the view and is deleted after the call, so copy what is needed. */
    virtual void audioFileLoaded (juce::AudioFormatReader* reader) = 0;
};

/**
    A zoomable, pannable strip holding the SampleWindow. A left drag zooms
    (vertical) and pans (horizontal) around the point where it started, with
    the pointer hidden; other buttons pass to the container. Audio files
    dragged over it are offered to the load listener. Message thread only.
*/
class SampleView : public ZoomAndPanView,
                   public juce::FileDragAndDropTarget
{
public:
    explicit SampleView (SampleControlViewDelegate* controlDelegate);
    ~SampleView() override;

    virtual void showAnchorLine();
    virtual void hideAnchorLine();
    /** Shows the part start..end (fractions of the sample) and puts the anchor line at `anchorPosition`. */
    virtual void setVisibleRange (float start, float end, float anchorPosition);

    /** "*.ext" patterns of every registered format, comma-separated. */
    juce::String getWildcardForAllFormats() const;

    void setWaveformMode (bool reversed);
    void setFirstCursor (float position);
    void setSecondCursor (float position);
    void setThirdCursor (float position);

    /** Lays the window out from the zoom state and shows its visible range. */
    void updateLayout();
    /** Hands a reader for the file to the load listener (nothing without one or for an unreadable file). */
    void loadFile (const juce::File& file);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    SampleLoadListener* loadListener = nullptr;
    std::unique_ptr<SampleWindow> window;
    juce::AudioFormatManager formatManager;
    bool dragOver = false;
    bool resetPending = false;

private:
    juce::Point<float> fractionOfView (const juce::MouseEvent& event) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleView)
};
