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
endif()
execute_process(COMMAND gzip -9nf ${PAGE} COMMAND_ERROR_IS_FATAL ANY)
