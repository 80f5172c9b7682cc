// Collects named pass/fail results and prints one line for each as it comes:
// "PASS: <name>" or "FAIL: <name>: <detail>".
#pragma once

#include <cstdio>
#include <string>

namespace WineHost
{
class CheckReport
{
public:
    bool expect (bool passed, const std::string& name, const std::string& detail = {})
    {
        if (passed)
            std::printf ("PASS: %s\n", name.c_str());
        else
            std::printf ("FAIL: %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
        std::fflush (stdout);
        (passed ? passedCount : failedCount)++;
        return passed;
    }

    int getFailedCount() const { return failedCount; }
    int getPassedCount() const { return passedCount; }

private:
    int passedCount = 0, failedCount = 0;
};
} // namespace WineHost
