# One library target per folder of src/, built from the table in cmake/layers.txt.
#
# The compiler enforces the table: each target's only include folder is a tree of its own in the
# build folder (layers/<folder>/), holding links to the headers of the folders it may use and
# nothing else. An include rooted at src/ ("engine/sdl/Fonts.h") therefore fails to compile in a
# folder that may not use engine/sdl, naming the header it could not find; tools/layers/
# check_layers.py says the same in words, with the row the include breaks.
#
# The caller says which library targets stand for each library name of the table, by setting
# MIVORA_LIBRARY_<name> (empty when the build needs nothing for it). A row whose library is not
# set at all, with every row above it, is not part of this build.

# (A project of its own may set another table: tools/layers/test_layer_targets.py does.)
if(NOT DEFINED MIVORA_LAYER_TABLE)
    set(MIVORA_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
endif()
set(MIVORA_LAYER_TREES ${CMAKE_BINARY_DIR}/layers)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MIVORA_LAYER_TABLE})

function(_mivora_layer_id folder out)
    string(REPLACE "/" "_" id "${folder}")
    set(${out} ${id} PARENT_SCOPE)
endfunction()

# Splits "a b | c | d" into the cells' word lists; a missing cell is empty.
function(_mivora_layer_cells line out_first out_uses out_libs)
    string(REPLACE "|" ";" cells "${line}")
    set(values "")
    foreach(cell IN LISTS cells)
        string(STRIP "${cell}" cell)
        string(REGEX REPLACE "[ \t]+" "," cell "${cell}")
        list(APPEND values "${cell}")
    endforeach()
    list(APPEND values "" "" "")
    list(GET values 0 first)
    list(GET values 1 uses)
    list(GET values 2 libs)
    string(REPLACE "," ";" uses "${uses}")
    string(REPLACE "," ";" libs "${libs}")
    set(${out_first} "${first}" PARENT_SCOPE)
    set(${out_uses} "${uses}" PARENT_SCOPE)
    set(${out_libs} "${libs}" PARENT_SCOPE)
endfunction()

# Reads the table into MIVORA_LAYERS and, per folder id, MIVORA_LAYER_USES_<id> and
# MIVORA_LAYER_LIBS_<id> (the rules), MIVORA_LAYER_NOW_<id> (folders allowed for now).
macro(_mivora_read_layer_table)
    file(STRINGS ${MIVORA_LAYER_TABLE} _lines)
    set(MIVORA_LAYERS "")
    foreach(_line IN LISTS _lines)
        string(REGEX REPLACE "#.*" "" _line "${_line}")
        string(STRIP "${_line}" _line)
        if(_line STREQUAL "" OR _line MATCHES "^library[ \t]")
            continue()
        endif()
        set(_now OFF)
        if(_line MATCHES "^for now[ \t]+(.*)$")
            set(_line "${CMAKE_MATCH_1}")
            set(_now ON)
        endif()
        _mivora_layer_cells("${_line}" _folder _uses _libs)
        _mivora_layer_id(${_folder} _id)
        if(NOT _now)
            if(_folder IN_LIST MIVORA_LAYERS)
                message(FATAL_ERROR "${MIVORA_LAYER_TABLE}: ${_folder} has two rows")
            endif()
            list(APPEND MIVORA_LAYERS ${_folder})
            set(MIVORA_LAYER_USES_${_id} ${_uses})
            set(MIVORA_LAYER_LIBS_${_id} ${_libs})
            set(MIVORA_LAYER_NOW_${_id} "")
        elseif(NOT _folder IN_LIST MIVORA_LAYERS)
            message(FATAL_ERROR "${MIVORA_LAYER_TABLE}: 'for now' names ${_folder}, which has no row")
        else()
            list(APPEND MIVORA_LAYER_NOW_${_id} ${_uses})
            list(APPEND MIVORA_LAYER_LIBS_${_id} ${_libs})
        endif()
    endforeach()
    foreach(_folder IN LISTS MIVORA_LAYERS)
        _mivora_layer_id(${_folder} _id)
        foreach(_use IN LISTS MIVORA_LAYER_USES_${_id} MIVORA_LAYER_NOW_${_id})
            if(NOT _use IN_LIST MIVORA_LAYERS)
                message(FATAL_ERROR "${MIVORA_LAYER_TABLE}: ${_folder} uses ${_use}, which has no row")
            endif()
        endforeach()
    endforeach()
endmacro()

# Every folder the given one may reach, directly or through the rows it uses. What a folder is
# allowed for now counts for that folder alone, so it cannot spread a breach to the folders
# above it; FULL follows every such allowance, as linking has to.
function(_mivora_layer_closure folder out)
    cmake_parse_arguments(arg "FULL" "" "" ${ARGN})
    _mivora_layer_id(${folder} id)
    set(seen "")
    set(todo ${folder})
    set(now ${MIVORA_LAYER_NOW_${id}})
    while(todo)
        list(POP_FRONT todo current)
        _mivora_layer_id(${current} id)
        if(arg_FULL)
            set(now ${MIVORA_LAYER_NOW_${id}})
        endif()
        foreach(use IN LISTS MIVORA_LAYER_USES_${id} now)
            if(NOT use IN_LIST seen)
                list(APPEND seen ${use})
                list(APPEND todo ${use})
            endif()
        endforeach()
        set(now "")
    endwhile()
    list(REMOVE_ITEM seen ${folder})
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# The folder under src/ of a file, checked against the table.
function(_mivora_layer_of file out)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${file})
    get_filename_component(folder ${rel} DIRECTORY)
    if(NOT folder IN_LIST MIVORA_LAYERS)
        message(FATAL_ERROR "src/${rel}: its folder '${folder}' has no row in ${MIVORA_LAYER_TABLE}; "
            "add one saying what it may use (docs/architecture.md, 'Adding a folder')")
    endif()
    set(${out} ${folder} PARENT_SCOPE)
endfunction()

# A layer is built when this build has all its libraries and all the layers below it.
function(_mivora_layer_buildable folder out)
    _mivora_layer_closure(${folder} below FULL)
    set(result ON)
    foreach(layer IN LISTS below folder)
        _mivora_layer_id(${layer} id)
        foreach(lib IN LISTS MIVORA_LAYER_LIBS_${id})
            if(NOT DEFINED MIVORA_LIBRARY_${lib})
                set(result OFF)
            endif()
        endforeach()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# layers/<id>/ holds, for the folder and every folder it may reach, links to their headers.
function(_mivora_layer_tree folder headers out)
    _mivora_layer_id(${folder} id)
    set(tree ${MIVORA_LAYER_TREES}/${id})
    file(REMOVE_RECURSE ${tree})
    _mivora_layer_closure(${folder} visible)
    list(APPEND visible ${folder})
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${header})
        get_filename_component(dir ${rel} DIRECTORY)
        if(dir IN_LIST visible)
            get_filename_component(parent ${tree}/${rel} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${header} ${tree}/${rel} SYMBOLIC)
        endif()
    endforeach()
    file(MAKE_DIRECTORY ${tree})
    set(${out} ${tree} PARENT_SCOPE)
endfunction()

# mivora_add_layers(COMMON target [EXCLUDE file...])
# Makes mivora_<folder id> for every layer of this build from the sources in its folder, except
# the EXCLUDEd ones (entry points, files another build stands in for). COMMON is linked into
# each: the build's own compile settings. Sets MIVORA_LAYER_TARGETS in the caller.
function(mivora_add_layers)
    cmake_parse_arguments(arg "" "COMMON" "EXCLUDE" ${ARGN})
    _mivora_read_layer_table()
    # Made afresh on each configuration, so a folder renamed or gone leaves no tree behind.
    file(REMOVE_RECURSE ${MIVORA_LAYER_TREES})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
    foreach(file IN LISTS sources headers)
        _mivora_layer_of(${file} folder)
        _mivora_layer_id(${folder} id)
        if(file IN_LIST sources AND NOT file IN_LIST arg_EXCLUDE)
            list(APPEND sources_${id} ${file})
        endif()
    endforeach()

    set(targets "")
    foreach(folder IN LISTS MIVORA_LAYERS)
        _mivora_layer_buildable(${folder} buildable)
        if(NOT buildable)
            continue()
        endif()
        _mivora_layer_id(${folder} id)
        set(target mivora_${id})
        set(links "")
        foreach(use IN LISTS MIVORA_LAYER_USES_${id} MIVORA_LAYER_NOW_${id})
            _mivora_layer_id(${use} use_id)
            list(APPEND links mivora_${use_id})
        endforeach()
        foreach(lib IN LISTS MIVORA_LAYER_LIBS_${id})
            list(APPEND links ${MIVORA_LIBRARY_${lib}})
        endforeach()
        if(sources_${id})
            _mivora_layer_tree(${folder} "${headers}" tree)
            add_library(${target} STATIC ${sources_${id}})
            target_include_directories(${target} PRIVATE ${tree})
            target_compile_options(${target} PRIVATE ${MIVORA_WARNINGS})
            target_link_libraries(${target} PUBLIC ${links} PRIVATE ${arg_COMMON})
        else()
            add_library(${target} INTERFACE)
            target_link_libraries(${target} INTERFACE ${links})
        endif()
        list(APPEND targets ${target})
    endforeach()
    set(MIVORA_LAYER_TARGETS ${targets} PARENT_SCOPE)
    # The entry points, left out above, get their trees from the same headers.
    set_property(GLOBAL PROPERTY MIVORA_LAYER_HEADERS "${headers}")
endfunction()

# mivora_add_program(target source COMMON common): an executable whose one source sees what
# the layer of its folder sees and links that layer, with everything below it.
function(mivora_add_program target source)
    cmake_parse_arguments(arg "" "COMMON" "" ${ARGN})
    _mivora_read_layer_table()
    _mivora_layer_of(${source} folder)
    _mivora_layer_id(${folder} id)
    get_property(headers GLOBAL PROPERTY MIVORA_LAYER_HEADERS)
    _mivora_layer_tree(${folder} "${headers}" tree)
    add_executable(${target} ${source})
    target_include_directories(${target} PRIVATE ${tree})
    target_compile_options(${target} PRIVATE ${MIVORA_WARNINGS})
    target_link_libraries(${target} PRIVATE mivora_${id} ${arg_COMMON})
endfunction()

# The include checker with its own test on small trees that break the rules, and a test that
# these targets refuse to compile what a row does not allow.
function(mivora_add_layer_tests)
    find_program(MIVORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    set(tool ${CMAKE_SOURCE_DIR}/tools/layers)
    add_test(NAME layers.includes
        COMMAND ${MIVORA_PYTHON} ${tool}/check_layers.py
            --table ${MIVORA_LAYER_TABLE} --src ${CMAKE_SOURCE_DIR}/src)
    add_test(NAME layers.checker COMMAND ${MIVORA_PYTHON} -m unittest -v test_check_layers
        WORKING_DIRECTORY ${tool})
    add_test(NAME layers.targets COMMAND ${CMAKE_COMMAND} -E env
        CMAKE=${CMAKE_COMMAND} CXX=${CMAKE_CXX_COMPILER}
        MIVORA_LAYERS_CMAKE=${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        ${MIVORA_PYTHON} -m unittest -v test_layer_targets
        WORKING_DIRECTORY ${tool})
    set_tests_properties(layers.includes layers.checker layers.targets PROPERTIES LABELS layers)
endfunction()
