# Imported targets put their headers on the system include path, out of reach of our warnings.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)

pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(FONTS REQUIRED IMPORTED_TARGET fontconfig freetype2)
# FreeImage reads TIFFs through it, and leaves its messages to whoever links it.
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
# The picture decoder program reads what FreeImage shows wrongly of JPEG 2000 through it.
pkg_check_modules(OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
# The picture decoder program filters its own calls of the system through it.
pkg_check_modules(SECCOMP REQUIRED IMPORTED_TARGET libseccomp)

# Imports a library that comes without a usable package description.
function(zuvo_import_library target library header)
    find_library(${target}_LIBRARY ${library} REQUIRED)
    find_path(${target}_HEADERS ${header} PATH_SUFFIXES ${ARGN} REQUIRED)
    add_library(${target} UNKNOWN IMPORTED)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${${target}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${${target}_HEADERS})
endfunction()

zuvo_import_library(AGG agg_pic agg_basics.h agg2)
zuvo_import_library(FreeImage freeimage FreeImage.h)
