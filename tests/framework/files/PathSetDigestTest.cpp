#include "PathSetDigest.h"

#include <gtest/gtest.h>

#include <string>

TEST (PathSetDigest, TellsSetsApartWhateverTheOrder)
{
    const auto digestOf = [] (std::initializer_list<std::string_view> paths)
    {
        PathSetDigest digest;

        for (const auto path : paths)
            digest.add (path);

        return digest;
    };

    EXPECT_EQ (digestOf ({}), PathSetDigest());
    EXPECT_EQ (digestOf ({ "/p/A.rbprs", "/p/B.rbprs", "/p/C.rbprs" }), digestOf ({ "/p/C.rbprs", "/p/A.rbprs", "/p/B.rbprs" }));

    // A rename keeps the count; a move to another folder keeps the name.
    EXPECT_NE (digestOf ({ "/p/A.rbprs", "/p/B.rbprs" }), digestOf ({ "/p/A.rbprs", "/p/b.rbprs" }));
    EXPECT_NE (digestOf ({ "/p/A.rbprs" }), digestOf ({ "/q/A.rbprs" }));
    EXPECT_NE (digestOf ({ "/p/A.rbprs" }), digestOf ({ "/p/A.rbprs", "/p/B.rbprs" }));

    // Taken out as it came in, by a juce::String or by its bytes.
    auto digest = digestOf ({ "/p/A.rbprs", "/p/B.rbprs" });
    digest.add (juce::String::fromUTF8 ("/p/Gr\xc3\xbc\xc3\x9f.rbprs"));
    EXPECT_NE (digest, digestOf ({ "/p/A.rbprs", "/p/B.rbprs" }));
    digest.remove (std::string_view ("/p/Gr\xc3\xbc\xc3\x9f.rbprs"));
    digest.remove (juce::String ("/p/B.rbprs"));
    EXPECT_EQ (digest, digestOf ({ "/p/A.rbprs" }));
}
