# Adds sources compiled for AVX2, for code paths that CpuDispatch picks at run
# time (the rest of the target stays at the SSE2 baseline). No FMA contraction,
# so that the AVX2 paths round exactly as the baseline does. MinGW cannot align
# the stack to 32 bytes, so the assembler turns aligned vector moves into
# unaligned ones there. Defines TAVRIX_HAS_AVX2_PATHS inside the target.
# Elsewhere than x86 with GCC or Clang the sources are left out.
function(tavrix_add_avx2_sources target)
    if(NOT (CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
        return()
    endif()
    target_sources(${target} PRIVATE ${ARGN})
    set(flags -mavx2 -ffp-contract=off)
    if(MINGW)
        list(APPEND flags -Wa,-muse-unaligned-vector-move)
    endif()
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS "${flags}")
    target_compile_definitions(${target} PRIVATE TAVRIX_HAS_AVX2_PATHS=1)
endfunction()
