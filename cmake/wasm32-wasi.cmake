# Cross-compiles for WebAssembly (wasm32-wasi) with Debian's clang, wasi-libc
# and the versioned libc++-N-dev-wasm32, libc++abi-N-dev-wasm32 and
# libclang-rt-N-dev-wasm32. Takes the newest N that has all of them, or the
# one KUORINA_WASM_CLANG_VERSION names.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(KUORINA_WASM_CLANG_VERSION "" CACHE STRING "The clang-N to build the WebAssembly module with (empty: the newest)")

function(kuorina_wasm_missing version out)
    set(missing)
    if(NOT EXISTS /usr/bin/clang++-${version})
        list(APPEND missing clang-${version})
    endif()
    if(NOT EXISTS /usr/bin/wasm-ld-${version})
        list(APPEND missing lld-${version})
    endif()
    if(NOT EXISTS /usr/bin/llvm-ar-${version})
        list(APPEND missing llvm-${version})
    endif()
    if(NOT EXISTS /usr/lib/llvm-${version}/lib/wasm32-wasi/libc++.a
            OR NOT EXISTS /usr/lib/llvm-${version}/include/wasm32-wasi/c++/v1/cstdlib)
        list(APPEND missing libc++-${version}-dev-wasm32)
    endif()
    if(NOT EXISTS /usr/lib/llvm-${version}/lib/wasm32-wasi/libc++abi.a)
        list(APPEND missing libc++abi-${version}-dev-wasm32)
    endif()
    if(NOT EXISTS /usr/lib/llvm-${version}/lib/clang/${version}/lib/wasi/libclang_rt.builtins-wasm32.a)
        list(APPEND missing libclang-rt-${version}-dev-wasm32)
    endif()
    if(NOT EXISTS /usr/lib/wasm32-wasi/libc.a)
        list(APPEND missing wasi-libc)
    endif()
    set(${out} "${missing}" PARENT_SCOPE)
endfunction()

if(KUORINA_WASM_CLANG_VERSION STREQUAL "")
    file(GLOB candidates /usr/bin/clang++-[0-9]*)
    set(versions)
    foreach(candidate IN LISTS candidates)
        string(REGEX REPLACE "^/usr/bin/clang\\+\\+-" "" version "${candidate}")
        if(version MATCHES "^[0-9]+$")
            list(APPEND versions ${version})
        endif()
    endforeach()
    list(SORT versions COMPARE NATURAL ORDER DESCENDING)
    foreach(version IN LISTS versions)
        kuorina_wasm_missing(${version} missing)
        if(NOT missing)
            set(KUORINA_WASM_CLANG_VERSION ${version} CACHE STRING "" FORCE)
            break()
        endif()
    endforeach()
    if(KUORINA_WASM_CLANG_VERSION STREQUAL "")
        message(FATAL_ERROR "No clang for wasm32-wasi: install clang-N, lld-N, llvm-N, libc++-N-dev-wasm32, "
            "libc++abi-N-dev-wasm32, libclang-rt-N-dev-wasm32 and wasi-libc for one N "
            "(scripts/packages.sh names them; clang versions found: ${versions})")
    endif()
else()
    kuorina_wasm_missing(${KUORINA_WASM_CLANG_VERSION} missing)
    if(missing)
        message(FATAL_ERROR "clang ${KUORINA_WASM_CLANG_VERSION} for wasm32-wasi lacks: ${missing}")
    endif()
endif()

set(CMAKE_CXX_COMPILER /usr/bin/clang++-${KUORINA_WASM_CLANG_VERSION})
set(CMAKE_C_COMPILER /usr/bin/clang-${KUORINA_WASM_CLANG_VERSION})
# Its own archiver, which indexes WebAssembly objects for wasm-ld.
set(CMAKE_AR /usr/bin/llvm-ar-${KUORINA_WASM_CLANG_VERSION} CACHE FILEPATH "" FORCE)
set(CMAKE_RANLIB /usr/bin/llvm-ranlib-${KUORINA_WASM_CLANG_VERSION} CACHE FILEPATH "" FORCE)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
# clang 22 calls the target wasm32-wasip1 and warns of the old name; Debian's
# sysroot (/usr/include/wasm32-wasi, /usr/lib/wasm32-wasi) goes by the old one.
# Debian's clang also searches the host's /usr/local/include and /usr/include
# after the target's folders, where a host header would slip into the module
# unnoticed: the include path here is the target's own alone (libc++, clang's
# own headers, wasi-libc), in clang's order. web/CMakeLists.txt checks it.
set(kuorina_wasm_c_includes "-nostdlibinc -idirafter /usr/include/wasm32-wasi")
set(kuorina_wasm_cxx_includes
    "-nostdlibinc -isystem /usr/lib/llvm-${KUORINA_WASM_CLANG_VERSION}/include/wasm32-wasi/c++/v1 -idirafter /usr/include/wasm32-wasi")
# Debian builds its wasm32 C++ runtime without exceptions, and so the module.
set(CMAKE_CXX_FLAGS_INIT "-Wno-deprecated -fno-rtti -fno-exceptions ${kuorina_wasm_cxx_includes}")
set(CMAKE_C_FLAGS_INIT "-Wno-deprecated ${kuorina_wasm_c_includes}")
# A reactor: no main, _initialize runs the constructors, and the page calls
# the exported functions.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -fuse-ld=/usr/bin/wasm-ld-${KUORINA_WASM_CLANG_VERSION}")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
