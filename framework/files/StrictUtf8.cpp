#include "StrictUtf8.h"

bool isStrictUtf8 (const char* bytes, size_t numBytes) noexcept
{
    const auto* byte = reinterpret_cast<const unsigned char*> (bytes);
    const auto* end = byte + numBytes;

    while (byte < end)
    {
        const auto lead = *byte++;

        if (lead == 0)
            return false;

        if (lead < 0x80)
            continue;

        // The lead byte gives the length; the bounds on the second byte rule
        // out the overlong forms, the surrogates and what lies past U+10FFFF.
        int continuationBytes = 0;
        unsigned char low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            continuationBytes = 1;
        else if (lead == 0xe0)
            continuationBytes = 2, low = 0xa0;
        else if (lead == 0xed)
            continuationBytes = 2, high = 0x9f;
        else if (lead >= 0xe1 && lead <= 0xef)
            continuationBytes = 2;
        else if (lead == 0xf0)
            continuationBytes = 3, low = 0x90;
        else if (lead == 0xf4)
            continuationBytes = 3, high = 0x8f;
        else if (lead >= 0xf1 && lead <= 0xf3)
            continuationBytes = 3;
        else
            return false; // a continuation byte without a lead, C0, C1 or F5-FF

        if (end - byte < continuationBytes)
            return false;

        if (*byte < low || *byte > high)
            return false;

        for (int i = 1; i < continuationBytes; ++i)
            if ((byte[i] & 0xc0) != 0x80)
                return false;

        byte += continuationBytes;
    }

    return true;
}
