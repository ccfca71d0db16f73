# The layers that need no third-party library, over the real system. Of the engine, the window layer needs only
# the fonts, whose outlines are AGG's paths.
zuvo_add_layer(tqv_basics PRIVATELY_USES big_pages)
zuvo_add_layer(zuvo_win32_system FOLDERS zuvo_win32_sal/system USES tqv_basics PRIVATELY_USES win32)
zuvo_add_layer(zuvo_lib USES tqv_basics PRIVATELY_USES zuvo_win32_system)
zuvo_add_layer(zqp USES zuvo_lib)
zuvo_add_layer(art_fonts FOLDERS art_engine/fonts USES zqp AGG)
# The engine's bitmap, into which the clipboard reads a picture, needs only AGG's colour types.
set(bitmap_sources art_engine/raster/art_bitmap.cpp art_engine/raster/pixel_kernels.cpp
    art_engine/raster/avx2_kernels.cpp)
add_library(art_bitmap STATIC ${bitmap_sources})
target_include_directories(art_bitmap PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(art_bitmap PUBLIC tqv_basics AGG)
zuvo_add_layer(zuvo_win32_sal FOLDERS zuvo_win32_sal/window zuvo_win32_sal/clipboard zuvo_win32_sal/fonts
    USES art_fonts art_bitmap PRIVATELY_USES win32 big_pages)
zuvo_add_layer(engine_loader FOLDERS zuvo_win32_sal/loader USES zuvo_lib win32)

# Every other source is compiled for its syntax only: AGG's, FreeImage's and libcurl's headers come from the
# build machine, the plug-in glue from platform/, and of the control framework only our own headers, over the
# system's COM.
zuvo_find_sources(unlinked art_engine zuvo_net zuvo_editor npapi_plugin quorvel_activex_plugin)
list(FILTER unlinked EXCLUDE REGEX "/art_engine/fonts/")
list(TRANSFORM bitmap_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
list(REMOVE_ITEM unlinked ${bitmap_sources})
add_library(syntax_check OBJECT ${unlinked})
target_compile_options(syntax_check PRIVATE -fsyntax-only)
target_include_directories(syntax_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/platform/npapi/include ${CMAKE_CURRENT_BINARY_DIR}/syntax_check)
target_link_libraries(syntax_check PRIVATE AGG host_libraries)

# The built-in documents are drawn by a program of the build machine; their bytes do not matter here.
set(generated ${CMAKE_CURRENT_BINARY_DIR}/syntax_check)
file(MAKE_DIRECTORY ${generated})
foreach(document quorvel_icons logo)
    file(CONFIGURE OUTPUT ${generated}/${document}.zuvo.inc CONTENT "0\n")
endforeach()
file(GLOB framework_headers ${PROJECT_SOURCE_DIR}/platform/ole/include/afx*.h)
foreach(header ${framework_headers})
    cmake_path(GET header FILENAME name)
    file(CREATE_LINK ${header} ${generated}/${name} SYMBOLIC)
endforeach()
