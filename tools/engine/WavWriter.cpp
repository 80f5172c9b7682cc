/*
 * Writes two float channels as an interleaved 32-bit IEEE float WAV file. The file holds a RIFF
 * header, a format chunk, a fact chunk with the frame count and a data chunk. The helpers below
 * write every multi-byte field little-endian, whatever the machine's byte order.
 */
#include "WavWriter.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace
{
void put16 (std::ofstream& out, std::uint16_t value)
{
    // Low byte first, as RIFF fields are: 0x0102 goes out as 02 01.
    const char bytes[] = { (char) (value & 0xff), (char) (value >> 8) };
    out.write (bytes, 2);
}

void put32 (std::ofstream& out, std::uint32_t value)
{
    const char bytes[] = { (char) (value & 0xff), (char) ((value >> 8) & 0xff), (char) ((value >> 16) & 0xff), (char) (value >> 24) };
    out.write (bytes, 4);
}

void putFloat (std::ofstream& out, float value)
{
    std::uint32_t bits = 0;
    // Copies the float's bit pattern, so the sample is stored as its IEEE bits rather than
    // converted to an integer.
    std::memcpy (&bits, &value, sizeof (bits));
    put32 (out, bits);
}
} // namespace

bool writeStereoWav (const std::string& path,
                     const std::vector<float>& left,
                     const std::vector<float>& right,
                     int sampleRate,
                     std::string& error)
{
    if (left.size() != right.size())
    {
        error = "channels differ in length";
        return false;
    }

    constexpr std::uint16_t channels = 2, bitsPerSample = 32, floatFormat = 3;
    const auto frames = (std::uint32_t) left.size();
    const std::uint32_t dataBytes = frames * channels * (bitsPerSample / 8);

    std::ofstream out (path, std::ios::binary | std::ios::trunc);

    if (! out)
    {
        error = "cannot open " + path + " for writing";
        return false;
    }

    out.write ("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt header and 18-byte
    // body, the fact header and 4-byte body, then the data header and samples. For 1000 frames
    // that is 4 + 26 + 12 + 8008 = 8050.
    put32 (out, 4 + (8 + 18) + (8 + 4) + (8 + dataBytes));
    out.write ("WAVE", 4);

    out.write ("fmt ", 4);
    // The 18-byte fmt body is the 16 standard bytes plus the zero extension size written last, the
    // form that non-PCM formats such as float (tag 3) use.
    put32 (out, 18);
    put16 (out, floatFormat);
    put16 (out, channels);
    put32 (out, (std::uint32_t) sampleRate);
    // Byte rate: at 48000 Hz, 48000 * 2 * 4 = 384000 bytes per second. The block align written
    // next is 8 bytes per frame.
    put32 (out, (std::uint32_t) sampleRate * channels * (bitsPerSample / 8));
    put16 (out, channels * (bitsPerSample / 8));
    put16 (out, bitsPerSample);
    put16 (out, 0);

    out.write ("fact", 4);
    put32 (out, 4);
    put32 (out, frames);

    out.write ("data", 4);
    put32 (out, dataBytes);

    for (std::size_t i = 0; i < left.size(); ++i)
    {
        putFloat (out, left[i]);
        putFloat (out, right[i]);
    }

    // Closing flushes the buffered bytes, so the stream state checked next covers the last writes
    // too.
    out.close();

    if (! out)
    {
        error = "writing " + path + " failed";
        return false;
    }

    return true;
}
