# The engine's contracts (TAVRIX_DSP_ASSERT, framework/dsp/DspAssert.h) are
# compiled out wherever NDEBUG is defined, which every build type but Debug
# does. The engine's libraries are small and plain C++, so they are compiled
# twice: the plug-in's copy keeps the checks off, and a "_checked" copy, which
# the engine's tests link, has them on in every build type (it is built only
# when something links it).
#
# TAVRIX_CHECK_DSP_CONTRACTS turns them on in the plug-in's copy too, so that
# every test of a build runs with them: the sanitizer and fuzz builds set it.
option(TAVRIX_CHECK_DSP_CONTRACTS "Check the engine's contracts in every library and test (sanitizer and fuzz builds)" OFF)

function(tavrix_turn_dsp_contracts_on target)
    # PUBLIC: every file that includes the engine's headers sees the same classes.
    target_compile_definitions(${target} PUBLIC TAVRIX_DSP_ASSERTIONS=1)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
endfunction()

function(tavrix_check_dsp_contracts_in target)
    if(TAVRIX_CHECK_DSP_CONTRACTS)
        target_compile_definitions(${target} PUBLIC TAVRIX_DSP_ASSERTIONS=1)
    endif()
endfunction()
