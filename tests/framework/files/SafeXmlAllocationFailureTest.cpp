// Its own executable: AllocationCounter replaces the global operator new.
#include "AllocationCounter.h"
#include "SafeXml.h"

#include <gtest/gtest.h>

#include <string>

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
