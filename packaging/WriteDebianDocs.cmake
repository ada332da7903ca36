# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSTAMP=... -DCOPYRIGHT_IN=... -DMETAINFO_IN=... -DOUT_DIR=... -DPROJECT_VERSION=... [-DSOURCE_URL=...]
#       -P WriteDebianDocs.cmake
# The Debian changelog (changelog.gz), copyright and AppStream metainfo of the commit being built: the release is the
# project's version, dated by the commit, and the sources are named by the commit.
include(${STAMP})
set(ENV{SOURCE_DATE_EPOCH} ${GLINT_RELEASE_EPOCH})
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(GLINT_COMMIT)
    set(built "  * Release ${PROJECT_VERSION}, built from the Glintreel git repository at commit\n"
              "    ${GLINT_COMMIT}.\n")
else()
    set(built "  * Release ${PROJECT_VERSION}.\n")
endif()
string(JOIN "" changelog "glintreel (${PROJECT_VERSION}) unstable; urgency=medium\n\n" ${built}
       "\n -- ${GLINT_AUTHOR}  ${date}\n")
file(WRITE ${OUT_DIR}/changelog "${changelog}")
execute_process(COMMAND gzip -9nf ${OUT_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)

if(SOURCE_URL)
    set(GLINT_SOURCE "${SOURCE_URL}")
elseif(GLINT_COMMIT)
    string(CONCAT GLINT_SOURCE "the Glintreel git repository, commit ${GLINT_COMMIT}\n"
           " (named in changelog.gz too). Ask the upstream contact for the sources of that commit.")
else()
    set(GLINT_SOURCE "the Glintreel sources of release ${PROJECT_VERSION}, from the upstream contact.")
endif()
set(GLINT_CONTACT "${GLINT_AUTHOR}")
configure_file(${COPYRIGHT_IN} ${OUT_DIR}/copyright @ONLY)

# The AppStream description of the desktop application, its release dated by the commit.
string(TIMESTAMP GLINT_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${METAINFO_IN} ${OUT_DIR}/org.glintreel.glintreel.metainfo.xml @ONLY)
