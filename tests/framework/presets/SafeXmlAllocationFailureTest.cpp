// Its own executable: it replaces the global operator new to make the Nth
// allocation of one call throw, which must not reach the other tests.
#include "SafeXml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

namespace
{
/** Allocations left before the one that throws; negative while disarmed. */
thread_local long allocationsBeforeFailure = -1;

void* allocate (std::size_t size)
{
    if (allocationsBeforeFailure == 0)
    {
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }

    if (allocationsBeforeFailure > 0)
        --allocationsBeforeFailure;

    if (auto* memory = std::malloc (size > 0 ? size : 1))
        return memory;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

TEST (SafeXml, AnAllocationThatFailsAnywhereInTheTreeRefusesTheDocument)
{
    // Elements, attributes, text, CDATA and an instruction: every callback allocates.
    const std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A</key>"
                             "<real>1</real><![CDATA[x]]><?pi?>text</dict></plist>";
    bool failed = true;

    for (long failAt = 0; failed; ++failAt)
    {
        std::unique_ptr<juce::XmlElement> xml;
        bool threw = false;
        allocationsBeforeFailure = failAt;

        try
        {
            xml = SafeXml::parse (text.data(), text.size());
        }
        catch (...)
        {
            threw = true;
        }

        failed = allocationsBeforeFailure < 0;
        allocationsBeforeFailure = -1;

        ASSERT_FALSE (threw) << "allocation " << failAt;

        if (failed)
            EXPECT_EQ (xml, nullptr) << "allocation " << failAt;
        else
            ASSERT_NE (xml, nullptr);
    }
}
