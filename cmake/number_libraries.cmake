# The number text's header-only libraries, from Debian's libdragonbox-dev (a
# double's shortest round-trip digits) and libfast-float-dev (reading a
# decimal correctly rounded). Every build (native, mingw-w64, wasm32-wasi)
# writes with dragonbox; the native and Windows builds read with fast_float,
# and the WebAssembly build with wasi-libc's own correctly rounded strtod,
# which weighs a third of what fast_float's table of powers of five does in
# the module.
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
# include path and says which reader it uses.

include_guard(GLOBAL)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
    set(KUORINA_READS_DECIMALS_WITH_STRTOD ON)
else()
    set(KUORINA_READS_DECIMALS_WITH_STRTOD OFF)
endif()

# Debian keeps dragonbox in a folder named by its version; the newest there.
file(GLOB dragonbox_headers /usr/include/dragonbox-*/dragonbox/dragonbox.h)
file(GLOB fast_float_headers /usr/include/fast_float/*.h)
if(NOT dragonbox_headers OR (NOT fast_float_headers AND NOT KUORINA_READS_DECIMALS_WITH_STRTOD))
    message(FATAL_ERROR "The number text needs the headers of libdragonbox-dev and libfast-float-dev "
        "in /usr/include (scripts/packages.sh names them with every build's packages)")
endif()
list(SORT dragonbox_headers COMPARE NATURAL ORDER DESCENDING)
list(GET dragonbox_headers 0 dragonbox_header)

set(KUORINA_NUMBER_LIBRARIES_INCLUDE ${CMAKE_BINARY_DIR}/number_libraries)
# configure_file, not file(COPY): a newer header makes CMake copy it again.
configure_file(${dragonbox_header} ${KUORINA_NUMBER_LIBRARIES_INCLUDE}/dragonbox/dragonbox.h COPYONLY)
if(NOT KUORINA_READS_DECIMALS_WITH_STRTOD)
    foreach(header IN LISTS fast_float_headers)
        get_filename_component(name ${header} NAME)
        configure_file(${header} ${KUORINA_NUMBER_LIBRARIES_INCLUDE}/fast_float/${name} COPYONLY)
    endforeach()
endif()

function(kuorina_use_number_libraries target)
    # SYSTEM: the libraries' own code is not held to the project's warnings.
    target_include_directories(${target} SYSTEM PRIVATE ${KUORINA_NUMBER_LIBRARIES_INCLUDE})
    if(KUORINA_READS_DECIMALS_WITH_STRTOD)
        target_compile_definitions(${target} PRIVATE KUORINA_READS_DECIMALS_WITH_STRTOD=1)
    endif()
endfunction()
