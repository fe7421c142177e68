# Functions the asset folders use to bake sounds and songs with morvek-synth. The folders only
# record what they want; one deferred call at the end of assets/ creates every bake command and
# the "Sounds.cfg" command, so the definition file sees every sound and song whatever the order
# in which the folders were read.
include_guard(GLOBAL)

# Folders are spelled out inside the functions: this file is included once, so variables set
# here would exist only in the first including folder.

# morvek_sound(<recipe.sfx> <group> <base name> <variants>): bakes <base>_1.wav … <base>_N.wav
# into Sounds/ and lists them in <group>. With 0 variants it bakes one file named <base>.wav
# (the files the game plays by name).
function(morvek_sound recipe group base variants)
    get_filename_component(recipe ${recipe} ABSOLUTE)
    if(variants EQUAL 0)
        set_property(GLOBAL APPEND PROPERTY MORVEK_SYNTH_JOBS
            "effect|${recipe}|1|${MORVEK_ASSETS_DIR}/Sounds/${base}.wav|${group}")
    else()
        foreach(i RANGE 1 ${variants})
            set_property(GLOBAL APPEND PROPERTY MORVEK_SYNTH_JOBS
                "effect|${recipe}|${i}|${MORVEK_ASSETS_DIR}/Sounds/${base}_${i}.wav|${group}")
        endforeach()
    endif()
    morvek_synth_defer()
endfunction()

# morvek_song(<recipe.song> <file name> <min seconds>): bakes one song into Music/ and lists it
# in the "Music" group. The bake fails when the song is shorter than <min seconds>.
function(morvek_song recipe file minimum)
    get_filename_component(recipe ${recipe} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY MORVEK_SYNTH_JOBS
        "song|${recipe}|${minimum}|${MORVEK_ASSETS_DIR}/Music/${file}|Music")
    morvek_synth_defer()
endfunction()

function(morvek_synth_defer)
    get_property(deferred GLOBAL PROPERTY MORVEK_SYNTH_DEFERRED)
    if(NOT deferred)
        set_property(GLOBAL PROPERTY MORVEK_SYNTH_DEFERRED TRUE)
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}/assets CALL morvek_synth_create_commands)
    endif()
endfunction()

function(morvek_synth_create_commands)
    get_property(jobs GLOBAL PROPERTY MORVEK_SYNTH_JOBS)
    set(outputs)
    set(entries)
    foreach(job IN LISTS jobs)
        string(REPLACE "|" ";" parts "${job}")
        list(GET parts 0 kind)
        list(GET parts 1 recipe)
        list(GET parts 2 argument)
        list(GET parts 3 output)
        list(GET parts 4 group)
        file(RELATIVE_PATH shown ${MORVEK_ASSETS_DIR} ${output})
        if(kind STREQUAL "effect")
            add_custom_command(OUTPUT ${output}
                COMMAND morvek-synth effect ${recipe} ${argument} ${output}
                DEPENDS ${recipe} morvek-synth
                COMMENT "Synthesising ${shown}"
                VERBATIM)
        else()
            add_custom_command(OUTPUT ${output}
                COMMAND morvek-synth song ${recipe} ${output} --min-length ${argument}
                DEPENDS ${recipe} morvek-synth
                COMMENT "Composing ${shown}"
                VERBATIM)
        endif()
        list(APPEND outputs ${output})
        list(APPEND entries "${group}=${output}")
    endforeach()
    add_custom_command(OUTPUT ${MORVEK_ASSETS_DIR}/Sounds.cfg
        COMMAND morvek-synth cfg ${MORVEK_ASSETS_DIR}/Sounds.cfg ${entries}
        DEPENDS ${outputs} morvek-synth
        COMMENT "Measuring the baked sounds into Sounds.cfg"
        VERBATIM)
    add_custom_target(sounds_bake DEPENDS ${outputs} ${MORVEK_ASSETS_DIR}/Sounds.cfg)
    add_dependencies(assets sounds_bake)
endfunction()
