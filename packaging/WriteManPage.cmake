# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSTAMP=... -DPAGE=<x.1> [-DPROGRAM=... -DINCLUDE=... -DSUMMARY=... -DHELP2MAN=...]
#       [-DTEMPLATE=<x.1.in> -DPROJECT_VERSION=...] -P WriteManPage.cmake
# Writes PAGE.gz dated by the release stamp: from the program's --help by help2man (with the
# sections of INCLUDE), or from a written TEMPLATE.
include(${STAMP})
set(ENV{SOURCE_DATE_EPOCH} ${GLINT_RELEASE_EPOCH})
if(TEMPLATE)
    string(TIMESTAMP GLINT_MAN_DATE "%B %Y" UTC)
    configure_file(${TEMPLATE} ${PAGE} @ONLY)
else()
    execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1
                            --name=${SUMMARY} --include=${INCLUDE} --output=${PAGE} ${PROGRAM}
                    COMMAND_ERROR_IS_FATAL ANY)
    # help2man knows no exit status: the help's "Exit status: ..." paragraph becomes the EXIT
    # STATUS section, after the options and before the files, as manuals order them.
    file(READ ${PAGE} page)
    string(FIND "${page}" "\nExit status: " start)
    if(start GREATER -1)
        math(EXPR start "${start} + 1")
        string(SUBSTRING "${page}" 0 ${start} before)
        string(SUBSTRING "${page}" ${start} -1 rest)
        string(REGEX MATCH "^[^\n]*(\n[^.\n][^\n]*)*\n" paragraph "${rest}")
        string(LENGTH "${paragraph}" length)
        string(SUBSTRING "${rest}" ${length} -1 after)
        string(REGEX REPLACE "^Exit status: " "" paragraph "${paragraph}")
        string(REGEX REPLACE "^\\.PP\n" "" after "${after}")
        set(page "${before}${after}")
        set(at -1)
        foreach(heading ENVIRONMENT FILES EXAMPLES AUTHOR "\"REPORTING BUGS\"" COPYRIGHT
                        "\"SEE ALSO\"")
            string(FIND "${page}" "\n.SH ${heading}\n" found)
            if(found GREATER -1 AND (at EQUAL -1 OR found LESS at))
                set(at ${found})
            endif()
        endforeach()
        if(at EQUAL -1)
            string(LENGTH "${page}" at)
        else()
            math(EXPR at "${at} + 1")
        endif()
        string(SUBSTRING "${page}" 0 ${at} head)
        string(SUBSTRING "${page}" ${at} -1 tail)
        file(WRITE ${PAGE} "${head}.SH \"EXIT STATUS\"\n${paragraph}${tail}")
    endif()
endif()
execute_process(COMMAND gzip -9nf ${PAGE} COMMAND_ERROR_IS_FATAL ANY)
