# Cross-builds for 64-bit Windows with Debian's MinGW-w64 GCC.
# The -posix compilers are required: the -win32 thread model has no std::mutex,
# which JUCE uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVRIX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVRIX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVRIX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVRIX_MINGW_TRIPLET}-windres)

# Libraries and headers come only from the MinGW sysroot (plus any extra
# prefixes given in CMAKE_PREFIX_PATH); programs such as juceaide are native.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVRIX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's JUCE CMake package lives outside the sysroot; its juceaide is a
# native program that works unchanged in the cross build.
if(NOT DEFINED JUCE_DIR)
    file(GLOB TAVRIX_JUCE_CONFIG_DIRS /usr/lib/*/cmake/JUCE-* /usr/lib/cmake/JUCE-*)
    if(TAVRIX_JUCE_CONFIG_DIRS)
        list(GET TAVRIX_JUCE_CONFIG_DIRS 0 TAVRIX_JUCE_CONFIG_DIR)
        set(JUCE_DIR "${TAVRIX_JUCE_CONFIG_DIR}" CACHE PATH "Debian's JUCE CMake package")
    endif()
endif()
