/*
 * Copies a parameter's range and ID, or the 0..1 defaults for null.
 */
#include "views/ParameterBounds.h"

#include "Parameter.h"

ParameterBounds ParameterBounds::from (const Parameter* parameter)
{
    if (parameter == nullptr)
        return {};

    return { parameter->min, parameter->max, parameter->parameterID };
}
