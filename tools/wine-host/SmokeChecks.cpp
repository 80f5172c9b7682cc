/*
 * Runs headless checks on a plug-in factory and records each outcome in a CheckReport. It checks
 * the factory vendor and effect class name, the expected parameter set, stereo processing of a
 * test signal, and a save-and-restore round trip of the component state. One host application and
 * one component handler serve every instance. The first instance is destroyed before the state
 * check builds two more, and if that first instance fails to initialise, the run ends without
 * checking state.
 */
#include "SmokeChecks.h"

#include "PluginInstance.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace Steinberg;

namespace WineHost
{
namespace
{
    // The plug-in's automatable parameters, addressed by their string IDs.
    const char* const parameterIds[] = { "InputGain", "InputFilterType", "InputFilterGain", "InputFilterFrequency", "PreDelay", "RoomSize", "SizeModulationRate", "SizeModulationAmount", "ReverbTime", "HFDamp", "Freeze", "FreqShifterFrequency", "FreqShifterDryWet", "DuckingThreshold", "DuckingAttack", "DuckingRelease", "EffectDryWet" };
    // Display-only value: shown by the editor, never automated by a host.
    const char* const displayOnlyId = "DuckerMeter";

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // The VST3 parameter ID that a JUCE plug-in derives from a string ID: the
    // 31-based string hash with the sign bit cleared.
    Vst::ParamID vst3IdFor (const char* id)
    {
        // For example, "ab" hashes to 31*97+98 = 3105, which is already below the sign bit, so its
        // ID is 3105.
        uint32 hash = 0;
        for (; *id != 0; ++id)
            hash = 31u * hash + (uint32) (unsigned char) *id;
        return hash & 0x7fffffffu;
    }

    std::map<Vst::ParamID, Vst::ParameterInfo> parametersById (const PluginInstance& instance)
    {
        std::map<Vst::ParamID, Vst::ParameterInfo> result;
        // Keyed by ID so lookups ignore parameter order; if an ID is duplicated, the later entry
        // wins.
        for (auto& info : instance.getParameters())
            result[info.id] = info;
        return result;
    }

    struct StereoSignal
    {
        std::vector<float> left, right;
        float* channels[2];

        // left and right are declared before channels, so both are built before their data
        // pointers are taken. Samples start at zero, so a signal that is never filled is silence.
        explicit StereoSignal (int numSamples)
            : left ((size_t) numSamples), right ((size_t) numSamples), channels { left.data(), right.data() }
        {
        }

        // channels points into this object's own vectors.
        StereoSignal (const StereoSignal&) = delete;
        StereoSignal& operator= (const StereoSignal&) = delete;
    };

    void checkIdentity (IPluginFactory& factory, const ExpectedPlugin& expected, CheckReport& report)
    {
        PFactoryInfo factoryInfo {};
        factory.getFactoryInfo (&factoryInfo);
        report.expect (expected.vendor == factoryInfo.vendor, "factory vendor is \"" + expected.vendor + "\"", std::string ("got \"") + factoryInfo.vendor + "\"");

        std::string effectName;
        // Scans every class and keeps the name of the last audio effect class. If there is none,
        // the name is empty and the check fails.
        for (int32 i = 0; i < factory.countClasses(); ++i)
        {
            PClassInfo info {};
            if (factory.getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                effectName = info.name;
        }
        report.expect (effectName == expected.name, "audio effect class is \"" + expected.name + "\"", "got \"" + effectName + "\"");
    }

    void checkParameters (const PluginInstance& instance, CheckReport& report)
    {
        auto parameters = parametersById (instance);
        std::string missing;
        for (auto* id : parameterIds)
            if (parameters.count (vst3IdFor (id)) == 0)
                missing += std::string (missing.empty() ? "" : ", ") + id;

        // missing joins the absent string IDs with commas, for example "PreDelay, Freeze".
        report.expect (missing.empty(), "the 17 parameters appear by ID", "missing " + missing);
        report.expect (parameters.count (vst3IdFor (displayOnlyId)) == 0,
                       std::string ("display-only \"") + displayOnlyId + "\" is not a host parameter");
    }

    void checkAudio (PluginInstance& instance, CheckReport& report)
    {
        if (! report.expect (instance.prepare (sampleRate, blockSize), "stereo 48 kHz processing prepares"))
            return;

        // 48 blocks of 512 samples make 24,576 samples, or 0.512 s at 48 kHz.
        constexpr int numBlocks = 48;
        StereoSignal input (blockSize), output (blockSize);
        bool processed = true, finite = true;
        double difference = 0.0, energy[2] = {};
        const double twoPi = 6.283185307179586;

        for (int block = 0; block < numBlocks && processed; ++block)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                // Time keeps counting across blocks, so both sines stay continuous at block
                // boundaries.
                double t = (block * blockSize + i) / sampleRate;
                input.left[(size_t) i] = (float) (0.5 * std::sin (twoPi * 440.0 * t));
                // The 660 Hz tone on the right channel plays for four blocks (2048 samples) and is
                // silent for the next four, repeating.
                input.right[(size_t) i] = (float) (0.5 * std::sin (twoPi * 660.0 * t) * (block % 8 < 4 ? 1.0 : 0.0));
            }
            // Compared against a copy, in case the plug-in writes to its inputs.
            const std::vector<float> sent[2] = { input.left, input.right };
            // No input parameter changes are sent, and the loop stops after the first block that
            // fails.
            processed = instance.process (input.channels, output.channels, blockSize, nullptr);

            for (int c = 0; c < 2; ++c)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    float in = sent[c][(size_t) i], out = output.channels[c][i];
                    finite = finite && std::isfinite (out);
                    // difference holds the largest absolute sample difference over the whole run,
                    // so output equal to the input within 1e-3 fails the last check.
                    difference = std::fmax (difference, std::fabs ((double) out - in));
                    energy[c] += (double) out * out;
                }
            }
        }

        report.expect (processed, "stereo blocks process");
        report.expect (finite, "output is finite");
        report.expect (energy[0] > 0.0 && energy[1] > 0.0, "both output channels carry signal");
        report.expect (difference > 1.0e-3, "output differs from the input", "largest difference " + std::to_string (difference));
    }

    void checkState (IPluginFactory& factory, HostApplication& host, ComponentHandler& handler, CheckReport& report)
    {
        PluginInstance edited (factory, host, handler);
        auto defaults = parametersById (edited);

        // Moves two continuous parameters well away from their defaults.
        ParameterChanges changes;
        std::map<Vst::ParamID, double> targets;
        for (auto* id : { "ReverbTime", "EffectDryWet" })
        {
            auto found = defaults.find (vst3IdFor (id));
            // A parameter the plug-in lacks is skipped. If both are missing, targets stays empty
            // and the later check fails.
            if (found == defaults.end())
                continue;
            // The target lies at least 0.35 from the default: a default of 0.3 gives 0.85, and a
            // default of 0.6 gives 0.15.
            double target = found->second.defaultNormalizedValue < 0.5 ? 0.85 : 0.15;
            int32 index = 0;
            // A point at sample offset 0 applies the value from the first sample; index serves as
            // the out-parameter of both calls.
            if (auto* queue = changes.addParameterData (found->first, index))
                queue->addPoint (0, target, index);
            targets[found->first] = target;
        }

        StereoSignal input (blockSize), output (blockSize);
        // One block of silence carries the changes into the processor. The state is saved even if
        // this fails, but the check below then fails.
        bool processed = edited.prepare (sampleRate, blockSize)
                         && edited.process (input.channels, output.channels, blockSize, &changes);
        auto state = edited.saveState();
        if (! report.expect (processed && ! state.empty(), "state saves", "empty state blob"))
            return;

        // Reading the saved blob back into the controller gives the values that were saved.
        edited.restoreState (state);
        auto& savedController = edited.getController();
        std::string notApplied;
        for (auto& [id, target] : targets)
            if (std::fabs (savedController.getParamNormalized (id) - target) > 0.05)
                notApplied += std::to_string (id) + " ";
        report.expect (! targets.empty() && notApplied.empty(), "parameter changes reach the saved state", "not applied: " + notApplied);

        PluginInstance restored (factory, host, handler);
        bool loaded = restored.restoreState (state);
        std::string mismatched;
        // Only IDs listed by the edited instance are compared, each within 1e-6, and mismatches
        // are reported by title.
        for (auto& [id, info] : defaults)
        {
            auto saved = savedController.getParamNormalized (id);
            auto now = restored.getController().getParamNormalized (id);
            if (std::fabs (saved - now) > 1.0e-6)
                mismatched += toUtf8 (info.title) + " ";
        }
        report.expect (loaded && mismatched.empty(), "state restores into a new instance", loaded ? "differs: " + mismatched : "setState failed");
    }
} // namespace

void runHeadlessChecks (IPluginFactory& factory, const ExpectedPlugin& expected, CheckReport& report)
{
    // Both objects outlive every PluginInstance created below, because each instance keeps
    // pointers to them until it is destroyed.
    HostApplication host;
    ComponentHandler handler;

    checkIdentity (factory, expected, report);
    {
        PluginInstance instance (factory, host, handler);
        if (! report.expect (instance.getError().empty(), "component and controller initialise and connect", instance.getError()))
            return;
        checkParameters (instance, report);
        checkAudio (instance, report);
    }
    checkState (factory, host, handler, report);
}
} // namespace WineHost
