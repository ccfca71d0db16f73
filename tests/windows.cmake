# The tests of the Windows side, on the real system. GoogleTest is built from the sources that Debian ships.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# The programs find the compiler's runtime libraries beside them.
foreach(library libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
        OUTPUT_VARIABLE runtime_library OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(COPY ${runtime_library} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS zuvo_win32_sal/liberation_sans_outlines.txt)

# zuvo_add_windows_tests(<name> SOURCES <source>... USES <target>... [PROPERTIES <name> <value>...])
function(zuvo_add_windows_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_USES} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${ARG_PROPERTIES})
endfunction()

zuvo_add_layer(base_test_support FOLDERS support/base USES tqv_basics GTest::gmock)
zuvo_add_layer(zqp_test_support FOLDERS support/zqp USES zqp base_test_support)

file(GLOB basics_tests CONFIGURE_DEPENDS tqv_basics/*.cpp)
zuvo_add_windows_tests(tqv_basics_tests SOURCES ${basics_tests} USES base_test_support)
# What only POSIX lets a test do to a file gives way to the system's own ways of refusing a save.
zuvo_add_windows_tests(zuvo_lib_tests SOURCES zuvo_lib/files_test.cpp zuvo_lib/frame_buffer_copy_test.cpp
    zuvo_lib/system_layer_test.cpp windows/pending_file_test.cpp USES zuvo_lib base_test_support)
file(GLOB zqp_tests CONFIGURE_DEPENDS zqp/*.cpp)
zuvo_add_windows_tests(zqp_tests SOURCES ${zqp_tests} USES zqp_test_support)

# The window layer and the fonts are driven through real windows and read back from the screen.
zuvo_add_windows_tests(zuvo_win32_sal_tests SOURCES zuvo_win32_sal/system_test.cpp zuvo_win32_sal/key_tables_test.cpp
    windows/window_layer_test.cpp windows/installed_fonts_test.cpp windows/clipboard_test.cpp windows/desktop.cpp
    USES zuvo_win32_sal base_test_support win32)
file(COPY zuvo_win32_sal/liberation_sans_outlines.txt DESTINATION ${CMAKE_CURRENT_BINARY_DIR})

# The stand-in engine is found as the hosts find the real one: through the registry.
add_library(stand_in_engine MODULE stand_in_engine/stand_in_engine.cpp stand_in_engine/zuvo_app.def)
target_link_libraries(stand_in_engine PRIVATE zuvo_win32_sal)
set_target_properties(stand_in_engine PROPERTIES PREFIX "" OUTPUT_NAME zuvo_app
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stand_in_engine)
# Every program of Wine's prefix sees the same registry, so these tests take turns.
zuvo_add_windows_tests(hosts_tests SOURCES windows/engine_loader_test.cpp windows/desktop.cpp
    USES engine_loader base_test_support win32 PROPERTIES RESOURCE_LOCK registry)
add_dependencies(hosts_tests stand_in_engine)

# The constants and records of the stand-in in platform/win32, held against the system's: the same names are
# measured through either set of headers.
file(GLOB stand_in_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/include/*.h)
set(names "")
foreach(header ${stand_in_headers})
    file(READ ${header} text)
    string(REGEX MATCHALL "\ninline constexpr [A-Za-z_]+ [A-Za-z0-9_]+ =" constants "${text}")
    string(REGEX MATCHALL "\nstruct [A-Za-z0-9_]+ {" records "${text}")
    foreach(constant ${constants})
        string(REGEX REPLACE ".* ([A-Za-z0-9_]+) =$" "CONSTANT(\\1)\n" line "${constant}")
        string(APPEND names "${line}")
    endforeach()
    foreach(record ${records})
        string(REGEX REPLACE ".*struct ([A-Za-z0-9_]+) {$" "RECORD(\\1)\n" line "${record}")
        string(APPEND names "${line}")
    endforeach()
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/measured/measured_names.inc "${names}")
foreach(side StandIn System)
    add_library(${side}Measures OBJECT windows/measures.cpp)
    target_include_directories(${side}Measures PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/measured)
    target_compile_definitions(${side}Measures PRIVATE ZUVO_MEASURES=${side}Measures)
endforeach()
target_include_directories(StandInMeasures BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/include)
zuvo_add_windows_tests(stand_in_tests SOURCES windows/stand_in_test.cpp USES StandInMeasures SystemMeasures
    base_test_support)
