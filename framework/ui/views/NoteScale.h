#pragma once

/** The note scale of the frequency axes drawn by the views (the engine's
    frequencyToNote is the forward direction). Pure, allocation-free. */
namespace NoteScale
{
/** 8.175799 × exp (0.057762265 × note); 0 at or below note -1500, and notes
    above 1499 count as 1499, so the result is always finite. */
float noteToFrequency (float note);
} // namespace NoteScale
