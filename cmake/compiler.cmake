set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Every layer ends up in a shared library that exports only its entry points.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Werror
    -ffp-contract=off                         # A document draws the same on every processor.
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= # Failed checks show project paths.
    $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique> # A released engine really unloads.
)

set(ZUVO_SANITIZERS "" CACHE STRING "The sanitizers to build with, as -fsanitize takes them")
if(ZUVO_SANITIZERS)
    add_compile_options(-fsanitize=${ZUVO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZUVO_SANITIZERS})
endif()
