#pragma once

#include "containers/UIContainer.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

/** The reverb's design metrics at its reference size (692 × 330, one page,
    no MIDI) for the life of a test; reset afterwards. */
class LayoutTest : public ::testing::Test
{
protected:
    LayoutTest()
    {
        DesignMetrics::get().reset();
        DesignMetrics::get().setReference (692.0f, 330.0f, 1, false, 865.0f);
        DesignMetrics::get().setCurrentHeight (330.0f);
    }

    ~LayoutTest() override { DesignMetrics::get().reset(); }

    /** Runs the message loop briefly, for asynchronous clicks and keys. */
    static void pumpMessages (int milliseconds = 30) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

    /** Paints the component and its children into an ARGB image. */
    static juce::Image render (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    /** Colours agree within a rounding step per channel. */
    static bool nearColour (juce::Colour actual, juce::Colour expected, int tolerance = 4)
    {
        const auto close = [tolerance] (int a, int b)
        { return std::abs (a - b) <= tolerance; };
        return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
               && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
    }
};

/** A container without a binding, for checking where a section puts it. */
struct StubContainer : public UIContainer
{
    explicit StubContainer (std::string name = "Stub") : UIContainer (std::move (name)) {}
    void attach (juce::AudioProcessorValueTreeState&) override {}
};
