#pragma once

/** JUCE installs forgiving X error handlers only in standalone apps; without one, Xlib's
    default handler ends the process on the first harmless error (an unknown atom under
    Xvfb). Tests that put windows on the desktop call this once before the first window.
    A no-op on other platforms. */
void installForgivingXErrorHandler();
