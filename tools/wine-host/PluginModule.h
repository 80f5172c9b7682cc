// Loads a VST3 module the way a Windows host does: LoadLibrary, InitDll,
// GetPluginFactory; unloading releases the factory, calls ExitDll and frees
// the library. Main thread only.
#pragma once

#include <pluginterfaces/base/ipluginbase.h>

#include <string>
#include <windows.h>

namespace WineHost
{
class PluginModule
{
public:
    explicit PluginModule (const std::wstring& path);
    ~PluginModule();

    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    // Empty when loading succeeded, otherwise what went wrong.
    const std::string& getError() const { return error; }
    Steinberg::IPluginFactory* getFactory() const { return factory; }

private:
    HMODULE library = nullptr;
    bool initialised = false;
    Steinberg::IPluginFactory* factory = nullptr;
    std::string error;
};
} // namespace WineHost
