#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/** Sets environment variables for its lifetime (std::nullopt unsets one) and restores their
    earlier values afterwards, last set first. Not thread-safe, like setenv: for tests that start
    no threads reading the environment meanwhile. */
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

    void set (const char* name, std::optional<std::string> value)
    {
        const auto* old = std::getenv (name);
        saved.emplace_back (name, old != nullptr ? std::optional<std::string> (old) : std::nullopt);
        apply (name, value);
    }

    ~ScopedEnvironment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            apply (it->first.c_str(), it->second);
    }

private:
    static void apply (const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
