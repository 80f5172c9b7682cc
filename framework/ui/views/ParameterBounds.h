#pragma once

#include <string>

class Parameter;

/** A parameter's plain range and ID, copied when a pad is built. */
struct ParameterBounds
{
    float minimum = 0.0f;
    float maximum = 1.0f;
    std::string parameterID;

    /** The parameter's bounds, or 0..1 with an empty ID for a null parameter. */
    static ParameterBounds from (const Parameter* parameter);
};
