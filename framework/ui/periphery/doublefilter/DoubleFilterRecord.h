#pragma once

#include <utility>
#include <vector>

class Parameter;
class ParameterBase;

/** The parameters of one filter of a filter pair; absent members are null. */
struct DoubleFilterRecord
{
    Parameter* frequency = nullptr;
    Parameter* level = nullptr;
    /** A second decibel parameter (a resonance). */
    Parameter* third = nullptr;
    /** The filter's on/off parameter. */
    Parameter* switchParameter = nullptr;
};

/**
    Sorts parameters into the records of filter A and filter B by unit: a
    toggle is the switch, a frequency the frequency, decibels the third when
    the ID contains "Res" and the level otherwise; other units and entries
    that are no Parameter are skipped. The first of each kind goes to A, a
    later one to B (the last wins). Pure; allocation-free.
*/
std::pair<DoubleFilterRecord, DoubleFilterRecord> sortDoubleFilterRecords (const std::vector<ParameterBase*>& parameters);
