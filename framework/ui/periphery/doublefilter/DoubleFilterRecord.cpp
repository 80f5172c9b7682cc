/*
 * Splits a flat parameter list into two filter records by unit, filling filter A first and filter
 * B with later ones.
 */
#include "periphery/doublefilter/DoubleFilterRecord.h"

#include "Parameter.h"

std::pair<DoubleFilterRecord, DoubleFilterRecord> sortDoubleFilterRecords (const std::vector<ParameterBase*>& parameters)
{
    DoubleFilterRecord a, b;

    const auto file = [&a, &b] (Parameter* DoubleFilterRecord::*slot, Parameter* p)
    {
        // The first of a kind fills A and every later one overwrites B, so with three frequency
        // parameters A gets the first and B the third.
        if (a.*slot == nullptr)
            a.*slot = p;
        else
            b.*slot = p;
    };

    for (auto* entry : parameters)
    {
        auto* p = dynamic_cast<Parameter*> (entry);

        if (p == nullptr)
            continue;

        if (p->unit == ParameterUnit::toggle)
            file (&DoubleFilterRecord::switchParameter, p);
        else if (p->unit == ParameterUnit::frequency)
            file (&DoubleFilterRecord::frequency, p);
        else if (p->unit == ParameterUnit::decibels)
            file (p->parameterID.find ("Res") != std::string::npos ? &DoubleFilterRecord::third : &DoubleFilterRecord::level, p);
    }

    return { a, b };
}
