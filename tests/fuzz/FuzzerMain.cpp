// The libFuzzer entry point of one target, chosen with TAVRIX_FUZZ_TARGET.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzTargets::TAVRIX_FUZZ_TARGET (data, size);
    return 0;
}
