// A small Windows VST3 host for smoke tests under Wine: loads one plug-in
// bundle's DLL, runs the checks and prints one PASS or FAIL line per check.
//
//   wine-host.exe <plug-in DLL> [--editor [--screenshot <file.bmp>]]
//
// Without --editor it checks identity, parameters, audio and state and needs
// no display; with --editor it opens the plug-in's editor in a window.
// Exit code: 0 when every check passed, 1 when one failed, 2 on bad usage.
#include "PluginModule.h"
#include "SmokeChecks.h"

#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

int main()
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW (GetCommandLineW(), &argc);
    std::vector<std::wstring> args (argv + 1, argv + argc);
    LocalFree (argv);

    std::wstring pluginPath, screenshotPath;
    bool editor = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == L"--editor")
            editor = true;
        else if (args[i] == L"--screenshot" && i + 1 < args.size())
            screenshotPath = args[++i];
        else
            pluginPath = args[i];
    }
    if (pluginPath.empty())
    {
        std::fprintf (stderr, "usage: wine-host.exe <plug-in DLL> [--editor [--screenshot <file.bmp>]]\n");
        return 2;
    }

    WineHost::CheckReport report;
    {
        WineHost::PluginModule module (pluginPath);
        if (report.expect (module.getError().empty(), "the module loads and returns its factory", module.getError()))
        {
            if (editor)
                WineHost::runEditorChecks (*module.getFactory(), screenshotPath, report);
            else
                WineHost::runHeadlessChecks (*module.getFactory(), { "TAVRIX Reverb", "TAVRIX" }, report);
        }
    }
    return report.getFailedCount() == 0 ? 0 : 1;
}
