// Renders the reverb's impulse response at its default settings (48 kHz, stereo,
// a unit impulse in both channels) into a 32-bit float WAV file and prints its path.

#include "OfflineKernelRenderer.h"
#include "TavrixReverbDSPKernel.h"
#include "WavWriter.h"

#include <cstdio>
#include <string>
#include <vector>

int main (int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "tavrix-impulse-response.wav";
    constexpr int sampleRate = 48000;
    constexpr double seconds = 5.0;

    TavrixReverbDSPKernel kernel;
    OfflineKernelRenderer renderer (kernel, sampleRate, 2);
    std::vector<float> left ((std::size_t) (sampleRate * seconds), 0.0f), right (left.size(), 0.0f);
    left[0] = right[0] = 1.0f;
    renderer.render (left, right, 512);

    std::string error;

    if (! writeStereoWav (path, left, right, sampleRate, error))
    {
        std::fprintf (stderr, "impulse response not written: %s\n", error.c_str());
        return 1;
    }

    std::printf ("%s\n", path.c_str());
    return 0;
}
