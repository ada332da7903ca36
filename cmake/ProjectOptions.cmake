# SPDX-License-Identifier: GPL-3.0-or-later
# One interface target carries the language standard and the warnings; every target links it.
add_library(glint_options INTERFACE)
target_compile_features(glint_options INTERFACE cxx_std_20)
if(MSVC)
    target_compile_options(glint_options INTERFACE /W4 /permissive- /utf-8)
else()
    target_compile_options(glint_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
endif()
target_include_directories(glint_options INTERFACE ${PROJECT_SOURCE_DIR})

option(GLINT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GLINT_FUZZ "Build the libFuzzer targets too (clang, with GLINT_SANITIZE)" OFF)
if(GLINT_SANITIZE)
    target_compile_options(glint_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(glint_options INTERFACE -fsanitize=address,undefined)
endif()
if(GLINT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT GLINT_SANITIZE)
        message(FATAL_ERROR "GLINT_FUZZ needs clang and GLINT_SANITIZE (the asan preset has both)")
    endif()
    # libFuzzer's coverage in the libraries, so one sanitizer build serves the tests and the fuzz
    # targets; programs without libFuzzer ignore it.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# In the sanitizer build, code that no fuzz target reaches (the tests, the views) is built without
# libFuzzer's coverage and without optimisation: several times faster to build.
function(glint_build_unfuzzed_code_plainly)
    if(GLINT_FUZZ)
        get_directory_property(options COMPILE_OPTIONS)
        list(REMOVE_ITEM options -fsanitize=fuzzer-no-link)
        set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options};-O0")
    endif()
endfunction()

option(GLINT_BUILD_GUI
    "Build the dialog program glintreel (Qt 6; the Win32 API on Windows) and, elsewhere than on Windows, purgekey"
    ON)
option(GLINT_BUILD_BENCH "Build the benchmarks" OFF)
