// Its own executable: AllocationCounter replaces the global operator new.
#include "AllocationCounter.h"
#include "SafeXml.h"

#include <gtest/gtest.h>

#include <string>

/** LeakSanitizer's suppressions for this executable only, read besides those
    of scripts/sanitizers/lsan.supp. XmlElement::createTextElement news the
    element and then sets its text; when setting the text throws (an
    allocation made to fail here on purpose), the element is lost inside JUCE
    before the reader can take it. Anywhere else a leak through that call is
    a fault, so the suppression stays here. */
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:juce::XmlElement::createTextElement\n";
}

TEST (SafeXml, AnAllocationThatFailsAnywhereInTheTreeRefusesTheDocument)
{
    // Elements, attributes, text, CDATA and an instruction: every callback allocates.
    const std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A</key>"
                             "<real>1</real><![CDATA[x]]><?pi?>text</dict></plist>";

    for (long failAt = 0;; ++failAt)
    {
        std::unique_ptr<juce::XmlElement> xml;
        bool threw = false, failed = false;

        {
            const AllocationCounter counter (failAt);

            try
            {
                xml = SafeXml::parse (text.data(), text.size());
            }
            catch (...)
            {
                threw = true;
            }

            failed = counter.hasFailed();
        }

        ASSERT_FALSE (threw) << "allocation " << failAt;

        if (! failed)
        {
            ASSERT_NE (xml, nullptr);
            break;
        }

        EXPECT_EQ (xml, nullptr) << "allocation " << failAt;
    }
}
