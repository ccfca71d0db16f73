# The Windows side on the real system: MinGW-w64's headers and import libraries, and Wine to run the tests.
# Only the layers that need no third-party library are linked; the rest of src/ is compiled for its syntax.
include(cmake/targets.cmake)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# AGG's paths are templates in its headers, which the fonts use.
find_path(AGG_HEADERS agg_basics.h PATHS /usr/include/agg2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(AGG INTERFACE)
target_include_directories(AGG SYSTEM INTERFACE ${AGG_HEADERS})

# The headers of the other libraries serve only the syntax check. They are linked into a folder of their own,
# so that no other header of the build machine comes with them.
set(host_headers ${PROJECT_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(header FreeImage.h curl)
    find_path(${header}_FOLDER ${header} PATHS /usr/include/x86_64-linux-gnu /usr/include
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(CREATE_LINK ${${header}_FOLDER}/${header} ${host_headers}/${header} SYMBOLIC)
endforeach()
add_library(host_libraries INTERFACE)
target_include_directories(host_libraries SYSTEM INTERFACE ${host_headers})

add_library(win32 INTERFACE)
target_link_libraries(win32 INTERFACE user32 gdi32 winmm shell32 comdlg32 advapi32)

# The functions of the stand-in in platform/win32, declared again after the system's own: one whose
# parameters differ from Windows' is an error.
file(GLOB stand_in_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/include/*.h)
set(declarations "#include <windows.h>\n#include <commdlg.h>\n#include <mmsystem.h>\n#include <shellapi.h>\n\nextern \"C\" {\n")
foreach(header ${stand_in_headers})
    file(READ ${header} text)
    string(REGEX MATCHALL "\nWINBASEAPI [^;]*" found "${text}")
    foreach(declaration ${found})
        string(APPEND declarations "${declaration};")
    endforeach()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/stand_in_declarations.cpp "${declarations}\n}\n")
add_library(stand_in_declarations OBJECT ${PROJECT_BINARY_DIR}/stand_in_declarations.cpp)
target_compile_options(stand_in_declarations PRIVATE -fsyntax-only)

add_subdirectory(src)
enable_testing()
add_subdirectory(tests)
