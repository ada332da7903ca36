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
if(GLINT_SANITIZE)
    target_compile_options(glint_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(glint_options INTERFACE -fsanitize=address,undefined)
endif()

option(GLINT_BUILD_GUI
    "Build the dialog program glintreel (Qt 6; the Win32 API on Windows) and, elsewhere than on Windows, purgekey"
    ON)
option(GLINT_BUILD_BENCH "Build the benchmarks" OFF)
