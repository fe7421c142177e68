# cmake -DNM=... -DREADELF=... -DLIBRARY=libmorvek.so -DPROGRAM=morvek -DEXPECTED="a;b" -P CheckLibrary.cmake
# libmorvek.so exports exactly its entry points, and the program loads it (rather than holding
# a copy of the game).
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -D --defined-only ${LIBRARY} failed")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported)
foreach(line IN LISTS lines)
    # "<address> <type> <name>[@@version]"; the version node itself is an absolute symbol.
    if(line MATCHES "^[0-9a-f]+ ([A-Za-z]) ([^@ ]+)")
        if(NOT CMAKE_MATCH_1 STREQUAL "A")
            list(APPEND exported ${CMAKE_MATCH_2})
        endif()
    endif()
endforeach()
list(SORT exported)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "libmorvek.so exports\n  ${exported}\nnot\n  ${expected}")
endif()
message(STATUS "exports: ${exported}")

execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT dynamic MATCHES "Shared library: \\[libmorvek\\.so\\]")
    message(FATAL_ERROR "${PROGRAM} does not load libmorvek.so:\n${dynamic}")
endif()
message(STATUS "${PROGRAM} loads libmorvek.so")
