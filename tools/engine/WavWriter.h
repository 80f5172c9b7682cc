#pragma once

#include <string>
#include <vector>

/** Writes a two-channel 32-bit float WAV file. Returns false (and writes an
    explanation into `error`) when the file cannot be written completely. */
bool writeStereoWav (const std::string& path,
                     const std::vector<float>& left,
                     const std::vector<float>& right,
                     int sampleRate,
                     std::string& error);
