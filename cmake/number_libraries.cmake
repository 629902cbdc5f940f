# The number text's two header-only libraries, from Debian's
# libdragonbox-dev (a double's shortest round-trip digits) and
# libfast-float-dev (reading a decimal correctly rounded), for every build:
# native, mingw-w64 and wasm32-wasi.
#
# Not through find_package: the packages' CMake files describe the host
# (dragonbox's is not found at all for wasm32), and fast_float's target puts
# the host's /usr/include ahead of a cross compiler's own headers. Instead
# their headers are copied into a folder of the build's own that holds
# nothing else, so that only <dragonbox/...> and <fast_float/...> are found
# there and every other header still comes from the build's own include
# path, in its own order.
#
# kuorina_use_number_libraries(target) puts that folder on the target's
# include path.

include_guard(GLOBAL)

# Debian keeps dragonbox in a folder named by its version; the newest there.
file(GLOB dragonbox_headers /usr/include/dragonbox-*/dragonbox/dragonbox.h)
file(GLOB fast_float_headers /usr/include/fast_float/*.h)
if(NOT dragonbox_headers OR NOT fast_float_headers)
    message(FATAL_ERROR "The number text needs the headers of libdragonbox-dev and libfast-float-dev "
        "in /usr/include (scripts/packages.sh names them with every build's packages)")
endif()
list(SORT dragonbox_headers COMPARE NATURAL ORDER DESCENDING)
list(GET dragonbox_headers 0 dragonbox_header)

set(KUORINA_NUMBER_LIBRARIES_INCLUDE ${CMAKE_BINARY_DIR}/number_libraries)
# configure_file, not file(COPY): a newer header makes CMake copy it again.
configure_file(${dragonbox_header} ${KUORINA_NUMBER_LIBRARIES_INCLUDE}/dragonbox/dragonbox.h COPYONLY)
foreach(header IN LISTS fast_float_headers)
    get_filename_component(name ${header} NAME)
    configure_file(${header} ${KUORINA_NUMBER_LIBRARIES_INCLUDE}/fast_float/${name} COPYONLY)
endforeach()

function(kuorina_use_number_libraries target)
    # SYSTEM: the libraries' own code is not held to the project's warnings.
    target_include_directories(${target} SYSTEM PRIVATE ${KUORINA_NUMBER_LIBRARIES_INCLUDE})
endfunction()
