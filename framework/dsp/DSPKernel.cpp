/*
 * Holds the kernel's shared parameter plumbing. bindParameterList sizes per-index output and
 * modulation slots and resolves each parameter's links by ID. setParameter converts a host value
 * to the internal scale and hands it to the parameter's smoother, or stores it directly when there
 * is none. randomiseParameters draws values for the host. process only consumes a pending reset
 * request. applyParameterDefaults pushes every default through setParameter once and settles the
 * smoothers.
 */
#include "DSPKernel.h"

#include "RandomGenerator.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Frees everything bindParameterList allocated, and the bound list itself, so the kernel owns the
// list it was given.
DSPKernel::~DSPKernel()
{
    for (auto* values : outputValues)
        delete[] values;

    for (auto* flag : modulationFlags)
        delete flag;

    delete parameterList;
}

// By default the proposed value passes through unchanged. An override can look at the values
// already chosen, keyed by index.
float DSPKernel::randomParameterValue (std::map<int, float>, int, float proposed) { return proposed; }

std::string DSPKernel::mapParameterName (std::string name) { return name; }

void DSPKernel::process (std::uint64_t, std::uint64_t, int)
{
    // The locked exchange only when a reset is asked for.
    if (resetRequested.load (std::memory_order_acquire) && resetRequested.exchange (false, std::memory_order_acq_rel))
        reset();
}

void DSPKernel::setParameter (int index, float value, std::uint64_t ramp)
{
    // Calls on an unbound kernel, or for an index the list does not know, are ignored.
    auto* parameter = parameterList != nullptr ? parameterList->getParameter (index) : nullptr;

    if (parameter == nullptr)
        return;

    // skew scales the value and both range ends, so the clamp works on the scaled value. For
    // example, skew 0.01, range 0..100 and value 50 store 0.5.
    const float k = parameter->skew;
    auto& runtime = *parameter->runtimeValue;
    auto* smoother = runtime.smoother.get();

    // Unsmoothed parameters jump at once (ramp length 0). They are the only ones reported through
    // parameterValueChanged.
    if (parameter->hasFlag (ParameterFlag::noSmoothing))
    {
        const float x = clampValue (value * k, parameter->min * k, parameter->max * k);

        if (smoother != nullptr)
            smoother->setTarget (x, 0, runtime.roundToInt);
        else
            runtime.plainValue.store (x, std::memory_order_relaxed);

        // Sync-rate parameters report the ratio at the clamped, scaled position instead of the raw
        // value.
        if (auto* syncRate = dynamic_cast<SyncRateParameter*> (parameter))
            parameterValueChanged (index, syncRate->ratioAt (x));
        else
            parameterValueChanged (index, value);

        return;
    }

    // The caller's ramp can only lengthen the kernel's standard ramp, never shorten it.
    const std::uint64_t length = std::max (ramp, rampSamples.load (std::memory_order_relaxed));

    if (! parameter->isChoice())
    {
        float x;

        // Frequencies without linearFrequency are smoothed in the frequencyToNote domain, with min
        // and max converted the same way. No skew is applied to them.
        if (parameter->unit == ParameterUnit::frequency && ! parameter->hasFlag (ParameterFlag::linearFrequency))
            x = clampValue (frequencyToNote (value), frequencyToNote (parameter->min), frequencyToNote (parameter->max));
        else
            x = clampValue (value * k, parameter->min * k, parameter->max * k);

        if (smoother != nullptr)
            smoother->setTarget (x, length, runtime.roundToInt);
        else
            runtime.plainValue.store (x, std::memory_order_relaxed);

        return;
    }

    // Choice parameters keep the raw position, clamped to 0..max, in currentChoice. The smoother
    // gets the mapped choice value instead.
    parameter->currentChoice.store (clampValue (value, 0.0f, parameter->max), std::memory_order_relaxed);
    const long last = (long) parameter->max;
    // Rounds to the nearest position inside 0..max. For example, 2.6 with max 3 picks position 3.
    const long position = std::max (0L, std::min (last, std::lround (value)));
    // Never read past the choice vector, whatever the range says.
    const auto choiceIndex = std::min ((std::size_t) position, parameter->choiceValues.size() - 1);
    const float choice = parameter->choiceValues[choiceIndex];

    if (smoother != nullptr)
        smoother->setTarget (choice, length, runtime.roundToInt);
    else
        runtime.plainValue.store (choice, std::memory_order_relaxed);
}

void DSPKernel::bindParameterList (ParameterList* list)
{
    // Binding happens at most once. Later calls and null lists are ignored, because
    // parameterListBound is set only at the end.
    if (parameterListBound || list == nullptr)
        return;

    parameterList = list;
    const auto slots = list->byIndex.size();
    // One slot per list index, including indexes where byIndex holds null.
    outputValues.assign (slots, nullptr);
    modulationFlags.assign (slots, nullptr);

    for (std::size_t i = 0; i < slots; ++i)
    {
        const auto* entry = list->byIndex[i];

        if (entry != nullptr && entry->outputValueCount > 0)
            outputValues[i] = new float[(std::size_t) entry->outputValueCount]();

        // Every index gets a flag, null entries included.
        modulationFlags[i] = new bool (false);
    }

    for (auto* parameter : list->ordered)
    {
        if (parameter->links == nullptr)
            continue;

        for (auto& link : *parameter->links)
        {
            // Link names go through mapParameterName first. The first parameter with a matching ID
            // wins, and a link with no match keeps its previous target.
            const auto wanted = mapParameterName (link.name);

            for (auto* candidate : list->ordered)
            {
                if (candidate->parameterID == wanted)
                {
                    link.parameter = candidate;
                    break;
                }
            }
        }
    }

    parameterListBound = true;
}

std::vector<std::pair<Parameter*, float>> DSPKernel::randomiseParameters()
{
    // Raised before anything is drawn, and even without a list, so the next process call clears
    // state whatever the caller does with the result.
    resetRequested = true;
    std::vector<std::pair<Parameter*, float>> result;

    if (parameterList == nullptr)
        return result;

    std::map<int, float> chosen;
    const auto excluded = parameterList->getRandomiseExclusions();

    for (auto* parameter : parameterList->ordered)
    {
        // Parameters the list excludes keep their values and are left out of the result.
        if (std::find (excluded.begin(), excluded.end(), (std::int64_t) parameter->index) != excluded.end())
            continue;

        float r;

        if (parameter->unit == ParameterUnit::toggle)
        {
            // Toggles: residues 501-999 of each thousand give on, and 0-500 give off.
            r = RandomGenerator::next() % 1000 > 500 ? 1.0f : 0.0f;
        }
        else
        {
            float u = randomUnit();

            // With a curve, the uniform draw is mapped through the parameter's own curve.
            // Otherwise it is spread linearly, e.g. u = 0.25 on -12..12 gives -6.
            if (parameter->fromNormalised != nullptr)
            {
                parameter->fromNormalised (parameter->min, parameter->max, &u, 1);
                r = u;
            }
            else
            {
                r = parameter->min + (parameter->max - parameter->min) * u;
            }
        }

        // Integer units round after mapping, e.g. -6.4 becomes -6.
        if (parameter->unit == ParameterUnit::integer)
            r = std::round (r);

        // The override sees every value chosen earlier in list order. Its answer is what gets
        // recorded and returned.
        r = randomParameterValue (chosen, parameter->index, r);
        chosen[parameter->index] = r;
        result.emplace_back (parameter, r);
    }

    return result;
}

void DSPKernel::applyParameterDefaults()
{
    // Runs once per kernel, and only after a list is bound.
    if (defaultsApplied || parameterList == nullptr)
        return;

    for (auto* parameter : parameterList->ordered)
    {
        // Each default goes through setParameter, so it is scaled and clamped like a host value.
        // The snap then cancels the ramp this starts.
        setParameter (parameter->index, parameter->defaultValue, rampSamples.load());

        if (auto* smoother = parameter->runtimeValue->smoother.get())
            smoother->snapToRawValue();
    }

    defaultsApplied = true;
}
