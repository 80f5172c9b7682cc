// The checks a Windows host's first contact with the plug-in goes through:
// identity, parameters, audio and state (runHeadlessChecks), and the editor
// in a real window (runEditorChecks, needs a display). Main thread only.
#pragma once

#include "CheckReport.h"
#include "HostObjects.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <string>

namespace WineHost
{
struct ExpectedPlugin
{
    std::string name, vendor;
};

void runHeadlessChecks (Steinberg::IPluginFactory& factory, const ExpectedPlugin& expected, CheckReport& report);

// Saves a screenshot of the editor as a BMP file when screenshotPath is not empty.
void runEditorChecks (Steinberg::IPluginFactory& factory, const std::wstring& screenshotPath, CheckReport& report);
} // namespace WineHost
