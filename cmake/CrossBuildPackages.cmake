# SPDX-License-Identifier: GPL-3.0-or-later
# What a cross-build takes from the build machine: the header-only libraries, each exposed
# through a folder of its own headers only (never the host's whole /usr/include), and
# GoogleTest built from Debian's sources for the target (it names its targets GTest::gtest and
# GTest::gtest_main itself).
set(GLINT_HOST_INCLUDE /usr/include CACHE PATH "Where the header-only libraries are")
set(GLINT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")

function(glint_stage_header_package package version headerFolder target)
    set(stage ${CMAKE_BINARY_DIR}/host-packages/${package})
    file(MAKE_DIRECTORY ${stage}/include)
    file(CREATE_LINK ${GLINT_HOST_INCLUDE}/${headerFolder} ${stage}/include/${headerFolder}
         SYMBOLIC)
    file(WRITE ${stage}/${package}Config.cmake
        "if(NOT TARGET ${target})\n"
        "    add_library(${target} INTERFACE IMPORTED)\n"
        "    set_target_properties(${target} PROPERTIES\n"
        "        INTERFACE_INCLUDE_DIRECTORIES \"${stage}/include\")\n"
        "endif()\n")
    file(WRITE ${stage}/${package}ConfigVersion.cmake
        "set(PACKAGE_VERSION ${version})\n"
        "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
    set(${package}_DIR ${stage} CACHE PATH "" FORCE)
endfunction()

glint_stage_header_package(CLI11 2.1 CLI CLI11::CLI11)
glint_stage_header_package(nlohmann_json 3.11 nlohmann nlohmann_json::nlohmann_json)

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GLINT_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
