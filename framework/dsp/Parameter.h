#pragma once

#include "ParameterBase.h"
#include "ParameterSpec.h"
#include "ParameterValue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/** An automatable parameter: range, unit, default, flags and conversions.
    Built with its list and read-only afterwards, except `currentChoice`,
    which setParameter writes from whichever thread delivers a change.
    The constructor allocates; text formatting allocates too, so neither
    belongs on the audio thread. */
class Parameter : public ParameterBase
{
public:
    Parameter (int entryIndex, std::string identifier, const ParameterSpec& spec, float defaultParameterValue);
    ~Parameter() override;

    /** The text shown for a plain value, e.g. "250ms", "On", "400Hz".
        Throws std::out_of_range when a choice label or value lookup falls outside its vector. */
    virtual std::string valueToText (float value) const;

    /** The value with `decimals` digits; a range inside (-1, 1) gives 2 digits and drops the leading zero. */
    std::string formatNumber (float value, int decimals) const;

    bool hasFlag (int flag) const noexcept { return (flags & flag) != 0; }
    bool isChoice() const noexcept { return ! choiceValues.empty(); }

    float min;
    float max;
    float defaultValue;
    int unit;
    int flags;
    float skew;
    std::vector<float> choiceValues;
    std::vector<std::string> choiceLabels;
    std::atomic<float> currentChoice { 0.0f };
    std::shared_ptr<ParameterLinks> links;
    ConversionCallback fromNormalised;
    ConversionCallback toNormalised;
    std::function<std::string (float)> textFunction;
    TextCallback textCallback;
    std::unique_ptr<ParameterValue> runtimeValue;
};

/** A parameter whose value, taken to the nearest integer, picks a tempo-sync ratio;
    setParameter reports numerator / denominator of the picked pair to the kernel. */
class SyncRateParameter : public Parameter
{
public:
    struct Ratio
    {
        int numerator;
        int denominator;
    };

    SyncRateParameter (int entryIndex, std::string identifier, const ParameterSpec& spec, float defaultParameterValue, std::vector<Ratio> ratioTable)
        : Parameter (entryIndex, std::move (identifier), spec, defaultParameterValue), ratios (std::move (ratioTable))
    {
    }

    /** numerator / denominator of the pair at the value's nearest integer (clamped to the table). */
    float ratioAt (float value) const;

    std::vector<Ratio> ratios;
};
