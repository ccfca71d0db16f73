# Sets `result` to the sources in the given folders and below.
function(zuvo_find_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# zuvo_add_layer(<name> [FOLDERS <folder>...] [USES <target>...] [PRIVATELY_USES <target>...])
# A static library of all sources in FOLDERS (by default the folder <name>). Its headers are included by
# their path from the calling directory.
function(zuvo_add_layer name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;USES;PRIVATELY_USES" ${ARGN})
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS ${name})
    endif()
    zuvo_find_sources(sources ${ARG_FOLDERS})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATELY_USES})
endfunction()

# zuvo_add_tests(<name> FOLDERS <folder>... USES <target>... [PROPERTIES <name> <value>...])
# One test program of all sources in FOLDERS; CTest runs each of its tests in a process of its own.
function(zuvo_add_tests name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;USES;PROPERTIES" ${ARGN})
    zuvo_find_sources(sources ${ARG_FOLDERS})
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_USES} GTest::gmock GTest::gtest_main)
    # The debug log of a test stays out of the user's home.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/state ${ARG_PROPERTIES})
endfunction()
