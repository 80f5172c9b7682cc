/*
 * Loads a plug-in DLL, resolves its InitDll and GetPluginFactory exports, runs InitDll and keeps
 * the returned factory. Any failing step records a message in error and stops. Teardown releases
 * the factory while the module's code is still loaded, and only then calls ExitDll and frees the
 * library.
 */
#include "PluginModule.h"

namespace WineHost
{
namespace
{
    using InitDllFunction = bool (*)();
    using ExitDllFunction = bool (*)();
    using GetFactoryFunction = Steinberg::IPluginFactory*(PLUGIN_API*) ();

    template <typename Function>
    Function lookUp (HMODULE library, const char* name)
    {
        return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (library, name)));
    }
} // namespace

PluginModule::PluginModule (const std::wstring& path)
{
    library = LoadLibraryW (path.c_str());
    if (library == nullptr)
    {
        error = "LoadLibrary failed with error " + std::to_string (GetLastError());
        return;
    }

    auto initDll = lookUp<InitDllFunction> (library, "InitDll");
    auto getFactory = lookUp<GetFactoryFunction> (library, "GetPluginFactory");
    if (initDll == nullptr || getFactory == nullptr)
    {
        error = "InitDll or GetPluginFactory is not exported";
        return;
    }

    initialised = initDll();
    if (! initialised)
    {
        error = "InitDll returned false";
        return;
    }

    factory = getFactory();
    if (factory == nullptr)
        error = "GetPluginFactory returned null";
}

PluginModule::~PluginModule()
{
    if (factory != nullptr)
        factory->release();

    // ExitDll runs only when InitDll reported success. The export is optional: a module without it
    // is simply freed.
    if (initialised)
        if (auto exitDll = lookUp<ExitDllFunction> (library, "ExitDll"))
            exitDll();

    if (library != nullptr)
        FreeLibrary (library);
}
} // namespace WineHost
