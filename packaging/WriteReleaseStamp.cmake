# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE_DIR=... -DOUTPUT=... -P WriteReleaseStamp.cmake
# Notes the commit being built, its date (SOURCE_DATE_EPOCH when set) and its author, so that the
# manuals, the changelog and the copyright of one commit are the same bytes in every build. The
# file is rewritten only when they change, so nothing made from it is remade needlessly.
find_package(Git QUIET)
set(commit "")
set(epoch "")
set(author "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 "--format=%H%n%ct%n%an <%ae>"
                    OUTPUT_VARIABLE lines OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE result ERROR_QUIET)
    if(result EQUAL 0)
        string(REPLACE "\n" ";" lines "${lines}")
        list(GET lines 0 commit)
        list(GET lines 1 epoch)
        list(GET lines 2 author)
    endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
elseif(epoch STREQUAL "")
    string(TIMESTAMP epoch "%s" UTC)
endif()
if(author STREQUAL "")
    set(author "the Glintreel developers")
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT
"set(GLINT_COMMIT \"${commit}\")
set(GLINT_RELEASE_EPOCH \"${epoch}\")
set(GLINT_AUTHOR \"${author}\")
")
