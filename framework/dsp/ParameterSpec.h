#pragma once

#include <memory>
#include <string>
#include <vector>

class Parameter;

/** Converts `count` values in place between normalised (0..1) and plain values.
    Plain functions, callable from any thread; they never allocate. */
using ConversionCallback = void (*) (float min, float max, float* values, int count);

/** Optional text for a value taken to the nearest integer. */
using TextCallback = std::string (*) (int value);

/** Unit codes: they choose the text a value is shown with. */
namespace ParameterUnit
{
constexpr int plain = 0;
constexpr int integer = 1;
constexpr int toggle = 2;
constexpr int percent = 3;
constexpr int seconds = 4;
constexpr int milliseconds = 5;
constexpr int degrees = 6;
constexpr int rate = 7;
constexpr int frequency = 8;
constexpr int decibels = 10;
constexpr int plainOneDecimal = 13;
} // namespace ParameterUnit

/** Flag values, ORed together in a parameter's `flags`. */
namespace ParameterFlag
{
/** The value is stored directly, without a smoother. */
constexpr int noSmoothing = 2;
/** A frequency parameter ramps linearly in hertz instead of in notes. */
constexpr int linearFrequency = 4;
/** A rate parameter is shown in hertz instead of as a period. */
constexpr int rateInHertz = 16;
/** Marks the filter gain and frequency specs; nothing reads it. */
constexpr int filterControl = 128;
} // namespace ParameterFlag

/** A named link to another parameter, resolved when a kernel binds its list. */
struct ParameterLink
{
    std::string name;
    Parameter* parameter = nullptr;
};

using ParameterLinks = std::vector<ParameterLink>;

/** The description a Parameter is made from; copied into each parameter. */
struct ParameterSpec
{
    float min = 0.0f;
    float max = 1.0f;
    int unit = ParameterUnit::plain;
    int flags = 0;
    float skew = 1.0f;
    std::vector<float> choiceValues;
    std::vector<std::string> choiceLabels;
    std::shared_ptr<ParameterLinks> links;
    ConversionCallback fromNormalised = nullptr;
    ConversionCallback toNormalised = nullptr;
    TextCallback textCallback = nullptr;
};

/** ORs a set of flag values together. */
int combineParameterFlags (const std::vector<int>& flagValues);

/** A spec with the given range, unit, flags and conversion pair (null = linear). */
ParameterSpec makeParameterSpec (float min,
                                 float max,
                                 int unit,
                                 const std::vector<int>& flagValues = {},
                                 ConversionCallback fromNormalised = nullptr,
                                 ConversionCallback toNormalised = nullptr,
                                 float skew = 1.0f);
