# Compiles the JUCE modules once into a static library that the plug-in, the
# tests and the tools share. The module include paths and configuration
# macros are exported to every target that links it.

set(TAVRIX_JUCE_MODULES
    juce::juce_audio_basics juce::juce_audio_devices juce::juce_audio_formats
    juce::juce_audio_processors juce::juce_audio_utils juce::juce_core
    juce::juce_data_structures juce::juce_dsp juce::juce_events juce::juce_graphics
    juce::juce_gui_basics juce::juce_gui_extra)

option(TAVRIX_USE_CURL "Let juce::URL use libcurl (the latest-version query needs it on Linux)" ON)

function(tavrix_add_juce_library name)
    cmake_parse_arguments(ARG "PLUGIN_HOST" "" "" ${ARGN})

    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${TAVRIX_JUCE_MODULES}
        PUBLIC juce::juce_recommended_config_flags)

    set(defs
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_WEB_BROWSER=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_MODULE_AVAILABLE_juce_audio_plugin_client=1)

    if(WIN32)
        list(APPEND defs JUCE_USE_CURL=0 JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    elseif(TAVRIX_USE_CURL)
        list(APPEND defs JUCE_USE_CURL=1 JUCE_LOAD_CURL_SYMBOLS_LAZILY=0)
    else()
        list(APPEND defs JUCE_USE_CURL=0)
    endif()

    if(ARG_PLUGIN_HOST)
        list(APPEND defs JUCE_PLUGINHOST_VST3=1)
    endif()

    target_compile_definitions(${name} PUBLIC ${defs})

    # Re-export what the module targets give privately, without their sources.
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)

    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)

    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -w)
    endif()

    if(WIN32)
        # Debian's JUCE has its bundled libpng and libjpeg removed and Debian has
        # no MinGW builds of them: link the static cross builds made by
        # scripts/windows/build-cross-libs.sh (libpng before libjpeg before zlib).
        set(TAVRIX_MINGW_LIBS_DIR "" CACHE PATH "Prefix of the cross-built static libpng and libjpeg")
        foreach(lib libpng16.a libjpeg.a)
            if(NOT EXISTS "${TAVRIX_MINGW_LIBS_DIR}/lib/${lib}")
                message(FATAL_ERROR "${lib} not found under TAVRIX_MINGW_LIBS_DIR='${TAVRIX_MINGW_LIBS_DIR}': "
                    "run scripts/windows/build-cross-libs.sh and pass its prefix")
            endif()
        endforeach()
        target_include_directories(${name} PRIVATE "${TAVRIX_MINGW_LIBS_DIR}/include")
        # A plug-in DLL must import system DLLs only, so no MinGW runtime or zlib
        # DLL is needed beside it. -static goes in as a link item rather than a
        # link option because only link items reach the final DLL through the
        # static shared-code library.
        target_link_libraries(${name} PUBLIC
            "${TAVRIX_MINGW_LIBS_DIR}/lib/libpng16.a" "${TAVRIX_MINGW_LIBS_DIR}/lib/libjpeg.a" z -static)
    else()
        find_package(PkgConfig REQUIRED)
        # Debian's JUCE has these bundled libraries removed: link the system ones.
        pkg_check_modules(TAVRIX_JUCE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
            flac vorbis vorbisenc vorbisfile ogg zlib libpng libjpeg)
        target_link_libraries(${name} PUBLIC PkgConfig::TAVRIX_JUCE_SYSTEM_LIBS)
        if(TAVRIX_USE_CURL)
            pkg_check_modules(TAVRIX_CURL REQUIRED IMPORTED_TARGET libcurl)
            target_link_libraries(${name} PUBLIC PkgConfig::TAVRIX_CURL)
        endif()
    endif()
endfunction()
