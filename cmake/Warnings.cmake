# Warnings for the project's own targets (never -ffast-math: NaN/inf guards must work).
add_library(tavrix_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(tavrix_warnings INTERFACE -Wall -Wextra -Wshadow -Wno-unused-parameter)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reports false dangling-pointer warnings inside JUCE headers.
        target_compile_options(tavrix_warnings INTERFACE -Wno-dangling-pointer)
    endif()
endif()
