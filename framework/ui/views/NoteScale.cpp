#include "views/NoteScale.h"

#include <cmath>

namespace NoteScale
{
float noteToFrequency (float note)
{
    if (! (note > -1500.0f)) // also a NaN note
        return 0.0f;

    if (note > 1499.0f)
        note = 1499.0f;

    return 8.175799f * std::exp (0.057762265f * note);
}
} // namespace NoteScale
