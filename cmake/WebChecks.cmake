# A browser build must not take anything from the host: a host header compiles against the
# host's own configuration (sizes, features) and fails, or worse, works wrongly. These checks
# make any such path a configure error.

# Fails when a path lies outside the web sysroot and emscripten's own.
function(morvek_web_check_paths)
    foreach(path IN LISTS ARGN)
        if(path MATCHES "^\\$<" OR path STREQUAL "")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH path NORMALIZE OUTPUT_VARIABLE normal)
        cmake_path(IS_PREFIX MORVEK_WEB_SYSROOT "${normal}" NORMALIZE in_web)
        cmake_path(IS_PREFIX EMSCRIPTEN_SYSROOT "${normal}" NORMALIZE in_emscripten)
        if(NOT in_web AND NOT in_emscripten)
            message(FATAL_ERROR "web build: ${path} is not in the web sysroot "
                "(${MORVEK_WEB_SYSROOT}); run scripts/setup-web.sh")
        endif()
    endforeach()
endfunction()

# Checks the include folders and library files of imported targets.
function(morvek_web_check_dependencies)
    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            message(FATAL_ERROR "web build: ${target} was not found in the web sysroot")
        endif()
        get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
        if(includes)
            morvek_web_check_paths(${includes})
        endif()
        foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG
                INTERFACE_LINK_LIBRARIES)
            get_target_property(files ${target} ${property})
            if(NOT files)
                continue()
            endif()
            foreach(file IN LISTS files)
                if(IS_ABSOLUTE "${file}")
                    morvek_web_check_paths(${file})
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
