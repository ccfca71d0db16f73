# zuvo_add_artwork(<target> <document> <source>...)
# Compiles the sources, which are named from assets/, into the document. The target's code can include the
# document's bytes as "<name of the document>.inc".
function(zuvo_add_artwork target document)
    cmake_path(GET document FILENAME name)
    cmake_path(GET document PARENT_PATH folder)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${folder} ${generated})
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/assets/ OUTPUT_VARIABLE patterns)
    set(sources)
    foreach(pattern ${patterns})
        file(GLOB matches CONFIGURE_DEPENDS ${pattern})
        list(APPEND sources ${matches})
    endforeach()
    add_custom_command(OUTPUT ${document} ${generated}/${name}.inc
        COMMAND artwork_compiler ${document} ${generated}/${name}.inc ${sources}
        DEPENDS artwork_compiler ${sources}
        COMMENT "Drawing ${name}")
    target_sources(${target} PRIVATE ${generated}/${name}.inc)
    target_include_directories(${target} PRIVATE ${generated})
endfunction()
