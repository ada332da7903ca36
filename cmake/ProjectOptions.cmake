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
# The hardening that Debian's dpkg-buildflags gives with hardening=+all, in every build of ELF
# programs, so that the tests run what is shipped: stack protector and stack clash checks,
# fortified libc calls (they need optimisation), branch protection where the processor has it,
# read-only relocations bound at start. The sanitizers bring their own checks.
option(GLINT_HARDEN "Build with stack protector, _FORTIFY_SOURCE and full RELRO" ON)
if(GLINT_HARDEN AND NOT WIN32 AND NOT MSVC AND NOT GLINT_SANITIZE)
    target_compile_options(glint_options INTERFACE
        -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
        target_compile_options(glint_options INTERFACE -fcf-protection)
    endif()
    target_link_options(glint_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
# The same bytes from any checkout: no build folder in the programs.
if(NOT MSVC)
    target_compile_options(glint_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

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
