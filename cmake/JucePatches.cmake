# Fixes in Debian's JUCE modules that the plug-in cannot wait for. Each module named here is
# copied from JUCE_MODULES_DIR into the build folder, the patches of cmake/juce-patches/ for it are
# applied to the copy with `patch`, and JUCE's targets for the module are pointed at the copy.
# Everything else keeps using the installed modules. A patch that no longer applies stops the
# configure step: a JUCE update must be checked against each patch, never built without it.

# Copies module into <build>/juce-patched/ and applies the given patches (paths relative to the
# modules folder, -p1). The copy is made again only when a patch or the installed JUCE changes.
function(tavrix_patch_juce_module module)
    set(source "${JUCE_MODULES_DIR}/${module}")
    set(parent "${CMAKE_BINARY_DIR}/juce-patched")
    set(copy "${parent}/${module}")

    if(NOT IS_DIRECTORY "${source}")
        message(FATAL_ERROR "JUCE module ${module} not found in JUCE_MODULES_DIR='${JUCE_MODULES_DIR}'")
    endif()

    find_program(TAVRIX_PATCH_EXECUTABLE patch)
    if(NOT TAVRIX_PATCH_EXECUTABLE)
        message(FATAL_ERROR "`patch` is needed to patch JUCE's ${module}: run scripts/install-deps.sh")
    endif()

    # The key names every input: the installed module's files and the patches.
    set(key "JUCE ${JUCE_VERSION} ${source}")
    file(GLOB_RECURSE installed LIST_DIRECTORIES FALSE "${source}/*")
    list(SORT installed)
    foreach(file IN LISTS installed)
        file(SHA256 "${file}" hash)
        string(APPEND key "\n${file} ${hash}")
    endforeach()
    foreach(file IN LISTS ARGN)
        file(SHA256 "${file}" hash)
        string(APPEND key "\n${file} ${hash}")
        set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    endforeach()

    set(stamp "${parent}/${module}.stamp")
    if(EXISTS "${stamp}" AND IS_DIRECTORY "${copy}")
        file(READ "${stamp}" previous)
        if(previous STREQUAL key)
            return()
        endif()
    endif()

    file(REMOVE_RECURSE "${copy}" "${stamp}")
    file(COPY "${source}" DESTINATION "${parent}")

    foreach(file IN LISTS ARGN)
        # No fuzz and no reversed patches: the hunks must match JUCE's text exactly.
        execute_process(
            COMMAND "${TAVRIX_PATCH_EXECUTABLE}" -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch
                    --reject-file=- --input=${file}
            WORKING_DIRECTORY "${parent}"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            file(REMOVE_RECURSE "${copy}")
            message(FATAL_ERROR "The JUCE patch ${file} no longer applies to ${source}:\n${output}"
                "Check the patch against this JUCE version and update or drop it.")
        endif()
        message(STATUS "JUCE ${module}: applied ${file}")
    endforeach()

    file(WRITE "${stamp}" "${key}")
endfunction()

# Points the given targets' sources (those of module) at the patched copy; targets that this
# platform lacks are skipped. Their headers are found there through the include folder that comes
# first for every target (below).
function(tavrix_use_patched_module module)
    set(source "${JUCE_MODULES_DIR}/${module}/")
    set(copy "${CMAKE_BINARY_DIR}/juce-patched/${module}/")

    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            continue()
        endif()
        get_target_property(sources ${target} INTERFACE_SOURCES)
        string(REPLACE "${source}" "${copy}" patched "${sources}")
        if(patched STREQUAL sources)
            message(FATAL_ERROR "${target} does not list sources from ${source}: JUCE's CMake support has "
                "changed, so the patched ${module} would not be used")
        endif()
        set_target_properties(${target} PROPERTIES INTERFACE_SOURCES "${patched}")
    endforeach()

    set_target_properties(${module} PROPERTIES INTERFACE_JUCE_MODULE_PATH "${CMAKE_BINARY_DIR}/juce-patched")
endfunction()

tavrix_patch_juce_module(juce_audio_plugin_client
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/vst3-private-data-size.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/vst3-private-data-reader.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/vst3-component-state-in-locking-hosts.patch"
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/vst3-set-state-count.patch")
# Every plug-in wrapper target of JUCE's juce_audio_plugin_client.
tavrix_use_patched_module(juce_audio_plugin_client
    juce_audio_plugin_client_utils juce_audio_plugin_client_VST3 juce_audio_plugin_client_Standalone
    juce_audio_plugin_client_VST juce_audio_plugin_client_LV2 juce_audio_plugin_client_Unity
    juce_audio_plugin_client_AAX juce_audio_plugin_client_AU juce_audio_plugin_client_AUv3)

tavrix_patch_juce_module(juce_audio_processors
    "${CMAKE_CURRENT_LIST_DIR}/juce-patches/apvts-flush-timer-choice.patch")
tavrix_use_patched_module(juce_audio_processors juce_audio_processors)

# X input that Xlib has already read from the connection is handled without waiting for another event.
tavrix_patch_juce_module(juce_events "${CMAKE_CURRENT_LIST_DIR}/juce-patches/run-loop-buffered-input.patch")
tavrix_use_patched_module(juce_events juce_events)
tavrix_patch_juce_module(juce_gui_basics "${CMAKE_CURRENT_LIST_DIR}/juce-patches/x11-queued-events.patch")
tavrix_use_patched_module(juce_gui_basics juce_gui_basics)

# Every target of the project (created after this) includes <juce_audio_processors/...> and
# <juce_audio_plugin_client/...> from the patched copies: this folder comes before the installed
# modules, which JUCE's module targets add after a target's own folders.
include_directories(BEFORE "${CMAKE_BINARY_DIR}/juce-patched")
